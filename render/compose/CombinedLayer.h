// The combined layer: the shadow, border and face layers flattened into one tightly packed
// picture over the union of their extents, each at its own opacity. The motion blur and
// the reflection read this one picture rather than the three layers, so it carries what the
// frame blend of the layers would add (the face tint) and leaves the picture's own opacity
// to the blend that draws it.
#pragma once

#include <cstdint>

#include "Velmora.h"
#include "base/RenderBuffers.h"

struct CombinedLook {
    // Which layers take part; a layer without pixels is left out whatever this says.
    bool face, border, shadow;
    uint8_t faceAlpha, borderAlpha, shadowAlpha;
    int32_t shadowOffsetX, shadowOffsetY;  // whole output pixels
    uint32_t faceTint;                     // as the frame blend takes it (LayerColour.h); 0 none
    uint32_t layout;                       // the pixels' layout (kVelmoraBgra or kVelmoraAyuv)
};

// Where each layer's whole buffer (margins included) lies, from the face buffer's top-left
// corner, and their union; a layer left out has an empty extent. Edges are 64-bit so that
// a shadow moved far off cannot overflow them.
struct CombinedExtents {
    struct Box {
        int64_t left, top, right, bottom;
        bool Empty() const { return right <= left || bottom <= top; }
    };
    Box face, border, shadow, all;
};

CombinedExtents CombinedExtentsOf(const LayerBuffer& face, const LayerBuffer& border,
                                  const LayerBuffer& shadow, const CombinedLook& look);

// Sizes combined to the union (its block kept while large enough), clears it to
// transparent black of the layout and blends the shadow, border and face into it in that
// order with the Source blend. Rect is the union on success and empty on failure.
// E_OUTOFMEMORY (no pixels, size 0) when the block cannot be had; otherwise the bitwise OR
// of the blends' results.
HRESULT BuildCombinedLayer(CompositeBuffer* combined, const LayerBuffer& face,
                           const LayerBuffer& border, const LayerBuffer& shadow,
                           const CombinedLook& look, Velmora& library);
