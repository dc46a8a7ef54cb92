// Softening of a keyed picture's hard alpha edges. A keyer that decides pixel by pixel
// leaves stairs of 0 beside opaque values; only pixels whose 3 x 3 neighbourhood holds both
// are moved towards the neighbourhood's mean alpha, so the inside of a picture and of its
// holes keeps its alpha exactly. Colour is never touched.
#pragma once

#include "VOM_Types.h"
#include "siblings/velmora/PixelArea.h"

namespace velmora {

// In place over a valid area; strength 0..1 (1: the mean itself). Neighbourhoods are cut
// at the area's edges, so nothing outside it is read. E_OUTOFMEMORY, with the area
// untouched, when the row buffers cannot be had.
HRESULT RefineAlpha(const PixelArea& area, float strength);

}  // namespace velmora
