// A COLORREF (0x00BBGGRR) as the colour value the layer painters write (render/layers/Gradient.h):
// unchanged for BGRA layers; for AYUV layers Y | U << 8 | V << 16, so that its high,
// middle and low bytes land as V, U, Y.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "Velmora.h"

uint32_t LayerColour(Velmora& library, const MetaOutput& output, COLORREF colour);

// A colour as an opaque pixel of the frame's layout, its channels in the order the pixel's
// bytes hold them from the top (R, G, B or Y, U, V), where a layer colour holds them from
// the bottom. The blends take their tint in this form.
uint32_t OpaquePixelOf(Velmora& library, const MetaOutput& output, COLORREF colour);
