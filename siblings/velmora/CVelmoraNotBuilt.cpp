// Operations of the interface whose kernels are not written yet. They refuse every call,
// so a caller that needs one sees a clear failure rather than an untouched buffer taken
// for a result.
#include "siblings/velmora/CVelmora.h"

HRESULT CVelmora::GetMotionBlurBounds(const VelmoraImage*, VelmoraImage*,
                                      const VelmoraMotionVector*, int32_t*, int32_t*) noexcept {
    return E_NOTIMPL;
}

HRESULT CVelmora::DrawMotionBlur(const VelmoraImage*, VelmoraImage*,
                                 const VelmoraMotionVector*) noexcept {
    return E_NOTIMPL;
}

HRESULT CVelmora::ApplyChromaKey(VelmoraImage*, const VelmoraChromaKey*, uint32_t) noexcept {
    return E_NOTIMPL;
}

HRESULT CVelmora::RefineKeyedAlpha(BYTE*, int32_t, int32_t, int32_t, float) noexcept {
    return E_NOTIMPL;
}
