// AVX2 variant of the translation's running sum (MotionBlurTranslate.h): a pixel's four lanes
// are one vector of doubles, advanced with the plain variant's operations in its order.
#include <immintrin.h>

#include <cstring>

#include "siblings/velmora/MotionBlurTranslate.h"

namespace velmora {

__attribute__((target("avx2"))) void MotionWindowRowAvx2(const double* g, int32_t count,
                                                         int32_t units, float* out) {
    const int32_t whole = units / 256, fraction = units % 256;
    const __m256d head = _mm256_set1_pd(512.0 * fraction);
    const __m256d square = _mm256_set1_pd(double(fraction) * fraction);
    const __m256d scale = _mm256_set1_pd(WindowScale(units));
    const __m256d spread = _mm256_set1_pd(65536.0);
    __m256d sum = _mm256_setzero_pd();
    for (int32_t e = 0; e < whole; ++e)
        sum = _mm256_add_pd(
            sum, _mm256_add_pd(_mm256_loadu_pd(g + e * 4), _mm256_loadu_pd(g + (e + 1) * 4)));
    for (int32_t x = 0; x < count; ++x) {
        const __m256d leaving =
            _mm256_add_pd(_mm256_loadu_pd(g + x * 4), _mm256_loadu_pd(g + (x + 1) * 4));
        const __m256d end0 = _mm256_loadu_pd(g + (x + whole) * 4);
        const __m256d end1 = _mm256_loadu_pd(g + (x + whole + 1) * 4);
        const __m256d tail = _mm256_add_pd(_mm256_mul_pd(head, end0),
                                           _mm256_mul_pd(square, _mm256_sub_pd(end1, end0)));
        const __m256d mean = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(spread, sum), tail), scale);
        _mm_storeu_ps(out + x * 4, _mm256_cvtpd_ps(mean));
        sum = _mm256_add_pd(_mm256_sub_pd(sum, leaving), _mm256_add_pd(end0, end1));
    }
}

// Two pixels a vector, with the plain pixel's float operations in its order; an odd last
// pixel takes the plain pixel itself.
__attribute__((target("avx2"))) void MotionCombineRowAvx2(const float* h, const int64_t* upper,
                                                          const int64_t* lower, const float* mix,
                                                          int32_t count, BYTE* out) {
    const __m256 one = _mm256_set1_ps(1.f), half = _mm256_set1_ps(0.5f);
    const __m256 toAlpha = _mm256_set1_ps(1.f / 255.f), full = _mm256_set1_ps(255.f);
    const __m256i most = _mm256_set1_epi32(255);
    int32_t x = 0;
    for (; x + 2 <= count; x += 2) {
        const __m256 h0 =
            _mm256_set_m128(_mm_loadu_ps(h + upper[x + 1]), _mm_loadu_ps(h + upper[x]));
        const __m256 h1 =
            _mm256_set_m128(_mm_loadu_ps(h + lower[x + 1]), _mm_loadu_ps(h + lower[x]));
        const __m256 w1 = _mm256_set_m128(_mm_set1_ps(mix[x + 1]), _mm_set1_ps(mix[x]));
        const __m256 w0 = _mm256_sub_ps(one, w1);
        const __m256 v = _mm256_add_ps(_mm256_mul_ps(w0, h0), _mm256_mul_ps(w1, h1));
        const __m256 va = _mm256_permute_ps(v, 0xFF);
        const __m256i alpha = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(va, toAlpha), half));
        const __m256 toColour = _mm256_div_ps(full, va);
        const __m256i colour = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(v, toColour), half));
        // Lane 3 of each pixel takes its alpha; a pixel without alpha is all zero.
        __m256i pixel = _mm256_blend_epi32(colour, alpha, 0x88);
        pixel = _mm256_min_epi32(pixel, most);
        const __m256i kept = _mm256_cmpgt_epi32(
            _mm256_permutevar8x32_epi32(alpha, _mm256_setr_epi32(3, 3, 3, 3, 7, 7, 7, 7)),
            _mm256_setzero_si256());
        pixel = _mm256_and_si256(pixel, kept);
        const __m256i words = _mm256_packus_epi32(pixel, pixel);
        const __m256i bytes = _mm256_packus_epi16(words, words);
        const int32_t first = _mm_cvtsi128_si32(_mm256_castsi256_si128(bytes));
        const int32_t second = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
        std::memcpy(out + x * 4, &first, 4);
        std::memcpy(out + x * 4 + 4, &second, 4);
    }
    if (x < count) CombinePixel(h + upper[x], h + lower[x], mix[x], out + x * 4);
}

}  // namespace velmora
