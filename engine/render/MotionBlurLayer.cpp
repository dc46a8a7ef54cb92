// The engine's motion-blur layer: the combined layer, built first when it is missing, smeared
// along the engine's last motion vector by the builder of render/compose/MotionBlurSmear.h.
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "render/compose/MotionBlurSmear.h"

HRESULT CPicture::BuildMotionBlurLayer(::RenderState* state) {
    state->MotionBlurLayer = {};
    if (!state->CombinedLayer.Bits) {
        const HRESULT hr = BuildCombinedLayer(state);
        if (FAILED(hr)) return hr;
    }
    if (!Velmora) return E_FAIL;
    float aspect = 1.0f;
    PixelAspectOf(Output, &aspect);
    const MotionBlurLook look{MotionBlurVector, aspect, Output.OutputQuality};
    return BuildSmearedLayer(&state->MotionBlurLayer, state->CombinedLayer, look, *Velmora);
}
