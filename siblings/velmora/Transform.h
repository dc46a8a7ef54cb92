// Turning a picture about its centre onto a destination area about the destination's
// centre. The turn happens in square pixels: x is divided by the pixel aspect (display
// width of a pixel is 1 / aspect), turned, and multiplied by the other side's aspect. A
// positive angle turns the picture's x axis toward its y axis (clockwise on screen, y
// pointing down), the sense of the placement's corners.
//
// Every destination pixel is written. Each takes the alpha-weighted sample of the source
// at its centre (bilinear, or Catmull-Rom when sharp; taps beyond the picture read its
// edge pixels) and keeps the exact share of its square that the turned picture rectangle
// covers, so edges are smooth and everything outside is transparent black. Colours are
// weighted by alpha: a soft picture's colour never mixes with its transparent surround.
#pragma once

#include <cstdint>

#include "siblings/velmora/PixelArea.h"

namespace velmora {

struct TurnDraw {
    double srcAspect, dstAspect;
    double cosine, sine;  // of the angle
    bool sharp;
    bool ignoreAlpha;  // the source read as opaque
};

// cos and sin of an angle in degrees, exact at the quarter turns so that an upright or
// sideways picture maps pixel centres onto pixel centres.
void TurnOf(double degrees, double* cosine, double* sine);

// Destination rows firstRow .. firstRow + rowCount - 1 of the turn onto the whole of dst;
// the caller keeps the range inside dst.
void TransformPicture(const PixelArea& dst, const ConstPixelArea& src, const TurnDraw& draw,
                      int32_t firstRow, int32_t rowCount, int32_t level);

}  // namespace velmora
