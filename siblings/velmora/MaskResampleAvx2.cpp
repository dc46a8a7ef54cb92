// AVX2 variant of the mask resampler's blend of lines down: eight outputs per step, each a
// 32-bit lane holding the plain variant's exact integer sum, so both give identical bytes.
// The saturating packs hold the shifted sums to 0..255 as the plain clamp does.
//
// Compiled for AVX2 through the target attribute rather than a file-wide -mavx2, so that
// no out-of-line copy of a shared inline function is ever AVX2 code.
#include <immintrin.h>

#include "siblings/velmora/MaskResample.h"

namespace velmora {

__attribute__((target("avx2"))) void BlendMaskLinesAvx2(const int32_t* const* lines,
                                                        const int32_t* weights, int32_t taps,
                                                        int32_t count, int32_t shift, BYTE* out) {
    const __m256i half = _mm256_set1_epi32(1 << (shift - 1));
    const __m128i bits = _mm_cvtsi32_si128(shift);
    int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        __m256i sum = half;
        for (int32_t k = 0; k < taps; ++k) {
            const __m256i line = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines[k] + x));
            sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(line, _mm256_set1_epi32(weights[k])));
        }
        const __m256i shifted = _mm256_sra_epi32(sum, bits);
        const __m256i words = _mm256_packs_epi32(shifted, shifted);
        const __m256i bytes = _mm256_packus_epi16(words, words);
        const int32_t low = _mm_cvtsi128_si32(_mm256_castsi256_si128(bytes));
        const int32_t high = _mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1));
        __builtin_memcpy(out + x, &low, 4);
        __builtin_memcpy(out + x + 4, &high, 4);
    }
    for (; x < count; ++x) out[x] = BlendMaskPixel(lines, weights, taps, x, shift);
}

}  // namespace velmora
