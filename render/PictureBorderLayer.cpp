// The engine's border step: the border layer built from the engine's records and scales,
// its width and margin kept where the shadow and the layer blur read them.
#include "engine/CPicture.h"
#include "render/BorderLayer.h"

HRESULT CPicture::BuildBorderLayer(::RenderState* state) {
    if (!state) return E_POINTER;
    if (!Velmora) return E_FAIL;
    const BorderLayerResult built =
        ::BuildBorderLayer(&state->BorderLayer, &state->FaceLayer, Border, Output, ScaleX, ScaleY,
                           *Velmora, GlobalBorder);
    BorderWidthPixels = built.widthPixels;
    BorderBlurPixels = built.blurPixels;
    return built.result;
}
