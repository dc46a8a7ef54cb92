/*
 * Lays out an effect layer as one block: four-byte pixels for picture and margin, then optionally
 * a byte plane. ReserveLayer records the stride and row count that both clears rely on, so it must
 * succeed before either runs. ClearLayerMargin also needs the margin the layer was reserved with.
 */
#include "render/LayerGeometry.h"

#include <algorithm>
#include <cstring>

#include "base/Numeric.h"
#include "base/PictureBounds.h"
#include "render/LayerBlock.h"

namespace {

// A buffer of no pixels (an empty picture without a margin) holds nothing to overflow;
// any other must be a picture the render road accepts, so every byte count below stays
// far inside 32 bits.
bool IsAcceptedLayerSize(int64_t stride, int64_t rows) {
    return (stride == 0 && rows == 0) || IsAcceptedPictureSize(stride, rows);
}

}  // namespace

HRESULT ReserveLayer(LayerBuffer* layer, int32_t width, int32_t height, int32_t margin,
                     bool withPlane) {
    // Widened before the arithmetic, so extreme sizes cannot overflow ahead of the bound check.
    const int64_t stride = int64_t{width} + 2 * int64_t{margin};
    const int64_t rows = int64_t{height} + 2 * int64_t{margin};
    const auto refuse = [layer](HRESULT hr) {
        layer->Bits = layer->Plane2 = nullptr;
        layer->Requested = 0;
        return hr;
    };
    if (width < 0 || height < 0 || margin < 0 || !IsAcceptedLayerSize(stride, rows))
        return refuse(E_OUTOFMEMORY);
    const auto pixels = static_cast<uint64_t>(stride * rows);
    const uint64_t pixelBytes = pixels * 4;
    // Each 32 covers the bytes an alignment step may skip, at most 31. A 100 x 50 picture with
    // margin 10 has 120 x 70 = 8400 pixels: 33600 + 32 bytes, plus 8400 + 32 with the plane.
    const uint64_t bytes = pixelBytes + 32 + (withPlane ? pixels + 32 : 0);
    const HRESULT hr = ReserveBlock(layer, bytes);
    if (FAILED(hr)) return refuse(hr);
    layer->Bits = AlignedStart(layer->Base);
    layer->Plane2 = withPlane ? platform::AlignUp(layer->Bits + pixelBytes, 32) : nullptr;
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

void ClearLayerMargin(const LayerBuffer& layer, int32_t margin) {
    if (margin <= 0) return;
    const size_t pitch = static_cast<size_t>(layer.Stride) * 4;
    const size_t side = static_cast<size_t>(margin) * 4;
    std::memset(layer.Bits, 0, pitch * static_cast<size_t>(margin));
    // With margin 10 and 70 rows, rows 10 to 59 lose only their two sides.
    for (int32_t y = margin; y < layer.Rows - margin; ++y) {
        BYTE* row = layer.Bits + pitch * static_cast<size_t>(y);
        std::memset(row, 0, side);
        std::memset(row + pitch - side, 0, side);
    }
    std::memset(layer.Bits + pitch * static_cast<size_t>(layer.Rows - margin), 0,
                pitch * static_cast<size_t>(margin));
}

int32_t EffectPixels(int32_t radius, float scaleX, float scaleY) {
    // Radius 5 at scales 2 and 1.5 gives 7.5, cut to 7; a negative radius gives 0.
    return std::max(0, SaturatingTruncate(static_cast<double>(radius * std::min(scaleX, scaleY))));
}
