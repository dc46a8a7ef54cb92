// Eight pixels blended at once with the integer and float expressions of BlendPixel
// (Blend.h), each channel in a 32-bit lane, for the AVX2 blend and sub-pixel files. Only
// files compiled for AVX2 include this.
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

__attribute__((target("avx2"))) inline __m256i Mix(__m256i src, __m256i dst, int shift,
                                                   __m256i alpha, __m256i rest) {
    const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(Channel(src, shift), alpha),
                                         _mm256_mullo_epi32(Channel(dst, shift), rest));
    return _mm256_slli_epi32(Div255(sum), shift);
}

__attribute__((target("avx2"))) inline __m256i Over(__m256i src, __m256i dst, int shift,
                                                    __m256i alpha255, __m256i under, __m256 total) {
    const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(Channel(src, shift), alpha255),
                                         _mm256_mullo_epi32(Channel(dst, shift), under));
    const __m256 quotient = _mm256_div_ps(_mm256_cvtepi32_ps(sum), total);
    const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(quotient, _mm256_set1_ps(0.5f)));
    return _mm256_slli_epi32(value, shift);
}

}  // namespace blend_vectors

// Eight source pixels over eight destination pixels; `opacity` holds the row's opacity in
// every lane.
__attribute__((target("avx2"))) inline __m256i BlendEight(__m256i src, __m256i dst, __m256i opacity,
                                                          bool over) {
    using namespace blend_vectors;
    const __m256i k255 = _mm256_set1_epi32(255);
    const __m256i alpha = Div255(_mm256_mullo_epi32(_mm256_srli_epi32(src, 24), opacity));
    const __m256i rest = _mm256_sub_epi32(k255, alpha);
    __m256i out;
    if (!over) {
        out = _mm256_or_si256(Mix(src, dst, 0, alpha, rest), Mix(src, dst, 8, alpha, rest));
        out = _mm256_or_si256(out, Mix(src, dst, 16, alpha, rest));
        out = _mm256_or_si256(out, _mm256_and_si256(dst, _mm256_set1_epi32(int32_t(0xFF000000u))));
    } else {
        const __m256i under = _mm256_mullo_epi32(_mm256_srli_epi32(dst, 24), rest);
        const __m256i totalInt = _mm256_add_epi32(_mm256_mullo_epi32(alpha, k255), under);
        // Lanes of alpha 0 keep dst below; dividing them by 1 only avoids 0 / 0.
        const __m256 total = _mm256_cvtepi32_ps(_mm256_max_epi32(totalInt, _mm256_set1_epi32(1)));
        const __m256i alpha255 = _mm256_mullo_epi32(alpha, k255);
        out = _mm256_or_si256(Over(src, dst, 0, alpha255, under, total),
                              Over(src, dst, 8, alpha255, under, total));
        out = _mm256_or_si256(out, Over(src, dst, 16, alpha255, under, total));
        out = _mm256_or_si256(out, _mm256_slli_epi32(Div255(totalInt), 24));
    }
    const __m256i keep = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
    return _mm256_blendv_epi8(out, dst, keep);
}

}  // namespace velmora
