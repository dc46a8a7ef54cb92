// Fitting the loaded mask to the placement: the mask image is scaled into an 8-bit plane of
// the placement's size (rows packed, Stride = Width) by the stretch mode, on the part of the
// layer the stretch factors give, inset by the blur margin so that the blur can soften the
// edge, then blurred. Everything the mask does not reach is 0, so it hides the picture there.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "Velmora.h"
#include "base/MaskSpan.h"
#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"

struct MaskFit {
    int32_t stretchMode;   // 0 as the mask is, 1 and 3 fit inside, 2 fill, else no mask at all
    float x0, x1, y0, y1;  // fractions of the layer, as MaskSpanOf takes them
    int32_t blurPixels;    // the inset and the blur radius
    float pixelAspect;     // the output's pixel width over its height; not above 0 counts as 1
    bool fastResampler;    // the module's fastest resampler for every fit
    int32_t quality;       // the output quality: 3 asks for the best filter
};

// Fits mask into plane for a layer of rect's size, committing its block through ReserveBlock
// (kept while large enough). S_OK, or the resampler's or blur's own positive result;
// S_FALSE, plane untouched, for an empty rect; E_OUTOFMEMORY for a layer beyond the picture
// bound or a block that cannot be had; E_INVALIDARG for a mask without pixels or a fit whose
// origin lies beyond any picture; the resampler's or the blur's failure. A fit that leaves
// the mask no pixel of the layer (an inset of half the layer, a rectangle of less than a
// pixel) calls no resampler and leaves the plane 0.
HRESULT PrepareMaskBuffer(MaskPlane* plane, const RECT& rect, const MaskImageRecord& mask,
                          const MaskFit& fit, Velmora& library);
