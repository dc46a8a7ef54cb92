// The translation road of the motion blur (MotionBlur.h). Every sample is the same picture
// moved along one segment, so the average is taken as the mean of the picture along that
// segment, which costs the same for any number of samples.
//
// The picture is read through a view (transposed, mirrored) in which the segment runs
// toward +x with a slope m of at most 1 in size. A destination pixel at picture position
// (x, y) (pixel centres at whole numbers) then averages the picture over the line from
// (x, y) to (x + L, y + m L); at picture column i that line is at row y + rho + m i, rho =
// -m x. Cutting rho into whole rows R and a fraction phi, the pixel is
//   (1 - phi) H(x, y + R) + phi H(x, y + R + 1),
// where H(x, r) is the mean over x .. x + L of the sheared row G(i, r) = the picture's
// column i at row r + m i (bilinear down the column), linear between columns. So each
// sheared row is built once, H is one running sum along it, and the pixels mix two H rows:
// exact for movements along the axes, and for any other direction a linear mix across rows
// where the line passes between them.
//
// G holds the premultiplied lanes (colour x alpha, alpha x 255) times 256; the sums of G
// and the end pieces of the segment (L is held to whole 1/256 pixels) are whole numbers kept
// in doubles, exact below 2^53, so both variants give the same H.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

// A picture seen through steps: pixel (x, y) at origin + x * xStep + y * yStep.
template <typename Byte>
struct SteppedPixels {
    Byte* origin;
    int32_t width;
    int32_t height;
    ptrdiff_t xStep;
    ptrdiff_t yStep;
};

struct TranslationView {
    SteppedPixels<const BYTE> src;
    SteppedPixels<BYTE> dst;
    // The picture position of destination pixel (0, 0).
    int32_t offsetX;
    int32_t offsetY;
    int32_t units;  // L in 1/256 pixels, at least 1
    double slope;   // m
};

// One row of H from a row of G: out[x] (four lanes) is the mean of G over x .. x + L, where
// g holds count + L + 2 pixels of four lanes from the pixel under out[0]'s start on.
using MotionWindowRowFn = void (*)(const double* g, int32_t count, int32_t units, float* out);
void MotionWindowRowPlain(const double* g, int32_t count, int32_t units, float* out);
void MotionWindowRowAvx2(const double* g, int32_t count, int32_t units, float* out);

// Scale of the window's sums to means: the end pieces are taken times 2 x 256^2 and G is
// 256 times the lanes.
inline double WindowScale(int32_t units) { return 1.0 / (131072.0 * double(units)); }

// Draws every destination pixel of the view. E_OUTOFMEMORY, with dst untouched, when the
// working rows cannot be had.
HRESULT DrawMotionTranslation(const TranslationView& view, int32_t level);

}  // namespace velmora
