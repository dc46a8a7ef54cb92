// The block and geometry of an effect layer: a picture inside a transparent blur margin
// (render/RenderBuffers.h), as the face builders and the blurs lay it out.
#pragma once

#include <cstdint>

#include "render/RenderBuffers.h"

// Sizes layer for a width x height picture inside a margin on every side and commits its
// block (kept while large enough); Bits is 32-byte aligned. With withPlane, an 8-bit plane
// of Stride x Rows bytes (one byte a buffer pixel, rows Stride bytes apart) follows the
// pixels at the next 32-byte boundary as Plane2. The contents are left to the caller.
// A buffer, margin included, beyond the picture bound (base/PictureBounds.h) is refused
// with E_OUTOFMEMORY, as is a block that cannot be had; the record then holds no pixels
// (Bits and Plane2 null, Requested 0).
HRESULT ReserveLayer(LayerBuffer* layer, int32_t width, int32_t height, int32_t margin,
                     bool withPlane = false);

// The first picture pixel of a layer with that margin.
inline BYTE* LayerPicture(const LayerBuffer& layer, int32_t margin) {
    return layer.Bits + (static_cast<ptrdiff_t>(margin) * layer.Stride + margin) * 4;
}

// Clears the whole buffer of a layer: margin and picture.
void ClearLayer(const LayerBuffer& layer);

// Clears only the margin of a layer, for a builder that writes every picture pixel.
void ClearLayerMargin(const LayerBuffer& layer, int32_t margin);

// The blur margin in pixels of an effect radius given in 320 x 240 units.
int32_t EffectPixels(int32_t radius, float scaleX, float scaleY);
