// Argument checks of the keyer and of the edge refinement, then their kernels.
#include <cmath>

#include "siblings/velmora/CVelmora.h"
#include "siblings/velmora/ChromaKey.h"
#include "siblings/velmora/RefineAlpha.h"

// Both operations work on the caller's pixels in place, and arguments refused here leave them as
// they were. The key record becomes a KeyModel once, before the first row is touched.
HRESULT CVelmora::ApplyChromaKey(VelmoraImage* image, const VelmoraChromaKey* key,
                                 uint32_t format) noexcept {
    if (!image || !key || (format != kVelmoraBgra && format != kVelmoraAyuv) ||
        image->BytesPerPixel != velmora::kBytesPerPixel ||
        !velmora::IsValidArea(image->Pixels, image->Width, image->Height, image->Pitch))
        return E_INVALIDARG;
    velmora::KeyModel model{};
    // Fails only on an unknown algorithm; ranges of 0 or less and non-finite hue or sharpness
    // still give a usable model.
    if (!velmora::MakeKeyModel(*key, format == kVelmoraAyuv, &model)) return E_INVALIDARG;
    velmora::ApplyChromaKey({image->Pixels, image->Width, image->Height, image->Pitch}, model,
                            level_);
    return S_OK;
}

HRESULT CVelmora::RefineKeyedAlpha(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                                   float strength) noexcept {
    if (!velmora::IsValidArea(pixels, w, h, pitch) || !std::isfinite(strength)) return E_INVALIDARG;
    return velmora::RefineAlpha({pixels, w, h, pitch}, strength);
}
