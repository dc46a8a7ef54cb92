// The engine's reveal picture, painted in the face's blending colour in the frame's layout:
// the reveal source itself is never converted to AYUV, since its bytes are times.
#include "engine/CPicture.h"
#include "render/compose/RevealMask.h"
#include "render/layers/LayerColour.h"

HRESULT CPicture::BuildRevealMask(float t, ::RenderState* state, const PaddedBuffer* source) {
    if (!state || !source) return E_POINTER;
    if (!Velmora) return E_FAIL;
    return ::BuildRevealMask(&state->RevealMask, *source, t,
                             OpaquePixelOf(*Velmora, Output, Face.BlendingColor));
}
