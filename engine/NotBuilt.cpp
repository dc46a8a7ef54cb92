// Operations whose subsystems are not built yet. Each answers E_NOTIMPL (or the neutral
// value of its result type) and changes nothing; an operation leaves this file when it
// is built.
#include <cstddef>

#include "engine/CPicture.h"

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
int32_t CPicture::MeasureChromaKeyTime(int32_t) { return 0; }
HRESULT CPicture::RenderInstanceFrame(const BYTE*, BYTE*, float, int32_t) { return E_NOTIMPL; }
float CPicture::GetMemoryUsage(IXMLDOMNode*, uint32_t) { return 0.0f; }
int32_t CPicture::GetHueOfColor(COLORREF) { return -1; }
HRESULT CPicture::GetMaxPictureSize(SIZE*) { return E_NOTIMPL; }
HRESULT CPicture::LoadMaskFile(const WCHAR*) { return E_NOTIMPL; }
HRESULT CPicture::BuildCombinedLayer(::RenderState*) { return E_NOTIMPL; }
