// AVX2 variant of the colour row kernel: eight pixels per step, the same integer matrix
// and rounding as the plain kernel, so both give identical bytes.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/Colour.h"

namespace velmora {

namespace {

__attribute__((target("avx2"))) __m256i Channel(__m256i pixels, int shift) {
    return _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(0xFF));
}

// One matrix row over eight pixels, rounded and clamped to 0..255.
__attribute__((target("avx2"))) __m256i MatrixRow(__m256i r, __m256i g, __m256i b, int32_t kr,
                                                  int32_t kg, int32_t kb, int32_t offset) {
    __m256i sum = _mm256_mullo_epi32(r, _mm256_set1_epi32(kr));
    sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(g, _mm256_set1_epi32(kg)));
    sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(b, _mm256_set1_epi32(kb)));
    sum = _mm256_add_epi32(sum, _mm256_set1_epi32(offset + YuvMatrix::kHalf));
    sum = _mm256_srai_epi32(sum, YuvMatrix::kShift);
    return _mm256_min_epi32(_mm256_max_epi32(sum, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

}  // namespace

__attribute__((target("avx2"))) void ConvertRowToAyuvAvx2(const BYTE* src, BYTE* dst,
                                                          int32_t width) {
    using M = YuvMatrix;
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x * 4));
        const __m256i b = Channel(pixels, 0);
        const __m256i g = Channel(pixels, 8);
        const __m256i r = Channel(pixels, 16);
        const __m256i alpha = _mm256_and_si256(pixels, _mm256_set1_epi32(int32_t(0xFF000000u)));
        const __m256i y = MatrixRow(r, g, b, M::kYr, M::kYg, M::kYb, 0);
        const __m256i u = MatrixRow(r, g, b, M::kUr, M::kUg, M::kUb, M::kChromaOffset);
        const __m256i v = MatrixRow(r, g, b, M::kVr, M::kVg, M::kVb, M::kChromaOffset);
        __m256i out = _mm256_or_si256(v, _mm256_slli_epi32(u, 8));
        out = _mm256_or_si256(out, _mm256_slli_epi32(y, 16));
        out = _mm256_or_si256(out, alpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x * 4), out);
    }
    for (; x < width; ++x) ConvertPixelToAyuv(src + x * 4, dst + x * 4);
}

}  // namespace velmora
