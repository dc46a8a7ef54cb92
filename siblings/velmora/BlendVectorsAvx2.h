// Eight pixels blended at once with the integer and float expressions of BlendPixel
// (Blend.h), each channel of a mix in a 16-bit lane and of "over" in a 32-bit lane, for the
// AVX2 blend and sub-pixel files. Only files compiled for AVX2 include this.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace velmora {

namespace blend_vectors {

__attribute__((target("avx2"))) inline __m256i Channel(__m256i pixels, int shift) {
    return _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(0xFF));
}

__attribute__((target("avx2"))) inline __m256i Div255(__m256i x) {
    x = _mm256_add_epi32(x, _mm256_set1_epi32(128));
    return _mm256_srli_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i Over(__m256i src, __m256i dst, int shift,
                                                    __m256i alpha255, __m256i under, __m256 total) {
    const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(Channel(src, shift), alpha255),
                                         _mm256_mullo_epi32(Channel(dst, shift), under));
    const __m256 quotient = _mm256_div_ps(_mm256_cvtepi32_ps(sum), total);
    const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(quotient, _mm256_set1_ps(0.5f)));
    return _mm256_slli_epi32(value, shift);
}

// Div255 in 16-bit lanes, exact for x <= 255 * 255: no step passes 2^16.
__attribute__((target("avx2"))) inline __m256i Div255Words(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// The mix of four pixels widened to 16-bit lanes, `alpha` and the source's effective alpha
// in each pixel's four lanes. A colour's sum c alpha + d (255 - alpha) is at most 255 * 255.
__attribute__((target("avx2"))) inline __m256i MixWords(__m256i src, __m256i dst, __m256i alpha) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return Div255Words(
        _mm256_add_epi16(_mm256_mullo_epi16(src, alpha), _mm256_mullo_epi16(dst, rest)));
}

}  // namespace blend_vectors

// Eight source pixels over eight destination pixels; `opacity` holds the row's opacity in
// every 16-bit lane. Mix takes 16-bit lanes (both halves of the bytes widened, each pixel's
// alpha spread over its lanes by a byte shuffle within each 128-bit half, as the unpacking
// is); at alpha 0 it gives the destination's bytes, Div255(255 d) = d. Over takes 32-bit
// lanes for its division.
__attribute__((target("avx2"))) inline __m256i BlendEight(__m256i src, __m256i dst, __m256i opacity,
                                                          bool over) {
    using namespace blend_vectors;
    if (!over) {
        const __m256i alphaBits = _mm256_set1_epi32(int32_t(0xFF000000u));
        const __m256i zero = _mm256_setzero_si256();
        const __m256i lowAlpha =
            _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1,
                             3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
        const __m256i highAlpha =
            _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1,
                             11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
        const __m256i alphaLow =
            Div255Words(_mm256_mullo_epi16(_mm256_shuffle_epi8(src, lowAlpha), opacity));
        const __m256i alphaHigh =
            Div255Words(_mm256_mullo_epi16(_mm256_shuffle_epi8(src, highAlpha), opacity));
        const __m256i low =
            MixWords(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), alphaLow);
        const __m256i high =
            MixWords(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), alphaHigh);
        // Mix keeps the destination's alpha bytes.
        return _mm256_blendv_epi8(_mm256_packus_epi16(low, high), dst, alphaBits);
    }
    const __m256i k255 = _mm256_set1_epi32(255);
    const __m256i opacity32 = _mm256_and_si256(opacity, _mm256_set1_epi32(0xFFFF));
    const __m256i alpha = Div255(_mm256_mullo_epi32(_mm256_srli_epi32(src, 24), opacity32));
    const __m256i rest = _mm256_sub_epi32(k255, alpha);
    const __m256i under = _mm256_mullo_epi32(_mm256_srli_epi32(dst, 24), rest);
    const __m256i totalInt = _mm256_add_epi32(_mm256_mullo_epi32(alpha, k255), under);
    // Lanes of alpha 0 keep dst below; dividing them by 1 only avoids 0 / 0.
    const __m256 total = _mm256_cvtepi32_ps(_mm256_max_epi32(totalInt, _mm256_set1_epi32(1)));
    const __m256i alpha255 = _mm256_mullo_epi32(alpha, k255);
    __m256i out = _mm256_or_si256(Over(src, dst, 0, alpha255, under, total),
                                  Over(src, dst, 8, alpha255, under, total));
    out = _mm256_or_si256(out, Over(src, dst, 16, alpha255, under, total));
    out = _mm256_or_si256(out, _mm256_slli_epi32(Div255(totalInt), 24));
    const __m256i keep = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
    return _mm256_blendv_epi8(out, dst, keep);
}

}  // namespace velmora
