// Argument checks of the motion blur, then its kernels. The destination's size is the one
// the bounds give, asked again here, so a draw can never write beyond what was allocated.
#include "siblings/velmora/CVelmora.h"
#include "siblings/velmora/MotionBlur.h"

namespace {

bool IsImage(const VelmoraImage* image) {
    return image && image->BytesPerPixel == velmora::kBytesPerPixel &&
           velmora::IsValidArea(image->Pixels, image->Width, image->Height, image->Pitch);
}

}  // namespace

HRESULT CVelmora::GetMotionBlurBounds(const VelmoraImage* src, VelmoraImage* dst,
                                      const VelmoraMotionVector* vector, int32_t* offsetX,
                                      int32_t* offsetY) noexcept {
    if (!dst) return E_INVALIDARG;
    // A refused blur leaves nothing for the caller to allocate.
    dst->Width = dst->Height = 0;
    if (!IsImage(src) || !vector || !offsetX || !offsetY) return E_INVALIDARG;
    velmora::MotionPlan plan{};
    const HRESULT hr = velmora::PlanMotionBlur(src->Width, src->Height, *vector, &plan);
    if (FAILED(hr)) return hr;
    dst->Width = plan.width;
    dst->Height = plan.height;
    *offsetX = plan.offsetX;
    *offsetY = plan.offsetY;
    return S_OK;
}

HRESULT CVelmora::DrawMotionBlur(const VelmoraImage* src, VelmoraImage* dst,
                                 const VelmoraMotionVector* vector) noexcept {
    if (!IsImage(src) || !IsImage(dst) || !vector) return E_INVALIDARG;
    velmora::MotionPlan plan{};
    const HRESULT hr = velmora::PlanMotionBlur(src->Width, src->Height, *vector, &plan);
    if (FAILED(hr)) return hr;
    if (dst->Width != plan.width || dst->Height != plan.height) return E_INVALIDARG;
    const velmora::ConstPixelArea from{src->Pixels, src->Width, src->Height, src->Pitch};
    const velmora::PixelArea to{dst->Pixels, dst->Width, dst->Height, dst->Pitch};
    if (velmora::AreasOverlap({to.pixels, to.width, to.height, to.pitch}, from))
        return E_INVALIDARG;
    return velmora::DrawMotionBlur(to, from, *vector, plan, level_);
}
