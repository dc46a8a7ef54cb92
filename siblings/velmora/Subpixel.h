// Blending a source placed at a fractional position. The placement is a translation, so
// every destination pixel mixes the same four neighbouring source pixels with the same
// four weights; the fractions are taken in 1/128 (the position moves by at most 1/256).
// Samples are alpha-weighted (colour = sum w a c / sum w a), so transparent neighbours
// never pull a colour toward black, and everything beyond the source is transparent. The
// sampled pixels are then blended like integer-position pixels (Blend.h), which is why a
// whole-pixel position gives exactly the integer blend's bytes, and takes that blend. Rows
// are sampled by runs (SubpixelRuns.h).
#pragma once

#include <algorithm>
#include <cstdint>

#include "VOM_Types.h"
#include "siblings/velmora/Blend.h"
#include "siblings/velmora/PixelArea.h"

namespace velmora {

constexpr int32_t kFractionBits = 7;
constexpr int32_t kFractionOne = 1 << kFractionBits;
// Four products of two axis weights sum to 1 << kWeightBits.
constexpr int32_t kWeightBits = 2 * kFractionBits;

// Colour and alpha of a sample from its sums of weight * alpha and weight * alpha * colour.
inline void FinishSample(int32_t weightedAlpha, const int32_t weightedColour[3], BYTE* out) {
    const float total = float(std::max(weightedAlpha, 1));
    for (int c = 0; c < 3; ++c)
        out[c] = BYTE(std::min(int32_t(float(weightedColour[c]) / total + 0.5f), 255));
    out[3] = BYTE((weightedAlpha + (1 << (kWeightBits - 1))) >> kWeightBits);
}

// Output sample k of a row: source columns k - 1 (weight fraction) and k (weight
// kFractionOne - fraction) of rows a and b, columns outside 0..width - 1 left out.
inline void SamplePixel(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                        int32_t k, int32_t width, int32_t fraction, BYTE* out) {
    int32_t alpha = 0, colour[3] = {0, 0, 0};
    const auto tap = [&](const BYTE* row, int32_t column, int32_t weight) {
        if (weight == 0 || column < 0 || column >= width) return;
        const BYTE* p = row + column * 4;
        const int32_t wa = weight * p[3];
        alpha += wa;
        for (int c = 0; c < 3; ++c) colour[c] += wa * p[c];
    };
    tap(rowA, k - 1, weightA * fraction);
    tap(rowA, k, weightA * (kFractionOne - fraction));
    tap(rowB, k - 1, weightB * fraction);
    tap(rowB, k, weightB * (kFractionOne - fraction));
    FinishSample(alpha, colour, out);
}

// Samples first .. first + count - 1 of a row into `out`. Both row pointers address valid
// rows of `width` pixels (a missing row comes as the other one with weight 0).
using SampleRowFn = void (*)(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                             int32_t first, int32_t count, int32_t width, int32_t fraction,
                             BYTE* out);
void SampleRowPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                    int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* out);

// Whether a placement rectangle {x, y, w, h} is finite, of positive size and within the
// range where floats still hold whole pixels exactly.
bool IsValidPlacement(const float rect[4]);

// src with its top-left at (rect x, rect y) blended onto dst; writes only inside
// [floor x, ceil(x + w)) x [floor y, ceil(y + h)), dst and `clip` (null for none).
void BlendSubpixel(const PixelArea& dst, const ConstPixelArea& src, const float rect[4],
                   const RECT* clip, int32_t opacity, const Tint& tint, bool over, int32_t level);

}  // namespace velmora
