#include "render/LayerGeometry.h"

#include <algorithm>
#include <cstring>

#include "base/Numeric.h"
#include "render/LayerBlock.h"

HRESULT ReserveLayer(LayerBuffer* layer, int32_t width, int32_t height, int32_t margin) {
    const int64_t stride = int64_t{width} + 2 * int64_t{margin};
    const int64_t rows = int64_t{height} + 2 * int64_t{margin};
    constexpr int64_t kLimit = INT32_MAX;
    if (stride > kLimit / 4 || rows > kLimit) {
        layer->Requested = 0;
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = ReserveBlock(layer, static_cast<uint64_t>(rows * stride * 4) + 32);
    if (FAILED(hr)) {
        layer->Bits = nullptr;
        return hr;
    }
    layer->Bits = AlignedStart(layer->Base);
    layer->Width = width;
    layer->Height = height;
    layer->Stride = static_cast<int32_t>(stride);
    layer->Rows = static_cast<int32_t>(rows);
    return S_OK;
}

void ClearLayer(const LayerBuffer& layer) {
    std::memset(layer.Bits, 0,
                static_cast<size_t>(layer.Stride) * 4 * static_cast<size_t>(layer.Rows));
}

int32_t EffectPixels(int32_t radius, float scaleX, float scaleY) {
    return std::max(0, SaturatingTruncate(static_cast<double>(radius * std::min(scaleX, scaleY))));
}
