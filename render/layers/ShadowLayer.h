// The shadow layer: the shape of the face or border layer (their alpha, before any blur)
// in one colour or a two-colour gradient, with a transparent blur margin around it. It is
// built where its source layer lies; the shadow's offset is applied where it is drawn.
//
// Its alpha is first gathered in an 8-bit plane of the whole buffer (Plane2, one byte a
// buffer pixel, rows Stride bytes apart, the margin 0). Where the frame cannot tell the
// difference, the blur runs on that plane alone and the pixels are written from the blurred
// plane afterwards; otherwise the pixels are written at once and blurred on four channels.
#pragma once

#include <cstdint>

#include "base/RenderBuffers.h"
#include "render/layers/Gradient.h"
#include "render/layers/LayerPresence.h"

struct ShadowLook {
    ShadowSource source;        // Border or Face
    bool faceInsideBorder;      // with a border source: the face's alpha added inside the border
    int32_t borderWidth;        // where the face sits inside the border layer
    int32_t margin;             // the blur margin, 0 or more
    uint32_t colour1, colour2;  // in the layer's pixel layout (Gradient.h)
    int32_t gradType;
    // The blur runs on the alpha plane and PaintShadowFromPlane writes the pixels after it;
    // only where ShadowBlursAsPlane allows it.
    bool blurOnPlane;
};

// Whether blurring the alpha plane by the margin with `boxPasses` box passes a way, then
// writing the pixels from it, puts the same bytes on the frame as blurring the pixels
// with the same passes (the reasons are in ShadowLayer.cpp).
bool ShadowBlursAsPlane(const ShadowLook& look, int32_t boxPasses);

// Sizes and commits shadow (kept while large enough) through ReserveLayer, fills its alpha
// plane from the source layers and, unless look.blurOnPlane, its pixels from the plane and
// the colours, and sets its Rect to the source layer's. E_OUTOFMEMORY (Requested 0, no
// pixels) when the buffer is beyond the picture bound or the block cannot be had.
HRESULT BuildShadowLayer(LayerBuffer* shadow, const LayerBuffer& face, const LayerBuffer& border,
                         const ShadowLook& look);

// Writes every pixel of the shadow's buffer from its alpha plane: the solid colour with
// the plane's alpha where that is not 0, transparent black where it is.
void PaintShadowFromPlane(const LayerBuffer& shadow, uint32_t colour);
