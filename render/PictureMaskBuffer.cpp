// The engine's mask fit: the loaded mask fitted to the placement by the shape record's
// stretch settings and the blur margin the face builder set.
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "render/MaskBuffer.h"

HRESULT CPicture::PrepareMaskBuffer(::RenderState* state, const RECT* rect) {
    if (!state || !rect) return E_POINTER;
    if (!Velmora) return E_FAIL;
    const MetaShape& shape = ChromaKeyAndMask;
    float aspect = 1.0f;
    PixelAspectOf(Output, &aspect);
    const MaskFit fit{shape.MaskStretchMode,
                      shape.MaskStretchFactorX0,
                      shape.MaskStretchFactorX1,
                      shape.MaskStretchFactorY0,
                      shape.MaskStretchFactorY1,
                      MaskBlurPixels,
                      aspect,
                      FastResampler != 0,
                      Output.OutputQuality};
    const HRESULT hr = ::PrepareMaskBuffer(&state->MaskBuffer, *rect, MaskImage, fit, *Velmora);
    if (SUCCEEDED(hr) && hr != S_FALSE) state->MaskBufferValid = 1;
    return hr;
}
