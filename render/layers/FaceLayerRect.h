// The face layer of a rectangular placement: the source (or the reveal picture) fitted to
// the placement's size in state->ScaledSource, hidden by the fitted mask, then copied, or
// turned by the placement's angle, into state->FaceLayer inside the face-blur margin, then
// keyed. The layer keeps its margin; nothing else is handed on.
#pragma once

#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"
#include "motion/Placement.h"
#include "render/layers/EffectSnapshot.h"

// Builds state->FaceLayer (Rect the picture, Margin the face blur's) from source, the
// region of it to draw and the evaluated placement. A placement with no whole pixel gives
// a committed, transparent layer with an empty Rect. E_FAIL for a fitted size beyond the
// picture bound; E_OUTOFMEMORY when a block cannot be had; the resampler's, the turn's
// (the layer then cleared) or the keyer's failure.
HRESULT BuildFaceLayerRect(RenderState* state, const EffectSnapshot& effects,
                           const PaddedBuffer& source, const SourceRegionState& region,
                           const Placement& placement);
