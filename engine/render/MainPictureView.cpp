// One eye's view of the main picture: the plain render, drawn shifted by the picture's
// stereoscopic disparity (added for eye 0, subtracted for eye 1). The stereoscopic module
// is loaded on the first view; without it no view is drawn.
#include "base/RecordValues.h"
#include "engine/CPicture.h"

HRESULT CPicture::RenderMainPictureView(BYTE* dst, float t, uint32_t eye, uint32_t half) {
    if (!LoadDorvix()) return E_INVALIDARG;
    // The two views of a side-by-side frame are cut from different halves of the source.
    if (MainView.Source.S3DSourceMode != StereoSourcePlain &&
        Output.StereoOutputMode == StereoOutputSideBySide)
        MainView.SourceBuffer.SourceFrameValid = 0;
    return DrawMainPicture(dst, t, half, &eye);
}
