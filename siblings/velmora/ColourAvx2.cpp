// AVX2 variant of the colour row kernel: eight pixels per step, the same integer matrix
// and rounding as the plain kernel, so both give identical bytes.
//
// Every coefficient but the three halves of 32768 (U's blue, V's red) is multiplied by
// pmaddwd on 16-bit pairs: (r, g) for Y and U, (g, b) for V, and (b, 512) for Y's blue with
// its rounding as a coefficient of the 512; the halves are shifts. Y's green coefficient,
// 38470, does not fit 16 signed bits, so it enters as 38470 - 65536 and green is added back
// after the shift: (s - 65536 g) >> 16 is (s >> 16) - g exactly. The packs clamp to 0..255.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/Colour.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

using M = YuvMatrix;

// Two coefficients of one pmaddwd lane, low word first.
constexpr int32_t Pair(int32_t low, int32_t high) {
    return int32_t((uint32_t(low) & 0xFFFFu) | (uint32_t(high) << 16));
}

constexpr int32_t kOffsetUnit = 512;
constexpr int32_t kYRedGreen = Pair(M::kYr, M::kYg - 65536);
constexpr int32_t kYBlueHalf = Pair(M::kYb, M::kHalf / kOffsetUnit);
constexpr int32_t kURedGreen = Pair(M::kUr, M::kUg);
constexpr int32_t kVGreenBlue = Pair(M::kVg, M::kVb);
static_assert(M::kHalf % kOffsetUnit == 0 && M::kYg >= 32768 && M::kYg - 65536 >= -32768);
static_assert(M::kUb == 32768 && M::kVr == 32768, "the halves are shifts by 15");

VELMORA_AVX2 __m256i Madd(__m256i pairs, int32_t coefficients) {
    return _mm256_madd_epi16(pairs, _mm256_set1_epi32(coefficients));
}

}  // namespace

__attribute__((target("avx2"))) void ConvertRowToAyuvAvx2(const BYTE* src, BYTE* dst,
                                                          int32_t width) {
    const __m256i byte0 = _mm256_set1_epi32(0xFF);
    const __m256i chroma = _mm256_set1_epi32(M::kChromaOffset + M::kHalf);
    const __m256i redGreen =
        _mm256_setr_epi8(2, -1, 1, -1, 6, -1, 5, -1, 10, -1, 9, -1, 14, -1, 13, -1, 2, -1, 1, -1, 6,
                         -1, 5, -1, 10, -1, 9, -1, 14, -1, 13, -1);
    const __m256i greenBlue =
        _mm256_setr_epi8(1, -1, 0, -1, 5, -1, 4, -1, 9, -1, 8, -1, 13, -1, 12, -1, 1, -1, 0, -1, 5,
                         -1, 4, -1, 9, -1, 8, -1, 13, -1, 12, -1);
    // After the packs each 128-bit half holds V0..3 U0..3 Y0..3 A0..3; this interleaves them.
    const __m256i interleave =
        _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9,
                         13, 2, 6, 10, 14, 3, 7, 11, 15);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x * 4));
        const __m256i rg = _mm256_shuffle_epi8(pixels, redGreen);
        const __m256i gb = _mm256_shuffle_epi8(pixels, greenBlue);
        const __m256i blue = _mm256_and_si256(pixels, byte0);
        const __m256i green = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byte0);
        const __m256i redHalf =
            _mm256_and_si256(_mm256_srli_epi32(pixels, 1), _mm256_set1_epi32(0xFF << 15));
        const __m256i blueOffset = _mm256_or_si256(blue, _mm256_set1_epi32(kOffsetUnit << 16));
        const __m256i y = _mm256_add_epi32(
            _mm256_srai_epi32(_mm256_add_epi32(Madd(rg, kYRedGreen), Madd(blueOffset, kYBlueHalf)),
                              M::kShift),
            green);
        const __m256i u = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_add_epi32(Madd(rg, kURedGreen), _mm256_slli_epi32(blue, 15)),
                             chroma),
            M::kShift);
        const __m256i v = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_add_epi32(Madd(gb, kVGreenBlue), redHalf), chroma), M::kShift);
        const __m256i alpha = _mm256_srli_epi32(pixels, 24);
        const __m256i bytes =
            _mm256_packus_epi16(_mm256_packs_epi32(v, u), _mm256_packs_epi32(y, alpha));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x * 4),
                            _mm256_shuffle_epi8(bytes, interleave));
    }
    for (; x < width; ++x) ConvertPixelToAyuv(src + x * 4, dst + x * 4);
}

#undef VELMORA_AVX2

}  // namespace velmora
