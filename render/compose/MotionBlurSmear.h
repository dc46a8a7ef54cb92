// The motion-blur layer: the combined layer smeared by the image module along the movement
// of the picture over the last frame interval. The module blurs square pixels, so on an
// output whose pixels are not square the combined layer is first stretched to square pixels
// and the smeared picture brought back to the output's afterwards; the movement it is given
// is stretched with it.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "Velmora.h"
#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"

struct MotionBlurLook {
    MotionBlurVectorRecord vector;  // the movement in output pixels
    float pixelAspect;              // the output's pixel width over its height, above 0
    int32_t outputQuality;          // 0 and 1 resample by area averaging, the others sharper
};

// Fills *layer with the smear of combined: its pixels, its size and its Rect, which is the
// combined layer's moved to where the smear starts; the block of the smear *layer held is
// kept while large enough. On any failure (the module's, a size beyond the picture bound, a
// block that cannot be had) the failure is returned, *layer is empty and no block is held.
HRESULT BuildSmearedLayer(HeapCompositeBuffer* layer, const CompositeBuffer& combined,
                          const MotionBlurLook& look, Velmora& library);
