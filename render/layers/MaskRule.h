// How a fitted mask hides a picture: the picture's alpha times the mask's value, the rule
// every face builder (rectangular or warped) applies, so that a masked rectangle and a
// masked quad agree byte for byte.
#pragma once

#include "VOM_Types.h"
#include "base/PixelView.h"

// 0 clears and 255 keeps exactly; a value between scales by (alpha + 1) so that an opaque
// pixel under mask v comes out as v.
inline BYTE MaskedAlpha(BYTE alpha, BYTE mask) {
    if (mask == 0) return 0;
    if (mask == 255) return alpha;
    return static_cast<BYTE>(((alpha + 1) * mask) >> 8);
}

// MaskedAlpha over a fitted picture. A mask of another size is sampled by four taps in
// 16.16 steps, held to its last column and row.
void MultiplyByMask(const PixelView& fitted, const PlaneView& mask);
