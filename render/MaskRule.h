// How a fitted mask hides a picture: the picture's alpha times the mask's value, the rule
// every face builder (rectangular or warped) applies to the picture it fitted.
#pragma once

#include "base/PixelView.h"

// Alpha times the mask: 0 clears, 255 keeps, v between gives ((A + 1) v) >> 8. A mask of
// another size is sampled by four taps in 16.16 steps, held to its last column and row.
void MultiplyByMask(const PixelView& fitted, const PlaneView& mask);
