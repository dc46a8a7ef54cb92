// The reveal picture of a reveal source. Such a source's pixels are not colours but reveal
// times: a pixel's 24-bit value v (bytes 0, 1, 2, little-endian) says it appears once the
// render time t reaches v / 2^24. At t the picture holds the paint wherever 1 <= v <=
// trunc(t x 2^24) and is transparent elsewhere; v 0 is never revealed. The face builder fits
// this picture in place of the source.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "base/RenderBuffers.h"

// The threshold trunc(t x 2^24) in single precision; NaN gives 0, nothing revealed.
int32_t RevealThreshold(float t);

// Writes mask (its block kept while large enough) at source's size: `paint` (an opaque pixel
// of the frame's layout) where revealed at t, 0 elsewhere, the ring 0 so that a fit reading
// past the edge meets transparency. A source without pixels leaves mask 0 x 0. E_OUTOFMEMORY
// (no pixels) when the block cannot be had.
HRESULT BuildRevealMask(PaddedBuffer* mask, const PaddedBuffer& source, float t, uint32_t paint);
