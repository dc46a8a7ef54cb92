// Blurs in place by running-sum box passes, so the cost per pixel does not grow with the
// radius. Each direction (rows, then columns) takes two or three box passes whose radii
// add up to the blur radius, so nothing beyond the radius contributes; outside the area
// counts as transparent.
//
// Pixels are premultiplied into 32-bit lanes for the passes (colour * alpha, and alpha *
// 255 so all four lanes share one range) and divided back afterwards, so colour is
// alpha-weighted: a transparent margin darkens nothing and a white picture stays white
// wherever it is not transparent. A pixel whose neighbourhood holds no alpha at all is
// left as it was. Masks take the same passes on one lane.
//
// The passes work on runs: several rows (or columns) gathered and interleaved lane by lane
// (BlurRuns.h), so that one vector step advances the sums of all of them. Sums are exact
// integers; each pass ends in one float multiply and a rounding, the same in both variants,
// so the AVX2 sweep of all passes at once gives the plain passes' values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"
#include "siblings/velmora/PixelArea.h"

namespace velmora {

// Keeps every sum of a pass (65025 per lane and element) within 31 bits.
constexpr int32_t kMaxBlurRadius = 16384;
// Lanes a run may interleave.
constexpr int32_t kMaxBoxLanes = 32;

// A box pass over `count` elements of `lanes` interleaved lanes: out[e] is the sum of
// in[e - radius .. e + radius] (elements beyond the run count as 0) times `scale`,
// rounded. scale is BoxScale(radius).
void BoxPassPlain(const int32_t* in, int32_t* out, int32_t count, int32_t lanes, int32_t radius,
                  float scale);
// lanes 8, 16, 24 or 32 (the blurs' runs always are); any other count goes the plain way.
void BoxPassAvx2(const int32_t* in, int32_t* out, int32_t count, int32_t lanes, int32_t radius,
                 float scale);

inline float BoxScale(int32_t radius) { return 1.f / float(2 * radius + 1); }
inline int32_t ScaleBoxSum(int32_t sum, float scale) { return int32_t(float(sum) * scale + 0.5f); }

// The radii of a blur's box passes in one direction, in order, none of them 0.
struct BoxRadii {
    int32_t value[3];
    int32_t count;
};

// Elements of `lanes` lanes that BoxPasses needs in `between`, for a run of `count`.
inline size_t BoxPassesBetween(size_t count) { return 2 * count; }

// The passes of `radii` one after another over `in` into `out`; `between` holds what the
// passes hand on to each other (BoxPassesBetween elements). `in` is left as it was.
using BoxPassesFn = void (*)(const int32_t* in, int32_t* out, int32_t* between, int32_t count,
                             int32_t lanes, const BoxRadii& radii);
void BoxPassesPlain(const int32_t* in, int32_t* out, int32_t* between, int32_t count, int32_t lanes,
                    const BoxRadii& radii);
void BoxPassesAvx2(const int32_t* in, int32_t* out, int32_t* between, int32_t count, int32_t lanes,
                   const BoxRadii& radii);
BoxPassesFn BoxPassesFor(int32_t level);

// One pixel's bytes into its four lanes: B, G, R times alpha, and alpha times 255.
inline void PackPixel(const BYTE* p, int32_t* lanes) {
    const int32_t alpha = p[3];
    for (int c = 0; c < 3; ++c) lanes[c] = p[c] * alpha;
    lanes[3] = alpha * 255;
}

// Four lanes back into a pixel; lanes without alpha leave the pixel as it was.
inline void UnpackPixel(const int32_t* lanes, BYTE* p) {
    const int32_t alpha = lanes[3];
    if (alpha == 0) return;
    const float toColour = 255.f / float(alpha);
    for (int c = 0; c < 3; ++c)
        p[c] = BYTE(std::min(int32_t(float(lanes[c]) * toColour + 0.5f), 255));
    p[3] = BYTE(int32_t(float(alpha) * (1.f / 255.f) + 0.5f));
}

// The run movers work on `count` pixels gathered side by side (as 32-bit words in memory
// order), so that they can take whole vectors whatever the direction of the run.
using PackPixelsFn = void (*)(const uint32_t* pixels, int32_t count, int32_t* lanes);
using UnpackPixelsFn = void (*)(const int32_t* lanes, uint32_t* pixels, int32_t count);
void PackPixelsPlain(const uint32_t* pixels, int32_t count, int32_t* lanes);
void UnpackPixelsPlain(const int32_t* lanes, uint32_t* pixels, int32_t count);
void PackPixelsAvx2(const uint32_t* pixels, int32_t count, int32_t* lanes);
void UnpackPixelsAvx2(const int32_t* lanes, uint32_t* pixels, int32_t count);

// Blurs a checked pixel area with `passes` (2 or 3) box passes each way, the radii adding up
// to `radius` (0 < radius <= kMaxBlurRadius). E_OUTOFMEMORY, with the area untouched, when
// the working runs cannot be had.
HRESULT BlurPixels(const PixelArea& area, int32_t radius, int32_t passes, int32_t level);
// The same with three passes over an 8-bit mask of pitch `pitch`.
HRESULT BlurMaskBytes(BYTE* mask, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
                      int32_t level);

// One direction of those blurs over lines first .. first + count - 1 of the area (rows for
// BlurDirection::Rows, columns otherwise; 0 <= first, first + count <= lines that way). A
// line's passes read only that line, so the row passes of every row, then the column passes
// of every column, in bands of any size and on any threads, give the whole blur's bytes.
// E_OUTOFMEMORY, with the lines untouched, when the working runs cannot be had.
enum class BlurDirection { Rows, Columns };
struct BlurLines {
    BlurDirection direction;
    int32_t first;
    int32_t count;
};
HRESULT BlurPixelLines(const PixelArea& area, int32_t radius, int32_t passes, int32_t level,
                       const BlurLines& lines);
HRESULT BlurMaskLines(BYTE* mask, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
                      int32_t level, const BlurLines& lines);

}  // namespace velmora
