// AVX2 variant of the N-sample rows (MotionBlurSamples.h): eight destination pixels at a
// time, their four taps gathered under a mask of the taps inside the picture, with the
// plain variant's float positions, integer weights and sums, so both give the same bytes.
#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "siblings/velmora/MotionBlur.h"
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

struct RowSums {
    __m256i alpha, colour[3];
};

// The two taps of one row, before the row's weight: sum over i of wx_i x alpha_i, and of
// wx_i x alpha_i x colour_i. wx x alpha is below 2^15, so the colour sums are one pairwise
// 16-bit multiply-add of (colour_0, colour_1) by (wx_0 alpha_0, wx_1 alpha_1).
__attribute__((target("avx2"), always_inline)) inline RowSums SumRowTaps(__m256i p0, __m256i p1,
                                                                         __m256i wx0, __m256i wx1) {
    const __m256i wa0 = _mm256_mullo_epi16(wx0, _mm256_srli_epi32(p0, 24));
    const __m256i wa1 = _mm256_mullo_epi16(wx1, _mm256_srli_epi32(p1, 24));
    const __m256i weights = _mm256_or_si256(wa0, _mm256_slli_epi32(wa1, 16));
    const __m256i outer = _mm256_set1_epi32(0x00FF00FF);
    const __m256i e0 = _mm256_and_si256(p0, outer), e1 = _mm256_and_si256(p1, outer);
    const __m256i blue = _mm256_blend_epi16(e0, _mm256_slli_epi32(e1, 16), 0xAA);
    const __m256i red = _mm256_blend_epi16(_mm256_srli_epi32(e0, 16), e1, 0xAA);
    const __m256i green =
        _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(p0, 8), _mm256_set1_epi32(0xFF)),
                        _mm256_and_si256(_mm256_slli_epi32(p1, 8), _mm256_set1_epi32(0xFF0000)));
    return {_mm256_add_epi32(wa0, wa1),
            {_mm256_madd_epi16(blue, weights), _mm256_madd_epi16(green, weights),
             _mm256_madd_epi16(red, weights)}};
}

// The four taps of eight pixels: p[j][i] is the pixel at row top + j, column left + i, zero
// where that lies outside the picture or the pixel outside the run.
struct Taps {
    __m256i p[2][2];
};

// Gathered under a mask of the taps inside the picture.
__attribute__((target("avx2"), always_inline)) inline void GatherTaps(const ConstPixelArea& src,
                                                                      __m256i left, __m256i top,
                                                                      __m256i active, Taps* taps) {
    const auto* base = reinterpret_cast<const int*>(src.pixels);
    for (int32_t j = 0; j < 2; ++j) {
        const __m256i row = _mm256_add_epi32(top, _mm256_set1_epi32(j));
        const __m256i rowInside = _mm256_and_si256(active, Inside(row, src.height));
        const __m256i rowOffset = _mm256_mullo_epi32(row, _mm256_set1_epi32(int32_t(src.pitch)));
        for (int32_t i = 0; i < 2; ++i) {
            const __m256i column = _mm256_add_epi32(left, _mm256_set1_epi32(i));
            const __m256i mask = _mm256_and_si256(rowInside, Inside(column, src.width));
            const __m256i offset = _mm256_add_epi32(rowOffset, _mm256_slli_epi32(column, 2));
            taps->p[j][i] =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, offset, mask, 1);
        }
    }
}

// A full run whose first taps lie within eight columns from `leftmost` and two rows from
// `topmost`, every tap inside the picture, is read by whole loads of those rows and a
// permute instead of gathers: when a picture moves little per frame, that is nearly every
// run. False, with nothing read, for any other run.
__attribute__((target("avx2"), always_inline)) inline bool LoadNearTaps(const ConstPixelArea& src,
                                                                        __m256i left, __m256i top,
                                                                        int32_t leftmost,
                                                                        int32_t topmost,
                                                                        Taps* taps) {
    // Nine columns of three rows are read.
    if (leftmost < 0 || leftmost + 8 >= src.width || topmost < 0 || topmost + 2 >= src.height)
        return false;
    const __m256i column = _mm256_sub_epi32(left, _mm256_set1_epi32(leftmost));
    const __m256i below = _mm256_sub_epi32(top, _mm256_set1_epi32(topmost));
    const __m256i seven = _mm256_set1_epi32(7), oneRow = _mm256_set1_epi32(1);
    const __m256i near =
        _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(column, seven), column),
                         _mm256_cmpeq_epi32(_mm256_min_epu32(below, oneRow), below));
    if (_mm256_movemask_epi8(near) != -1) return false;
    const __m256i lower = _mm256_cmpeq_epi32(below, oneRow);
    __m256i rows[3][2];
    for (int32_t r = 0; r < 3; ++r) {
        const BYTE* at = src.pixels + (topmost + r) * src.pitch + leftmost * 4;
        for (int32_t i = 0; i < 2; ++i)
            rows[r][i] = _mm256_permutevar8x32_epi32(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i * 4)), column);
    }
    for (int32_t j = 0; j < 2; ++j)
        for (int32_t i = 0; i < 2; ++i)
            taps->p[j][i] = _mm256_blendv_epi8(rows[j][i], rows[j + 1][i], lower);
    return true;
}

}  // namespace

// Runs of eight pixels on one grid for every sample, the samples taken in turn for each run,
// so a run's sums stay in registers until it is done.
__attribute__((target("avx2"))) void SampleMotionRowAvx2(const MotionSource& source,
                                                         const MotionSample* samples, int32_t count,
                                                         int32_t y, const MotionSums& sums) {
    const ConstPixelArea& src = source.pixels;
    const int64_t span = int64_t{src.height - 1} * src.pitch + int64_t{src.width} * 4;
    if (span > INT32_MAX || count > kMaxMotionSamples) {
        SampleMotionRowPlain(source, samples, count, y, sums);
        return;
    }
    // The samples that reach row y, with where their row starts.
    struct Reach {
        const MotionSample* sample;
        float rowX, rowY;
    };
    Reach reach[kMaxMotionSamples];
    int32_t reaching = 0, begin = INT32_MAX, end = INT32_MIN;
    for (int32_t k = 0; k < count; ++k) {
        const MotionSample& s = samples[k];
        if (y < s.top || y >= s.bottom || s.left >= s.right) continue;
        reach[reaching++] = {&s, s.x0 + float(y) * s.xy, s.y0 + float(y) * s.yy};
        begin = std::min(begin, s.left);
        end = std::max(end, s.right);
    }
    const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i one = _mm256_set1_epi32(kMotionFractionOne);
    for (int32_t x = begin; x < end; x += kMotionRunPixels) {
        const __m256 xs = _mm256_add_ps(_mm256_set1_ps(float(x)), lanes);
        const __m256i columns = _mm256_add_epi32(_mm256_set1_epi32(x), laneIndex);
        __m256i alphaSum = _mm256_setzero_si256();
        __m256i colourSum[3] = {alphaSum, alphaSum, alphaSum};
        for (int32_t k = 0; k < reaching; ++k) {
            const MotionSample& s = *reach[k].sample;
            if (x + kMotionRunPixels <= s.left || x >= s.right) continue;
            const Split sx = SplitPositions(_mm256_add_ps(_mm256_set1_ps(reach[k].rowX),
                                                          _mm256_mul_ps(xs, _mm256_set1_ps(s.xx))),
                                            src.width);
            const Split sy = SplitPositions(_mm256_add_ps(_mm256_set1_ps(reach[k].rowY),
                                                          _mm256_mul_ps(xs, _mm256_set1_ps(s.yx))),
                                            src.height);
            const int32_t left0 = _mm256_extract_epi32(sx.first, 0);
            const int32_t left7 = _mm256_extract_epi32(sx.first, 7);
            const int32_t top0 = _mm256_extract_epi32(sy.first, 0);
            const int32_t top7 = _mm256_extract_epi32(sy.first, 7);
            // Runs whose taps hold no alpha add nothing and are skipped: read taps are looked
            // at directly, gathered ones first through the tiles.
            Taps taps;
            const bool whole = x >= s.left && x + kMotionRunPixels <= s.right;
            if (whole && LoadNearTaps(src, sx.first, sy.first, std::min(left0, left7),
                                      std::min(top0, top7), &taps)) {
                const __m256i any = _mm256_or_si256(_mm256_or_si256(taps.p[0][0], taps.p[0][1]),
                                                    _mm256_or_si256(taps.p[1][0], taps.p[1][1]));
                if (_mm256_testz_si256(any, _mm256_set1_epi32(int32_t(0xFF000000)))) continue;
            } else {
                if (RunIsEmpty(source, left0, top0, left7, top7)) continue;
                // Pixels outside the sample's columns take nothing from it.
                const __m256i active =
                    _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(s.left), columns),
                                        _mm256_cmpgt_epi32(_mm256_set1_epi32(s.right), columns));
                GatherTaps(src, sx.first, sy.first, active, &taps);
            }
            __m256i alpha = _mm256_setzero_si256();
            __m256i colour[3] = {alpha, alpha, alpha};
            const __m256i wx0 = _mm256_sub_epi32(one, sx.fraction);
            for (int32_t j = 0; j < 2; ++j) {
                const __m256i wy = j == 0 ? _mm256_sub_epi32(one, sy.fraction) : sy.fraction;
                const RowSums row = SumRowTaps(taps.p[j][0], taps.p[j][1], wx0, sx.fraction);
                alpha = _mm256_add_epi32(alpha, _mm256_mullo_epi32(wy, row.alpha));
                for (int c = 0; c < 3; ++c)
                    colour[c] = _mm256_add_epi32(colour[c], _mm256_mullo_epi32(wy, row.colour[c]));
            }
            alphaSum = _mm256_add_epi32(alphaSum, alpha);
            for (int c = 0; c < 3; ++c)
                colourSum[c] = _mm256_add_epi32(
                    colourSum[c],
                    _mm256_srai_epi32(_mm256_add_epi32(colour[c], _mm256_set1_epi32(64)), 7));
        }
        AddTo(sums.alpha + x, alphaSum);
        for (int c = 0; c < 3; ++c) AddTo(sums.colour[c] + x, colourSum[c]);
    }
}

}  // namespace velmora
