// The shadow layer: the shape of the face or border layer (their alpha, before any blur)
// in one colour or a two-colour gradient, with a transparent blur margin around it. It is
// built where its source layer lies; the shadow's offset is applied where it is drawn.
#pragma once

#include <cstdint>

#include "render/Gradient.h"
#include "render/LayerPresence.h"
#include "render/RenderBuffers.h"

struct ShadowLook {
    ShadowSource source;        // Border or Face
    bool faceInsideBorder;      // with a border source: the face's alpha added inside the border
    int32_t borderWidth;        // where the face sits inside the border layer
    int32_t margin;             // the blur margin, 0 or more
    uint32_t colour1, colour2;  // in the layer's pixel layout (Gradient.h)
    int32_t gradType;
};

// Sizes and commits shadow (kept while large enough), fills its alpha plane from the source
// layers and its pixels from the plane and the colours, and sets its Rect to the source
// layer's. E_OUTOFMEMORY (Requested 0) when the block cannot be had.
HRESULT BuildShadowLayer(LayerBuffer* shadow, const LayerBuffer& face, const LayerBuffer& border,
                         const ShadowLook& look);
