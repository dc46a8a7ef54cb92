#include "render/layers/ShadowLayer.h"

#include <algorithm>
#include <cstring>

#include "render/layers/LayerGeometry.h"

namespace {

// plane(x, y) = alpha of picture pixel (x + dx, y + dy) of layer, added with saturation,
// for the pixels inside both; plane rows are pitch bytes apart.
void AddAlpha(BYTE* plane, ptrdiff_t pitch, int32_t width, int32_t height, const LayerBuffer& layer,
              int32_t dx, int32_t dy) {
    if (!layer.Bits) return;
    const PixelView picture = layer.Picture();
    const int32_t x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int32_t x1 = std::min(width, layer.Width + dx), y1 = std::min(height, layer.Height + dy);
    for (int32_t y = y0; y < y1; ++y) {
        BYTE* row = plane + y * pitch;
        for (int32_t x = x0; x < x1; ++x) {
            const int32_t sum = row[x] + picture.At(x - dx, y - dy)[3];
            row[x] = static_cast<BYTE>(std::min(sum, 255));
        }
    }
}

// The colour's bytes as the layer holds them: byte 0 its high byte, byte 2 its low byte.
uint32_t ColourBytes(uint32_t colour) {
    return ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16);
}

// The radius of the first and largest of the three box passes a way that the image
// library splits a blur radius into (near-equal parts, the larger first).
int64_t FirstBoxRadius(int32_t radius, int32_t boxPasses) {
    return (int64_t{radius} + boxPasses - 1) / boxPasses;
}

}  // namespace

// The four-channel blur packs each pixel as colour x alpha and alpha x 255, sums the lanes
// through the box passes of one direction, then divides colour by alpha and rounds alpha
// back to a byte, before the other direction; a pixel whose alpha sum is 0 is left as it
// was. The plane blur takes the alpha lane alone through the same passes and roundings, so:
// - Alpha is the same wherever no pixel of alpha 1 or more sums to 0. Such alpha lies in
//   the picture area, a whole radius from the buffer's edges, so every pass window near it
//   is inside the buffer; when the first and largest box holds at most 509 pixels, a lane
//   of 255 gives at least 255 / 509 > 0.5 to each window around it, and each later pass
//   (no wider) keeps at least half its window at 1 or more, so the sum stays above 0.
// - A channel of 0 stays 0, and a channel of 255 sums exactly as alpha does, so it comes
//   back as 255: with such a solid colour every pixel of alpha above 0 keeps the colour.
//   Any other channel value is rounded apart from alpha, and a gradient painted before the
//   blur mixes its colours across the picture, which painting afterwards would not.
// - Pixels of alpha 0 may keep a colour on the four-channel road and are transparent
//   black on the plane road; every blend leaves its destination alone at alpha 0 and the
//   sub-pixel samples weigh colour by alpha, so the frame cannot tell them apart.
// The two-pass blur of the fast qualities has no plane form, so it keeps its own road.
bool ShadowBlursAsPlane(const ShadowLook& look, int32_t boxPasses) {
    constexpr int32_t kLargestExactBox = 254;  // 2 x 254 + 1 = 509 pixels
    const auto isFullOrEmpty = [](uint32_t channel) { return channel == 0 || channel == 0xFF; };
    return boxPasses == 3 && look.margin > 0 &&
           FirstBoxRadius(look.margin, boxPasses) <= kLargestExactBox &&
           look.colour1 == look.colour2 && isFullOrEmpty(look.colour1 & 0xFF) &&
           isFullOrEmpty((look.colour1 >> 8) & 0xFF) && isFullOrEmpty((look.colour1 >> 16) & 0xFF);
}

HRESULT BuildShadowLayer(LayerBuffer* shadow, const LayerBuffer& face, const LayerBuffer& border,
                         const ShadowLook& look) {
    const LayerBuffer& from = look.source == ShadowSource::Border ? border : face;
    const int32_t w = std::max(0, from.Width), h = std::max(0, from.Height);
    const int32_t m = look.margin;
    const HRESULT hr = ReserveLayer(shadow, w, h, m, true);
    if (FAILED(hr)) return hr;
    shadow->Rect = from.Rect;

    const ptrdiff_t planePitch = shadow->StridePixels();
    std::memset(shadow->Plane2(), 0, static_cast<size_t>(planePitch) * shadow->Rows());
    BYTE* plane = shadow->Plane2() + m * planePitch + m;
    AddAlpha(plane, planePitch, w, h, from, 0, 0);
    if (look.source == ShadowSource::Border && look.faceInsideBorder)
        AddAlpha(plane, planePitch, w, h, face, look.borderWidth, look.borderWidth);
    if (look.blurOnPlane) return S_OK;

    // The margin is transparent; the picture area takes the plane's alpha, then its colour.
    const ptrdiff_t pitch = static_cast<ptrdiff_t>(shadow->StridePixels()) * 4;
    std::memset(shadow->Bits, 0, static_cast<size_t>(pitch) * shadow->Rows());
    BYTE* first = shadow->Picture().First;
    for (int32_t y = 0; y < h; ++y) {
        BYTE* row = first + y * pitch;
        const BYTE* alpha = plane + y * planePitch;
        for (int32_t x = 0; x < w; ++x) row[x * 4 + 3] = alpha[x];
    }
    if (look.colour1 == look.colour2)
        PaintSolid(first, w, h, pitch, look.colour1);
    else
        PaintGradient(first, w, h, pitch,
                      GradientCornersOf(look.gradType, look.colour1, look.colour2));
    return S_OK;
}

void PaintShadowFromPlane(const LayerBuffer& shadow, uint32_t colour) {
    const uint32_t bytes = ColourBytes(colour);
    const size_t count =
        static_cast<size_t>(shadow.StridePixels()) * static_cast<size_t>(shadow.Rows());
    const BYTE* alpha = shadow.Plane2();
    BYTE* out = shadow.Bits;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t a = alpha[i];
        const uint32_t pixel = a != 0 ? bytes | a << 24 : 0;
        std::memcpy(out + i * 4, &pixel, 4);
    }
}
