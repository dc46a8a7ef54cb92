// A COLORREF (0x00BBGGRR) as the colour value the layer painters write (render/Gradient.h):
// unchanged for BGRA layers; for AYUV layers Y | U << 8 | V << 16, so that its high,
// middle and low bytes land as V, U, Y.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "Velmora.h"

uint32_t LayerColour(Velmora& library, const MetaOutput& output, COLORREF colour);

// The blends' tint of a colour: an opaque pixel of the frame's layout, its colour in the
// order the pixel's bytes hold it from the top (R, G, B or Y, U, V), where a layer colour
// holds it from the bottom.
uint32_t BlendTint(Velmora& library, const MetaOutput& output, COLORREF colour);
