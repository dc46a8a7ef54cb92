// Pixel aspect of an output frame: (aspect Y x width) / (aspect X x height).
#pragma once

#include <cstdint>

#include "VOM_Picture.h"

// The products are taken in 64 bits. False, leaving *aspect untouched, when either product
// is 0 or the quotient is not a positive finite number.
bool PixelAspectOf(const MetaOutput& output, float* aspect);
