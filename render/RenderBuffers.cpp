/*
 * Creates the starting render state and later empties its buffer records, which frees their
 * blocks.
 */
#include "render/RenderBuffers.h"

RenderState InitialRenderState() {
    RenderState state{};
    state.Dirty = AllLayerBits;
    return state;
}

void ReleaseRenderStateBuffers(RenderState* state) {
    state->RevealMask = {};
    // Clears the record's Valid too, whereas MaskBufferValid and Dirty keep their values.
    state->ScaledSource = {};
    state->FaceLayer = {};
    state->BorderLayer = {};
    state->ShadowLayer = {};
    state->CombinedLayer = {};
    state->MotionBlurLayer = {};
    state->MaskBuffer = {};
}
