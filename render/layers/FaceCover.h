// What the face hides: the face layer's opaque interior, and the parts of a rectangle
// around a hole, so that a layer drawn beneath the face can leave out the part of the frame
// that the face then replaces pixel for pixel.
#pragma once

#include <cstdint>

#include "base/RenderBuffers.h"

// A rectangle of buffer pixels (margin included) whose every pixel has alpha 255; empty when
// the layer has no opaque pixel on its middle row's centre. It is grown row by row from the
// middle row, keeping the widest opaque run through the centre column, so a turned picture
// gets a large upright rectangle inside it; any opaque rectangle would do, a larger one
// only saves more work.
RECT OpaqueInterior(const LayerBuffer& layer);

// Up to four rectangles that together cover area less hole: area itself when the hole
// misses it, else those of the bands above and below the hole across the whole area and
// the parts left and right of it that are not empty. Returns how many were written.
int32_t RectsAround(const RECT& area, const RECT& hole, RECT pieces[4]);
