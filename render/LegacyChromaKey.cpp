// The keyer of pictures made before key statistics. Until it is in, it checks its
// arguments and keys nothing.
#include "engine/CPicture.h"

HRESULT CPicture::ApplyLegacyChromaKey(BYTE* bits, int32_t width, int32_t height, int32_t, COLORREF,
                                       int32_t tolerance) {
    if (!bits || width < 1 || height < 1 || tolerance < 0) return E_INVALIDARG;
    return S_OK;
}
