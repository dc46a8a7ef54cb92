// AVX2 variants of the translation's rows (MotionBlurTranslate.h), with the plain variants'
// whole numbers and float operations in their order.
#include <immintrin.h>

#include <cstring>

#include "siblings/velmora/MotionBlurTranslate.h"

namespace velmora {

namespace {

// Two pixels in the low eight bytes.
__attribute__((target("avx2"), always_inline)) inline __m128i PixelPair(const BYTE* p,
                                                                        const BYTE* q) {
    int32_t first, second;
    std::memcpy(&first, p, 4);
    std::memcpy(&second, q, 4);
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(first), _mm_cvtsi32_si128(second));
}

// Whole numbers below 2^63 to the nearest double: the high and low halves are placed in the
// mantissas of 2^84 and 2^52, the first difference is exact and the last sum rounds once.
__attribute__((target("avx2"), always_inline)) inline __m256d ToDouble(__m256i v) {
    const __m256i low = _mm256_blend_epi32(v, _mm256_castpd_si256(_mm256_set1_pd(0x1p52)), 0xAA);
    const __m256i high =
        _mm256_or_si256(_mm256_srli_epi64(v, 32), _mm256_castpd_si256(_mm256_set1_pd(0x1p84)));
    const __m256d upper = _mm256_sub_pd(_mm256_castsi256_pd(high), _mm256_set1_pd(0x1p84 + 0x1p52));
    return _mm256_add_pd(upper, _mm256_castsi256_pd(low));
}

// The four lanes of pixel x of g.
__attribute__((target("avx2"), always_inline)) inline __m128i Pixel(const int32_t* g, int32_t x) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + x * 4));
}

}  // namespace

// Two pixels a vector of eight lanes; an odd last pixel takes the plain pixel.
__attribute__((target("avx2"))) void MotionShearColumnsAvx2(const BYTE* origin, ptrdiff_t row,
                                                            const ptrdiff_t* columns,
                                                            ptrdiff_t below,
                                                            const int32_t* fraction, int32_t count,
                                                            int32_t* out) {
    const __m256i full = _mm256_set1_epi32(256), opaque = _mm256_set1_epi32(255);
    const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const BYTE* p0 = origin + (row + columns[i]);
        const BYTE* p1 = origin + (row + columns[i + 1]);
        const __m256i p = _mm256_cvtepu8_epi32(PixelPair(p0, p1));
        const __m256i q = _mm256_cvtepu8_epi32(PixelPair(p0 + below, p1 + below));
        const __m256i f = _mm256_permutevar8x32_epi32(
            _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(fraction + i))),
            spread);
        const __m256i wp =
            _mm256_mullo_epi32(_mm256_sub_epi32(full, f), _mm256_shuffle_epi32(p, 0xFF));
        const __m256i wq = _mm256_mullo_epi32(f, _mm256_shuffle_epi32(q, 0xFF));
        const __m256i sum =
            _mm256_add_epi32(_mm256_mullo_epi32(wp, _mm256_blend_epi32(p, opaque, 0x88)),
                             _mm256_mullo_epi32(wq, _mm256_blend_epi32(q, opaque, 0x88)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), sum);
    }
    if (i < count) {
        const BYTE* p = origin + (row + columns[i]);
        ShearPixel(p, p + below, fraction[i], out + i * 4);
    }
}

// A pixel's four lanes are one vector of int64 for the sums; G and sums of two of its pixels
// (below 2^25) stay int32, and each pixel of G is loaded once.
__attribute__((target("avx2"))) void MotionWindowRowAvx2(const int32_t* g, int32_t count,
                                                         int32_t units, float* out) {
    const int32_t whole = units / 256, fraction = units % 256;
    const __m256i head = _mm256_set1_epi64x(512 * fraction);
    const __m256i square = _mm256_set1_epi64x(int64_t{fraction} * fraction);
    const __m256d scale = _mm256_set1_pd(WindowScale(units));
    // The pairs 0 + 1, 1 + 2, ..., (whole - 1) + whole.
    __m256i sum = _mm256_setzero_si256();
    __m128i previous = Pixel(g, 0);
    for (int32_t e = 1; e <= whole; ++e) {
        const __m128i next = Pixel(g, e);
        sum = _mm256_add_epi64(sum, _mm256_cvtepi32_epi64(_mm_add_epi32(previous, next)));
        previous = next;
    }
    __m128i leaving0 = Pixel(g, 0), end0 = Pixel(g, whole);
    for (int32_t x = 0; x < count; ++x) {
        const __m128i leaving1 = Pixel(g, x + 1), end1 = Pixel(g, x + whole + 1);
        const __m256i tail = _mm256_add_epi64(
            _mm256_mul_epi32(head, _mm256_cvtepi32_epi64(end0)),
            _mm256_mul_epi32(square, _mm256_cvtepi32_epi64(_mm_sub_epi32(end1, end0))));
        const __m256d value = ToDouble(_mm256_add_epi64(_mm256_slli_epi64(sum, 16), tail));
        _mm_storeu_ps(out + x * 4, _mm256_cvtpd_ps(_mm256_mul_pd(value, scale)));
        const __m128i step =
            _mm_sub_epi32(_mm_add_epi32(end0, end1), _mm_add_epi32(leaving0, leaving1));
        sum = _mm256_add_epi64(sum, _mm256_cvtepi32_epi64(step));
        leaving0 = leaving1;
        end0 = end1;
    }
}

// Two pixels a vector, with the plain pixel's float operations in its order; an odd last
// pixel takes the plain pixel itself.
__attribute__((target("avx2"))) void MotionCombineRowAvx2(const float* h, const int64_t* upper,
                                                          ptrdiff_t below, const float* mix,
                                                          int32_t count, BYTE* out) {
    const __m256 one = _mm256_set1_ps(1.f), half = _mm256_set1_ps(0.5f);
    const __m256 toAlpha = _mm256_set1_ps(1.f / 255.f), full = _mm256_set1_ps(255.f);
    const __m256i most = _mm256_set1_epi32(255);
    int32_t x = 0;
    for (; x + 2 <= count; x += 2) {
        const float* a = h + upper[x];
        const float* b = h + upper[x + 1];
        const __m256 h0 = _mm256_set_m128(_mm_loadu_ps(b), _mm_loadu_ps(a));
        const __m256 h1 = _mm256_set_m128(_mm_loadu_ps(b + below), _mm_loadu_ps(a + below));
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
    if (x < count) CombinePixel(h + upper[x], h + upper[x] + below, mix[x], out + x * 4);
}

}  // namespace velmora
