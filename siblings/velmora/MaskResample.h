// Resizing of 8-bit masks onto a destination from a fractional origin, reading only inside
// a readable rectangle. A mask is one value per pixel with no alpha to weigh by, so the
// filters are the resampler's weight tables (ResampleWeights.h) applied to plain bytes.
//
// Each destination pixel (x, y) samples the mask where its centre falls: at
// origin + (x + 0.5) * mappedWidth / dstWidth across and likewise down, in pixels of the
// readable rectangle. Only destination pixels whose centre falls inside the readable
// rectangle are written, so the part of the destination that the mask does not reach keeps
// what it held (a cleared buffer shows it as 0); taps beyond the rectangle read its edge.
//
// Two passes: each readable row the output rows need is filtered across into a line of
// values in 1/256 (kept while later output rows still read it), then each output row
// blends its lines down. The sums are exact integers, so the AVX2 blend of the lines gives
// the plain one's bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

enum class MaskFilter {
    Nearest,  // the pixel under each centre
    Smooth,   // bilinear, area averaging on an axis that shrinks
    Cubic,    // Catmull-Rom, widened when reducing, held to 0..255
};

struct MaskTarget {
    BYTE* pixels;
    int32_t width;
    int32_t height;
    ptrdiff_t pitch;
};

struct MaskSampling {
    const BYTE* readable;  // first pixel of the rectangle that may be read
    int32_t readableWidth;
    int32_t readableHeight;
    ptrdiff_t pitch;
    // Where the mapped rectangle's top-left lies, 16.16, in pixels of the readable rectangle.
    int64_t originX;
    int64_t originY;
    // The size, in mask pixels, that the destination's width and height cover.
    int32_t mappedWidth;
    int32_t mappedHeight;
};

// The callers have checked both areas and that they do not overlap. E_OUTOFMEMORY, with
// the destination untouched, when the tables or lines cannot be had.
HRESULT ResampleMaskBytes(const MaskTarget& dst, const MaskSampling& src, MaskFilter filter,
                          int32_t level);

// Output x of a row: (sum over k of weights[k] * lines[k][x] + half) >> shift, held to
// 0..255.
inline BYTE BlendMaskPixel(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                           int32_t x, int32_t shift) {
    int32_t sum = 1 << (shift - 1);
    for (int32_t k = 0; k < taps; ++k) sum += weights[k] * lines[k][x];
    return static_cast<BYTE>(std::clamp(sum >> shift, 0, 255));
}

// Outputs 0 .. count - 1 of a row.
using BlendMaskLinesFn = void (*)(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                                  int32_t count, int32_t shift, BYTE* out);
void BlendMaskLinesPlain(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                         int32_t count, int32_t shift, BYTE* out);
void BlendMaskLinesAvx2(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                        int32_t count, int32_t shift, BYTE* out);
BlendMaskLinesFn BlendMaskLinesFor(int32_t level);

}  // namespace velmora
