// AVX2 variant of the N-sample rows (MotionBlurSamples.h): eight destination pixels at a
// time, their four taps gathered under a mask of the taps inside the picture, with the
// plain variant's float positions, integer weights and sums, so both give the same bytes.
#include <immintrin.h>

#include <cstdint>

#include "siblings/velmora/MotionBlurSamples.h"

namespace velmora {

namespace {

struct Split {
    __m256i first, fraction;
};

// SplitMotionPosition of eight positions.
__attribute__((target("avx2"), always_inline)) inline Split SplitPositions(__m256 position,
                                                                           int32_t size) {
    const __m256 q = _mm256_min_ps(_mm256_max_ps(position, _mm256_set1_ps(-2.f)),
                                   _mm256_set1_ps(float(size + 1)));
    const __m256 base = _mm256_floor_ps(q);
    const __m256 scaled = _mm256_add_ps(
        _mm256_mul_ps(_mm256_sub_ps(q, base), _mm256_set1_ps(float(kMotionFractionOne))),
        _mm256_set1_ps(0.5f));
    const __m256i f = _mm256_cvttps_epi32(_mm256_floor_ps(scaled));
    const __m256i carry = _mm256_cmpeq_epi32(f, _mm256_set1_epi32(kMotionFractionOne));
    return {_mm256_sub_epi32(_mm256_cvttps_epi32(base), carry), _mm256_andnot_si256(carry, f)};
}

// Whether each lane lies in 0 .. size - 1.
__attribute__((target("avx2"), always_inline)) inline __m256i Inside(__m256i v, int32_t size) {
    return _mm256_and_si256(_mm256_cmpgt_epi32(v, _mm256_set1_epi32(-1)),
                            _mm256_cmpgt_epi32(_mm256_set1_epi32(size), v));
}

__attribute__((target("avx2"), always_inline)) inline void AddTo(int32_t* sums, __m256i v) {
    auto* p = reinterpret_cast<__m256i*>(sums);
    _mm256_storeu_si256(p, _mm256_add_epi32(_mm256_loadu_si256(p), v));
}

}  // namespace

__attribute__((target("avx2"))) void SampleMotionRowAvx2(const ConstPixelArea& src,
                                                         const MotionSample* samples, int32_t count,
                                                         int32_t y, const MotionSums& sums) {
    const int64_t span = int64_t{src.height - 1} * src.pitch + int64_t{src.width} * 4;
    if (span > INT32_MAX) {
        SampleMotionRowPlain(src, samples, count, y, sums);
        return;
    }
    const auto* base = reinterpret_cast<const int*>(src.pixels);
    const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pitch = _mm256_set1_epi32(int32_t(src.pitch));
    const __m256i one = _mm256_set1_epi32(kMotionFractionOne);
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    for (int32_t k = 0; k < count; ++k) {
        const MotionSample& s = samples[k];
        if (y < s.top || y >= s.bottom) continue;
        const __m256 rowX = _mm256_set1_ps(s.x0 + float(y) * s.xy);
        const __m256 rowY = _mm256_set1_ps(s.y0 + float(y) * s.yy);
        for (int32_t x = s.left; x < s.right; x += 8) {
            const __m256 xs = _mm256_add_ps(_mm256_set1_ps(float(x)), lanes);
            const Split sx = SplitPositions(
                _mm256_add_ps(rowX, _mm256_mul_ps(xs, _mm256_set1_ps(s.xx))), src.width);
            const Split sy = SplitPositions(
                _mm256_add_ps(rowY, _mm256_mul_ps(xs, _mm256_set1_ps(s.yx))), src.height);
            const __m256i active = _mm256_cmpgt_epi32(
                _mm256_set1_epi32(s.right), _mm256_add_epi32(_mm256_set1_epi32(x), laneIndex));
            __m256i alpha = _mm256_setzero_si256();
            __m256i colour[3] = {alpha, alpha, alpha};
            for (int32_t j = 0; j < 2; ++j) {
                const __m256i row = _mm256_add_epi32(sy.first, _mm256_set1_epi32(j));
                const __m256i wy = j == 0 ? _mm256_sub_epi32(one, sy.fraction) : sy.fraction;
                const __m256i rowInside = _mm256_and_si256(active, Inside(row, src.height));
                const __m256i rowOffset = _mm256_mullo_epi32(row, pitch);
                for (int32_t i = 0; i < 2; ++i) {
                    const __m256i column = _mm256_add_epi32(sx.first, _mm256_set1_epi32(i));
                    const __m256i wx = i == 0 ? _mm256_sub_epi32(one, sx.fraction) : sx.fraction;
                    const __m256i mask = _mm256_and_si256(rowInside, Inside(column, src.width));
                    const __m256i offset =
                        _mm256_add_epi32(rowOffset, _mm256_slli_epi32(column, 2));
                    const __m256i p =
                        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, offset, mask, 1);
                    const __m256i wa =
                        _mm256_mullo_epi32(_mm256_mullo_epi32(wx, wy), _mm256_srli_epi32(p, 24));
                    alpha = _mm256_add_epi32(alpha, wa);
                    const __m256i channels[3] = {
                        _mm256_and_si256(p, byteMask),
                        _mm256_and_si256(_mm256_srli_epi32(p, 8), byteMask),
                        _mm256_and_si256(_mm256_srli_epi32(p, 16), byteMask)};
                    for (int c = 0; c < 3; ++c)
                        colour[c] =
                            _mm256_add_epi32(colour[c], _mm256_mullo_epi32(wa, channels[c]));
                }
            }
            AddTo(sums.alpha + x, alpha);
            for (int c = 0; c < 3; ++c)
                AddTo(sums.colour[c] + x,
                      _mm256_srai_epi32(_mm256_add_epi32(colour[c], _mm256_set1_epi32(64)), 7));
        }
    }
}

}  // namespace velmora
