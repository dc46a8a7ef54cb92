// AVX2 variant of the sub-pixel sampler: eight output pixels per step where all four
// neighbours lie inside the source, each channel sum in a 32-bit lane, finished with the
// plain sampler's float division (Subpixel.h), so both give identical bytes.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/Subpixel.h"

namespace velmora {

namespace {

struct Sums {
    __m256i alpha, c0, c1, c2;
};

__attribute__((target("avx2"))) void AddTap(Sums& s, const BYTE* p, int32_t weight) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i mask = _mm256_set1_epi32(0xFF);
    const __m256i wa = _mm256_mullo_epi32(_mm256_srli_epi32(pixels, 24), _mm256_set1_epi32(weight));
    s.alpha = _mm256_add_epi32(s.alpha, wa);
    s.c0 = _mm256_add_epi32(s.c0, _mm256_mullo_epi32(wa, _mm256_and_si256(pixels, mask)));
    s.c1 = _mm256_add_epi32(
        s.c1, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(pixels, 8), mask)));
    s.c2 = _mm256_add_epi32(
        s.c2, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(pixels, 16), mask)));
}

__attribute__((target("avx2"))) __m256i Quotient(__m256i sum, __m256 total) {
    const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(sum), total);
    const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(q, _mm256_set1_ps(0.5f)));
    return _mm256_min_epi32(value, _mm256_set1_epi32(255));
}

}  // namespace

__attribute__((target("avx2"))) void SampleRowAvx2(const BYTE* rowA, const BYTE* rowB,
                                                   int32_t weightA, int32_t weightB, int32_t first,
                                                   int32_t count, int32_t width, int32_t fraction,
                                                   BYTE* out) {
    const int32_t rest = kFractionOne - fraction;
    int32_t i = 0;
    // Output k reads source columns k - 1 and k: vectors need 1 <= k and k + 7 < width.
    for (; i < count && first + i < 1; ++i)
        SamplePixel(rowA, rowB, weightA, weightB, first + i, width, fraction, out + i * 4);
    for (; i + 8 <= count && first + i + 8 <= width; i += 8) {
        const int32_t k = first + i;
        Sums s{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
               _mm256_setzero_si256()};
        // A tap of weight 0 adds nothing: one row, or a whole-pixel column, reads less.
        if (weightA * fraction != 0) AddTap(s, rowA + (k - 1) * 4, weightA * fraction);
        if (weightA * rest != 0) AddTap(s, rowA + k * 4, weightA * rest);
        if (weightB * fraction != 0) AddTap(s, rowB + (k - 1) * 4, weightB * fraction);
        if (weightB * rest != 0) AddTap(s, rowB + k * 4, weightB * rest);
        const __m256 total = _mm256_cvtepi32_ps(_mm256_max_epi32(s.alpha, _mm256_set1_epi32(1)));
        const __m256i alpha = _mm256_srli_epi32(
            _mm256_add_epi32(s.alpha, _mm256_set1_epi32(1 << (kWeightBits - 1))), kWeightBits);
        __m256i pixels =
            _mm256_or_si256(Quotient(s.c0, total), _mm256_slli_epi32(Quotient(s.c1, total), 8));
        pixels = _mm256_or_si256(pixels, _mm256_slli_epi32(Quotient(s.c2, total), 16));
        pixels = _mm256_or_si256(pixels, _mm256_slli_epi32(alpha, 24));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 4), pixels);
    }
    for (; i < count; ++i)
        SamplePixel(rowA, rowB, weightA, weightB, first + i, width, fraction, out + i * 4);
}

}  // namespace velmora
