// The border layer: a band around (or inside) the face layer's picture in one, two or four
// colours, with a transparent blur margin around it. The band's coverage is drawn first into
// an 8-bit plane (Plane2, one byte a buffer pixel, rows Stride bytes apart): types 0 to 2 as
// round outlines of the face's alpha through the module's border cache, type 3 as four
// straight bands; the colours then take the plane's value as their alpha.
//
// The layer is the face picture grown by the border width b on every side, so the face
// sits at (b, b) inside the border picture, and both are blended centred on the placement.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "Velmora.h"
#include "base/RenderBuffers.h"
#include "render/layers/BorderOutline.h"

struct BorderLayerResult {
    // S_OK; S_FALSE when the outline could not be drawn or the type is unknown (the layer
    // is then transparent); E_OUTOFMEMORY when the layer is beyond the picture bound or its
    // block cannot be had.
    HRESULT result;
    int32_t widthPixels;  // b, where the face lies inside the border picture
    int32_t blurPixels;   // the border layer's blur margin
};

// Builds border from the record around face, the face's picture FaceInset pixels inside it.
// A border that is off or has no size leaves an empty layer (no pixels drawn, Width,
// Height, FaceInset and Rect 0) and gives width and margin 0. Type 0's band lies inside the
// picture and is cut out of the face's alpha, so the border must be built after the face
// and before anything reads the face's alpha. The block is kept while large enough. The
// band's rows are drawn by `threads`, with the same bytes whatever their number.
BorderLayerResult BuildBorderLayer(LayerBuffer* border, LayerBuffer* face, const MetaBorder& record,
                                   const MetaOutput& output, float scaleX, float scaleY,
                                   Velmora& library, BorderOutlines& outlines,
                                   const OutlineThreads& threads = {});
