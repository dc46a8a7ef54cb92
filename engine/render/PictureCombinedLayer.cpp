// The engine's combined layer: its effect records read once into the builder's look.
#include "base/Numeric.h"
#include "engine/CPicture.h"
#include "render/compose/BlendVariant.h"
#include "render/compose/CombinedLayer.h"
#include "render/layers/LayerColour.h"
#include "render/layers/LayerPresence.h"

HRESULT CPicture::BuildCombinedLayer(::RenderState* state) {
    if (!state) return E_POINTER;
    if (!Velmora) return E_FAIL;
    // Layer 3 and the reflection are blended without a tint, so the face's is laid in here.
    const uint32_t tint =
        Face.EnableBlendingColor ? OpaquePixelOf(*Velmora, Output, Face.BlendingColor) : 0;
    const CombinedLook look{Face.Enable != 0,
                            BorderPresent(Border),
                            ShadowPresent(Shadow, Border),
                            Face.Alpha,
                            Border.Alpha,
                            Shadow.Alpha,
                            SaturatingTruncate(Shadow.OffsetX * ScaleX),
                            SaturatingTruncate(Shadow.OffsetY * ScaleY),
                            tint,
                            TintLayout(Output)};
    return ::BuildCombinedLayer(&state->CombinedLayer, state->FaceLayer, state->BorderLayer,
                                state->ShadowLayer, look, *Velmora);
}
