// The horizontal shift of a stereoscopic view of the picture: the stereoscopic module's
// disparity for the picture's depth, in output pixels scaled to the frame's pixel aspect.
// The main render's views and the host's placement snapshot share it, so the host is told
// exactly the shift that is drawn. A flat output has no eyes and so no shift, and a query
// the module fails leaves the picture where the plain render puts it.
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"

HRESULT CPicture::GetStereoDisparity(int32_t enableDepth, float depth, float* disparity) {
    *disparity = 0.0f;
    if (Output.StereoOutputMode == StereoOutputPlain || enableDepth == 0) return S_OK;
    ::Dorvix* const stereo = LoadDorvix();
    if (!stereo) return E_INVALIDARG;
    float shift = 0.0f;
    if (FAILED(stereo->GetDisparity(depth, &shift))) return S_OK;
    // An output without an aspect keeps the derived one.
    float aspect = PixelAspect;
    PixelAspectOf(Output, &aspect);
    *disparity = shift * aspect;
    return S_OK;
}
