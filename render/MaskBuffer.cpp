// Fitting the loaded mask to the placement. Until the mask resampling is in, no mask is
// fitted: the buffer stays empty and the picture is drawn unmasked.
#include "engine/CPicture.h"

HRESULT CPicture::PrepareMaskBuffer(::RenderState*, const RECT* rect) {
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return S_FALSE;
    return S_OK;
}
