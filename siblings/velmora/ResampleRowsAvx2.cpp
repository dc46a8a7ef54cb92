// AVX2 variants of the resampler's row passes. The vertical pass converts and blends sixteen
// channel values per step; the horizontal pass filters two output pixels per 256-bit vector
// (one per half) and four per step, packed to bytes together.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/ResampleRows.h"

namespace velmora {

namespace {

__attribute__((target("avx2"))) __m256 LoadEightBytes(const BYTE* p) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
}

// Output pixels d (low half) and d + 1 (high half) as 32-bit channel values. kTaps > 0
// fixes the run length at compile time so the short runs of the common scales unroll;
// 0 takes it from `taps`.
template <int32_t kTaps>
__attribute__((target("avx2"), always_inline)) inline __m256i FilterPixelPair(
    const float* line, const int32_t* first, const float* weights, int32_t taps, int32_t d) {
    if constexpr (kTaps > 0) taps = kTaps;
    const float* run0 = line + static_cast<ptrdiff_t>(first[d]) * 4;
    const float* run1 = line + static_cast<ptrdiff_t>(first[d + 1]) * 4;
    const float* weights0 = weights + static_cast<ptrdiff_t>(d) * taps;
    const float* weights1 = weights0 + taps;
    __m256 sum = _mm256_setzero_ps();
    for (int32_t k = 0; k < taps; ++k) {
        const __m256 pixels =
            _mm256_set_m128(_mm_loadu_ps(run1 + k * 4), _mm_loadu_ps(run0 + k * 4));
        const __m256 weight = _mm256_set_m128(_mm_set1_ps(weights1[k]), _mm_set1_ps(weights0[k]));
        sum = _mm256_add_ps(sum, _mm256_mul_ps(weight, pixels));
    }
    sum = _mm256_min_ps(_mm256_max_ps(sum, _mm256_setzero_ps()), _mm256_set1_ps(255.f));
    return _mm256_cvttps_epi32(_mm256_add_ps(sum, _mm256_set1_ps(0.5f)));
}

template <int32_t kTaps>
__attribute__((target("avx2"))) void FilterLineWithTaps(const float* line, const int32_t* first,
                                                        const float* weights, int32_t taps,
                                                        int32_t width, bool forceOpaque,
                                                        BYTE* out) {
    const __m128i alpha = _mm_set1_epi32(forceOpaque ? int32_t(0xFF000000u) : 0);
    int32_t d = 0;
    for (; d + 4 <= width; d += 4) {
        const __m256i pair01 = FilterPixelPair<kTaps>(line, first, weights, taps, d);
        const __m256i pair23 = FilterPixelPair<kTaps>(line, first, weights, taps, d + 2);
        // packs works within 128-bit halves, leaving the pixels in the order 0, 2, 1, 3.
        const __m256i words =
            _mm256_permute4x64_epi64(_mm256_packs_epi32(pair01, pair23), _MM_SHUFFLE(3, 1, 2, 0));
        __m128i bytes =
            _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        bytes = _mm_or_si128(bytes, alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + d * 4), bytes);
    }
    for (; d < width; ++d)
        FilterPixel(line, first[d], weights + static_cast<ptrdiff_t>(d) * taps, taps, forceOpaque,
                    out + d * 4);
}

}  // namespace

__attribute__((target("avx2"))) void BlendRowsAvx2(const BYTE* src, ptrdiff_t pitch,
                                                   const float* weights, int32_t taps,
                                                   int32_t count, float* out) {
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m256 weight = _mm256_set1_ps(weights[0]);
        __m256 low = _mm256_mul_ps(weight, LoadEightBytes(src + i));
        __m256 high = _mm256_mul_ps(weight, LoadEightBytes(src + i + 8));
        for (int32_t k = 1; k < taps; ++k) {
            const BYTE* row = src + k * pitch + i;
            weight = _mm256_set1_ps(weights[k]);
            low = _mm256_add_ps(low, _mm256_mul_ps(weight, LoadEightBytes(row)));
            high = _mm256_add_ps(high, _mm256_mul_ps(weight, LoadEightBytes(row + 8)));
        }
        _mm256_storeu_ps(out + i, low);
        _mm256_storeu_ps(out + i + 8, high);
    }
    for (; i < count; ++i) out[i] = BlendElement(src + i, pitch, weights, taps);
}

__attribute__((target("avx2"))) void FilterLineAvx2(const float* line, const int32_t* first,
                                                    const float* weights, int32_t taps,
                                                    int32_t width, bool forceOpaque, BYTE* out) {
    switch (taps) {
        case 1:
            return FilterLineWithTaps<1>(line, first, weights, taps, width, forceOpaque, out);
        case 2:
            return FilterLineWithTaps<2>(line, first, weights, taps, width, forceOpaque, out);
        case 3:
            return FilterLineWithTaps<3>(line, first, weights, taps, width, forceOpaque, out);
        default:
            return FilterLineWithTaps<0>(line, first, weights, taps, width, forceOpaque, out);
    }
}

}  // namespace velmora
