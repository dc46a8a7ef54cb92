// The largest size, in output pixels, that the picture takes over its keys: the size of the
// one key that was larger than every key before it in width or height (a pair from one key,
// never the widest width with another key's height), from the whole-motion keys or else the
// size track, or the current position without either.
#include "base/Numeric.h"
#include "engine/CPicture.h"

namespace {

template <typename Keys>
void KeepLargestKeyedSize(const Keys& keys, float* width, float* height) {
    for (const auto& [time, key] : keys) {
        if (key.Value.Width > *width || key.Value.Height > *height) {
            *width = key.Value.Width;
            *height = key.Value.Height;
        }
    }
}

// A side of exactly 0 still takes one pixel.
float AtLeastOnePixel(float side) { return side == 0.0f ? 1.0f : side; }

}  // namespace

HRESULT CPicture::GetMaxPictureSize(SIZE* out) {
    if (!out) return E_POINTER;
    float width = 0.0f, height = 0.0f;
    if (!MotionKeys.Keys.empty()) {
        KeepLargestKeyedSize(MotionKeys.Keys, &width, &height);
    } else if (!SizeTrack.Keys.empty()) {
        KeepLargestKeyedSize(SizeTrack.Keys, &width, &height);
    } else {
        MetaPosition position{};
        const HRESULT hr = GetPosition(&position);
        if (FAILED(hr)) return hr;
        width = position.Width;
        height = position.Height;
    }
    out->cx = SaturatingTruncate(AtLeastOnePixel(static_cast<float>(Output.Width) * width));
    out->cy = SaturatingTruncate(AtLeastOnePixel(static_cast<float>(Output.Height) * height));
    return S_OK;
}
