/*
 * Commits and clears the buffers of effect layers and turns radii and positions into whole pixels.
 * Both clears write through Bits using the sizes ReserveLayer records, so they may run only after
 * it has succeeded.
 */
#include "render/layers/LayerGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/BufferSizes.h"
#include "base/Numeric.h"
#include "render/layers/LayerBlock.h"

HRESULT ReserveLayer(LayerBuffer* layer, int32_t width, int32_t height, int32_t margin,
                     bool withPlane) {
    // Width, Height and Margin keep their earlier values after a refusal, so the null Bits is what
    // marks the record as holding no pixels.
    const auto refuse = [layer](HRESULT hr) {
        layer->Bits = nullptr;
        layer->Requested = 0;
        return hr;
    };
    const LayerSize size = LayerSizeOf(width, height, margin, withPlane);
    if (!size.Accepted) return refuse(E_OUTOFMEMORY);
    const HRESULT hr = ReserveBlock(layer, static_cast<uint64_t>(size.BlockBytes));
    if (FAILED(hr)) return refuse(hr);
    layer->Bits = AlignedStart(layer->Base);
    layer->HasPlane = withPlane;
    layer->Width = width;
    layer->Height = height;
    layer->Margin = margin;
    return S_OK;
}

void ClearLayer(const LayerBuffer& layer) {
    std::memset(layer.Bits, 0,
                static_cast<size_t>(layer.RowBytes()) * static_cast<size_t>(layer.Rows()));
}

void ClearLayerMargin(const LayerBuffer& layer) {
    const int32_t margin = layer.Margin;
    if (margin <= 0) return;
    const size_t pitch = static_cast<size_t>(layer.RowBytes());
    const size_t side = static_cast<size_t>(margin) * 4;
    std::memset(layer.Bits, 0, pitch * static_cast<size_t>(margin));
    // Rows beside the picture lose only their two ends: a margin of 2 clears the first and last 8
    // bytes.
    for (int32_t y = margin; y < layer.Rows() - margin; ++y) {
        BYTE* row = layer.Bits + pitch * static_cast<size_t>(y);
        std::memset(row, 0, side);
        std::memset(row + pitch - side, 0, side);
    }
    std::memset(layer.Bits + pitch * static_cast<size_t>(layer.Rows() - margin), 0,
                pitch * static_cast<size_t>(margin));
}

int32_t EffectPixels(int32_t radius, float scaleX, float scaleY) {
    // The smaller scale decides: radius 4 at scales 2 and 1.5 gives 6. A negative product gives 0.
    return std::max(0, SaturatingTruncate(static_cast<double>(radius * std::min(scaleX, scaleY))));
}

int64_t WholePixel(float v, int32_t posType) {
    // -0.5 becomes -1 for posType 0 and 0 for the others.
    return posType == 0 ? SaturatingTruncate(std::floor(v)) : SaturatingTruncate(v);
}
