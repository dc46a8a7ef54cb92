// The layers around a finished face: the border from the face's alpha, the shadow from the
// face's or the border's, then each layer's blur by the margin it was built with, each blur
// shared in bands among the snapshot's threads.
#pragma once

#include "base/RenderBuffers.h"
#include "render/layers/EffectSnapshot.h"
#include "render/layers/ShadowLayer.h"

// Builds state's border and shadow layers around its face layer, blurs the three and notes
// the face's opaque interior where a shadow lies beneath it; S_OK clears state->Dirty.
// E_FAIL without the image module or the outlines; the border builder's failure;
// E_OUTOFMEMORY when the shadow cannot be committed; a blur's failure.
HRESULT BuildLayersAroundFace(RenderState* state, const EffectSnapshot& effects);

// Blurs each layer of state by its margin; shadow is the look the shadow layer was built
// with, null when there is none.
HRESULT BlurEffectLayers(RenderState* state, const EffectSnapshot& effects,
                         const ShadowLook* shadow);
