// The block and geometry of an effect layer: a picture inside a transparent blur margin
// (base/RenderBuffers.h), as the face builders and the blurs lay it out.
#pragma once

#include <cstdint>

#include "base/RenderBuffers.h"

// Sizes layer for a width x height picture inside a margin on every side by LayerSizeOf
// (base/BufferSizes.h) and commits its block (kept while large enough); Bits is 32-byte
// aligned and the record keeps the margin. With withPlane, the 8-bit plane follows the
// pixels (LayerBuffer::Plane2). The contents are left to the caller. A buffer, margin
// included, beyond the picture bound is refused with E_OUTOFMEMORY, as is a block that
// cannot be had; the record then holds no pixels (Bits and Plane2 null, Requested 0).
HRESULT ReserveLayer(LayerBuffer* layer, int32_t width, int32_t height, int32_t margin,
                     bool withPlane = false);

// Clears the whole buffer of a layer: margin and picture.
void ClearLayer(const LayerBuffer& layer);

// Clears only the margin of a layer, for a builder that writes every picture pixel.
void ClearLayerMargin(const LayerBuffer& layer);

// The blur margin in pixels of an effect radius given in 320 x 240 units.
int32_t EffectPixels(int32_t radius, float scaleX, float scaleY);

// A layer's top-left corner on whole pixels, as a picture without keys is drawn: rounded
// down for the rectangle positions, toward zero for the others.
int64_t WholePixel(float v, int32_t posType);
