/*
 * Turns the alpha of the face or border layer into a coloured silhouette. The alpha is gathered in
 * an 8-bit plane of the picture's size, optionally with the face added inside the border, then
 * copied into the 32-bit pixels before the colour is painted. Pixels and plane share one block.
 * The source layers must be built first, since their sizes and margins are read here.
 */
#include "render/ShadowLayer.h"

#include <algorithm>
#include <cstring>

#include "platform/VirtualMemory.h"
#include "render/LayerBlock.h"

namespace {

// Picture pixel (x, y) of a layer.
const BYTE* LayerPixel(const LayerBuffer& layer, int32_t x, int32_t y, int32_t margin) {
    return layer.Bits + ((static_cast<ptrdiff_t>(margin) + y) * layer.Stride + margin + x) * 4;
}

// Stride counts pixels and includes both margins: 110 against a width of 100 gives 5.
int32_t MarginOf(const LayerBuffer& layer) { return (layer.Stride - layer.Width) / 2; }

// plane(x, y) = alpha of picture pixel (x + dx, y + dy) of layer, added with saturation,
// for the pixels inside both.
void AddAlpha(BYTE* plane, int32_t width, int32_t height, const LayerBuffer& layer, int32_t dx,
              int32_t dy) {
    if (!layer.Bits) return;
    const int32_t margin = MarginOf(layer);
    // Clipping to the overlap keeps reads and writes in bounds: a 94-wide layer at dx 3 on a
    // 100-wide plane covers columns 3 to 96.
    const int32_t x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int32_t x1 = std::min(width, layer.Width + dx), y1 = std::min(height, layer.Height + dy);
    for (int32_t y = y0; y < y1; ++y) {
        BYTE* row = plane + static_cast<ptrdiff_t>(y) * width;
        for (int32_t x = x0; x < x1; ++x) {
            const int32_t sum = row[x] + LayerPixel(layer, x - dx, y - dy, margin)[3];
            row[x] = static_cast<BYTE>(std::min(sum, 255));
        }
    }
}

}  // namespace

HRESULT BuildShadowLayer(LayerBuffer* shadow, const LayerBuffer& face, const LayerBuffer& border,
                         const ShadowLook& look) {
    const LayerBuffer& from = look.source == ShadowSource::Border ? border : face;
    const int32_t w = std::max(0, from.Width), h = std::max(0, from.Height);
    const int64_t m = look.margin;
    const int64_t stride = w + 2 * m, rows = h + 2 * m;
    const uint64_t pixelBytes = static_cast<uint64_t>(stride * rows * 4);
    // The extra 64 bytes cover two roundings up to 32, one for the pixels and one for the plane.
    const HRESULT hr = ReserveBlock(shadow, pixelBytes + static_cast<uint64_t>(w) * h + 64);
    if (FAILED(hr)) {
        shadow->Bits = shadow->Plane2 = nullptr;
        return hr;
    }
    shadow->Bits = AlignedStart(shadow->Base);
    shadow->Plane2 = platform::AlignUp(shadow->Bits + pixelBytes, 32);
    shadow->Width = w;
    shadow->Height = h;
    shadow->Stride = static_cast<int32_t>(stride);
    shadow->Rows = static_cast<int32_t>(rows);
    shadow->Rect = from.Rect;

    BYTE* plane = shadow->Plane2;
    // A kept block may hold an earlier plane, and AddAlpha only adds.
    std::memset(plane, 0, static_cast<size_t>(w) * h);
    AddAlpha(plane, w, h, from, 0, 0);
    if (look.source == ShadowSource::Border && look.faceInsideBorder)
        AddAlpha(plane, w, h, face, look.borderWidth, look.borderWidth);

    // The margin is transparent; the picture area takes the plane's alpha, then its colour.
    std::memset(shadow->Bits, 0, pixelBytes);
    const ptrdiff_t pitch = stride * 4;
    // With margin 2 and width 10 the stride is 14, so the picture starts at byte (2 * 14 + 2) * 4
    // = 120.
    BYTE* first = shadow->Bits + (m * stride + m) * 4;
    for (int32_t y = 0; y < h; ++y) {
        BYTE* row = first + y * pitch;
        const BYTE* alpha = plane + static_cast<ptrdiff_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) row[x * 4 + 3] = alpha[x];
    }
    if (look.colour1 == look.colour2)
        PaintSolid(first, w, h, pitch, look.colour1);
    else
        PaintGradient(first, w, h, pitch,
                      GradientCornersOf(look.gradType, look.colour1, look.colour2));
    return S_OK;
}
