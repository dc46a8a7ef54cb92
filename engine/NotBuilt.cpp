// Every operation and render step whose subsystem is not built yet, in one place. Each
// answers E_NOTIMPL (or the neutral value of its result type) and changes nothing, so that
// a host or a calling step is told that nothing was done instead of taking an untouched
// buffer for a result. An operation leaves this file when it is built.
#include <cstddef>

#include "engine/CPicture.h"

// ---- Operations of the interface ----

HRESULT CPicture::GetPixelColor(const BYTE*, int32_t, int32_t, COLORREF*, int32_t, int32_t) {
    return E_NOTIMPL;
}
HRESULT CPicture::PickKeyColor(const BYTE*, int32_t, int32_t, int32_t, COLORREF*, int32_t,
                               int32_t) {
    return E_NOTIMPL;
}
HRESULT CPicture::DetectBackgroundColor(const BYTE*, int32_t, int32_t, int32_t, COLORREF*, double*,
                                        int32_t*) {
    return E_NOTIMPL;
}
HRESULT CPicture::RenderInstanceFrame(const BYTE*, BYTE*, float, int32_t) { return E_NOTIMPL; }
float CPicture::GetMemoryUsage(IXMLDOMNode*, uint32_t) { return 0.0f; }
int32_t CPicture::GetHueOfColor(COLORREF) { return -1; }
HRESULT CPicture::GetMaxPictureSize(SIZE*) { return E_NOTIMPL; }

// ---- Steps of the render road ----
// A frame that needs one of these fails with its E_NOTIMPL.

HRESULT CPicture::RenderInstanceView(const BYTE*, BYTE*, float, int32_t, uint32_t, uint32_t) {
    return E_NOTIMPL;
}
HRESULT CPicture::PrepareSourceBufferOnce(PictureView*) { return E_NOTIMPL; }
