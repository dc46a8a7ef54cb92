// Eight B, G, R, A pixels to V, U, Y, A in one AVX2 vector, with the integer matrix and
// rounding of the plain conversion (Colour.h), for every kernel that converts pixels as it
// goes. Only files compiled for AVX2 include this.
//
// Each pixel's 32-bit lane is read as two 16-bit pairs with one instruction each: (b, r)
// by masking and (g, a) by a 16-bit shift. One pmaddwd per pair and output gives the exact
// 32-bit sum; the result is its high word after the rounding constant is added. Three
// coefficients do not fit 16 signed bits:
//   - Y's green, 38470, enters as 38470 - 65536 and green is added back to the high word
//     ((s + 65536 g) >> 16 is (s >> 16) + g exactly), where the (g, a) pair does it in one
//     16-bit add that also puts alpha beside Y;
//   - U's blue and V's red, 32768, fit negated, so U and V are worked out as the negated
//     sums n and taken as the high words of C - n.
// A blend and a pack then gather V, U, Y, A with unsigned saturation, which is the plain
// kernel's clamp (U and V reach 256 for pure blue and red, the other values stay inside).
#pragma once

#include <immintrin.h>

#include "siblings/velmora/Colour.h"

namespace velmora {

namespace colour_avx2 {

#define VELMORA_COLOUR_AVX2 __attribute__((target("avx2"), always_inline)) inline

using M = YuvMatrix;

// Two coefficients of one pmaddwd lane, low word first.
constexpr int32_t Pair(int32_t low, int32_t high) {
    return int32_t((uint32_t(low) & 0xFFFFu) | (uint32_t(high) << 16));
}

constexpr bool FitsWord(int32_t c) { return c >= -32768 && c <= 32767; }
static_assert(FitsWord(M::kYg - 65536) && FitsWord(-M::kUb) && FitsWord(-M::kVr) &&
              FitsWord(M::kYr) && FitsWord(M::kYb) && FitsWord(-M::kUr) && FitsWord(-M::kUg) &&
              FitsWord(-M::kVg) && FitsWord(-M::kVb));

VELMORA_COLOUR_AVX2 __m256i Set(int32_t value) { return _mm256_set1_epi32(value); }

// The exact 32-bit sum of one output: blue and red weights, then the green weight.
VELMORA_COLOUR_AVX2 __m256i Dot(__m256i blueRed, __m256i greenAlpha, int32_t blueRedPair,
                                int32_t green) {
    return _mm256_add_epi32(_mm256_madd_epi16(blueRed, Set(blueRedPair)),
                            _mm256_madd_epi16(greenAlpha, Set(Pair(green, 0))));
}

// Eight B, G, R, A pixels to V, U, Y, A.
// The constants are broadcast here and hoisted out of the row loop by the compiler.
VELMORA_COLOUR_AVX2 __m256i ConvertToAyuv8(__m256i pixels) {
    const __m256i br = _mm256_and_si256(pixels, Set(0x00FF00FF));
    const __m256i ga = _mm256_srli_epi16(pixels, 8);
    const __m256i chroma = Set(M::kChromaOffset + M::kHalf);
    const __m256i y =
        _mm256_add_epi32(Dot(br, ga, Pair(M::kYb, M::kYr), M::kYg - 65536), Set(M::kHalf));
    const __m256i u = _mm256_sub_epi32(chroma, Dot(br, ga, Pair(-M::kUb, -M::kUr), -M::kUg));
    const __m256i v = _mm256_sub_epi32(chroma, Dot(br, ga, Pair(-M::kVb, -M::kVr), -M::kVg));
    const __m256i vu = _mm256_blend_epi16(_mm256_srli_epi32(v, 16), u, 0xAA);
    const __m256i ya = _mm256_add_epi16(_mm256_srli_epi32(y, 16), ga);
    // After the pack each 128-bit half holds V0 U0 .. V3 U3 Y0 A0 .. Y3 A3.
    const __m256i interleave =
        _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3, 10,
                         11, 4, 5, 12, 13, 6, 7, 14, 15);
    return _mm256_shuffle_epi8(_mm256_packus_epi16(vu, ya), interleave);
}

#undef VELMORA_COLOUR_AVX2

}  // namespace colour_avx2

}  // namespace velmora
