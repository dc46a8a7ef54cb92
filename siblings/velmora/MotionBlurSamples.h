// The N-sample road of the motion blur (MotionBlur.h): every destination row adds up, sample
// by sample, the alpha-weighted bilinear sample of the picture at the point that sample maps
// each pixel centre from, then divides by N once.
//
// Positions are taken in float, the same operations in the same order in both variants, and
// cut into whole pixels and 1/128 fractions, so each tap weight is a product of two 7-bit
// factors and all sums are exact integers: a sample adds w x alpha to the alpha sum (w in
// 1/2^14) and (sum of w x alpha x colour + 64) >> 7 to each colour sum, which keeps 64
// samples of the largest values within 31 bits.
#pragma once

#include <cmath>
#include <cstdint>

#include "siblings/velmora/PixelArea.h"

namespace velmora {

constexpr int32_t kMotionFractionOne = 128;
// Sum rows are this much longer than the destination, so a vector step may run past its end.
constexpr int32_t kMotionSumPadding = 8;

// How one sample reads: the source position (pixel centres at whole numbers) of the centre
// of destination pixel (x, y) is column (x0 + y * xy) + x * xx, row (y0 + y * yy) + x * yx,
// and only destination pixels inside [left, right) x [top, bottom) can take anything from it.
struct MotionSample {
    float x0, xx, xy;
    float y0, yx, yy;
    int32_t left, top, right, bottom;
};

// One destination row's sums, each row long plus kMotionSumPadding.
struct MotionSums {
    int32_t* alpha;
    int32_t* colour[3];
};

// Adds the samples that reach destination row y to its sums.
using SampleMotionRowFn = void (*)(const ConstPixelArea& src, const MotionSample* samples,
                                   int32_t count, int32_t y, const MotionSums& sums);
void SampleMotionRowPlain(const ConstPixelArea& src, const MotionSample* samples, int32_t count,
                          int32_t y, const MotionSums& sums);
// The plain road for a picture whose span does not fit the gathers' 31-bit offsets.
void SampleMotionRowAvx2(const ConstPixelArea& src, const MotionSample* samples, int32_t count,
                         int32_t y, const MotionSums& sums);

// A source position clamped to where its taps can still reach the picture (beyond it every
// tap is outside, and whole numbers stay exact), then cut into its first tap and the second
// tap's weight in 1/128, rounded half up.
inline void SplitMotionPosition(float position, int32_t size, int32_t* first, int32_t* fraction) {
    const float lowest = -2.f, highest = float(size + 1);
    const float q = position < lowest ? lowest : (position > highest ? highest : position);
    const float base = std::floor(q);
    auto f = int32_t(std::floor((q - base) * float(kMotionFractionOne) + 0.5f));
    auto tap = int32_t(base);
    if (f == kMotionFractionOne) ++tap, f = 0;
    *first = tap;
    *fraction = f;
}

// Draws every destination pixel from the samples' mappings.
HRESULT DrawMotionSamples(const PixelArea& dst, const ConstPixelArea& src,
                          const MotionSample* samples, int32_t count, int32_t level);

}  // namespace velmora
