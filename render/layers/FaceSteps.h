// The steps a face builder takes before it lays the picture into its layer, and the key
// after: fitting the source (or the reveal picture) to the placement's size, hiding it by
// the mask, ringing its edges for the filter taps of a turn or a warp, and keying the
// finished picture area. Each reads the effect snapshot and writes only the buffers it is
// handed, so the rectangular and the free-form builders share them.
#pragma once

#include <cstdint>

#include "base/PixelView.h"
#include "base/RenderBuffers.h"
#include "motion/Placement.h"
#include "render/layers/EffectSnapshot.h"

// The fitted picture's size: whole pixels w x h, and the exact size tw x th it stands for.
struct FittedSize {
    int32_t w, h;
    float tw, th;
};

// The resampling and turning quality of an output: its own when known, else the default.
uint32_t FaceQualityOf(const MetaOutput& output);

// The exact size of a picture drawn at fractional positions, else the placement's whole
// pixels.
FittedSize FittedSizeOf(const EffectSnapshot& effects, const Placement& placement);

// Commits fitted for size (kept while large enough), clears the bytes that size uses and
// fills the picture from source by the region, or for a reveal picture (the source's
// subtype 1) from revealPicture, whose outer pixels then fade to transparent; a reveal
// picture missing or of another size than the source leaves the picture transparent.
// E_FAIL (Requested 0) for a size beyond the picture bound; E_OUTOFMEMORY when the block
// cannot be had; the resampler's failure for the source.
HRESULT FitFacePicture(PaddedBuffer* fitted, const EffectSnapshot& effects,
                       const PaddedBuffer& source, const PaddedBuffer& revealPicture,
                       const SourceRegionState& region, const FittedSize& size);

// The loaded mask fitted to the placement, once per geometry, into state->MaskBuffer
// (MaskBufferValid set when it fits). An empty view without a mask file and a loaded mask,
// or when the mask cannot be fitted: the picture is then drawn unmasked.
PlaneView FitFaceMask(RenderState* state, const EffectSnapshot& effects,
                      const Placement& placement);

// Hides the fitted picture by FitFaceMask's mask.
void MaskFacePicture(RenderState* state, const EffectSnapshot& effects, const Placement& placement,
                     const PixelView& fitted);

// Repeats the picture's edge pixels into its padding ring, so that a filter reading past
// the edge finds the nearest picture pixel.
void RingFacePicture(const EffectSnapshot& effects, const PaddedBuffer& fitted);

// Keys the face layer's picture area when the shape keys it and the source lets the key
// reach it; S_OK when there is nothing to key.
HRESULT KeyFacePicture(const EffectSnapshot& effects, const PixelView& area);
