// Blending one finished layer of a render state into a frame or the render cache: where it
// lands (its whole buffer, blur margin included, centred on the placement; the shadow moved
// by its offset; the motion-blur layer placed relative to the face buffer), at which
// opacity and tint, and whether on whole pixels or at a fractional position.
//
// A picture without keys stands still, so it is drawn pixel for pixel. An animated one is
// drawn at its exact position, so slow motion glides instead of stepping; its float
// position goes to the blend unclipped together with the clip, so a picture sliding in
// across the left or top edge keeps its fraction instead of jumping to the next pixel.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "base/PictureBounds.h"
#include "base/RecordValues.h"
#include "base/RowBands.h"
#include "engine/CPicture.h"
#include "platform/Rect.h"
#include "render/compose/BlendVariant.h"
#include "render/layers/LayerColour.h"
#include "render/layers/LayerGeometry.h"
#include "render/layers/LayerIndex.h"
#include "render/layers/LayerPresence.h"

namespace {

// A layer's buffer as the blends read it.
struct LayerPixels {
    const BYTE* Bits;
    int32_t Width;  // pixels per row and rows that are blended
    int32_t Height;
    RECT Content;  // the part holding content, in buffer pixels
};

LayerPixels PixelsOf(const LayerBuffer& layer) {
    return {layer.Bits, layer.StridePixels(), layer.Rows(), layer.Rect};
}

// The layer's opacity scaled by the picture's: (alpha x (picture + 1)) >> 8, so that 255
// at 255 stays 255 and anything at 0 vanishes.
uint32_t Scaled(uint8_t alpha, uint8_t picture) {
    return (uint32_t{alpha} * (uint32_t{picture} + 1)) >> 8;
}

// Whether the picture moves with keys, for the position type it is placed by.
bool IsAnimated(const CPicture& p) {
    switch (p.Picture.PosType) {
        case 0:
            return !p.Motion1Keys.Keys.empty();
        case 1:
            return !p.Motion2Keys.Keys.empty();
        case 2:
            return !p.MotionKeys.Keys.empty() || !p.KeyTimes.empty();
        default:
            return false;
    }
}

// [left, right) x [top, bottom) in 64 bits intersected with a rectangle: edges of a layer
// placed far off may lie beyond the 32-bit range, so the intersection is decided before
// anything is narrowed, and only edges inside the rectangle are.
RECT Intersect(int64_t left, int64_t top, int64_t right, int64_t bottom, const RECT& clip) {
    const int64_t l = std::max<int64_t>(left, clip.left), t = std::max<int64_t>(top, clip.top);
    const int64_t r = std::min<int64_t>(right, clip.right);
    const int64_t b = std::min<int64_t>(bottom, clip.bottom);
    RECT area{};
    if (l < r && t < b)
        area = {static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
                static_cast<int32_t>(b)};
    return area;
}

}  // namespace

RECT CPicture::FaceCover(int32_t dstWidth, int32_t dstHeight, const RECT& clip,
                         const ::RenderState& state, const ::Placement& placement,
                         int32_t variant) const {
    const LayerBuffer& face = state.FaceLayer;
    // Only a face drawn at full opacity lays down its opaque pixels unmixed, in every
    // variant: the mix takes the colour outright, the "over" the colour and alpha 255.
    if (!Face.Enable || !face.Bits || !Velmora || Scaled(Face.Alpha, placement.Alpha) != 255 ||
        !IntegerBlendOf(static_cast<uint32_t>(variant)))
        return {};
    // A frame within the picture bound keeps any face that reaches it well inside the range
    // of positions the blends accept, so the face is surely drawn where it lands.
    if (dstWidth > kMaxPictureSide || dstHeight > kMaxPictureSide) return {};
    const RECT buffer{0, 0, face.StridePixels(), face.Rows()};
    RECT opaque;
    if (!platform::IntersectRect(&opaque, &face.Opaque, &buffer)) return {};
    const float x = placement.CenterX - 0.5f * static_cast<float>(face.StridePixels());
    const float y = placement.CenterY - 0.5f * static_cast<float>(face.Rows());
    int64_t left, top, right, bottom;
    if (!IsAnimated(*this)) {
        // Whole pixels blend only the content.
        RECT content;
        platform::IntersectRect(&content, &face.Rect, &buffer);
        if (!platform::IntersectRect(&opaque, &opaque, &content)) return {};
        const int64_t x0 = WholePixel(x, Picture.PosType), y0 = WholePixel(y, Picture.PosType);
        left = opaque.left + x0;
        top = opaque.top + y0;
        right = opaque.right + x0;
        bottom = opaque.bottom + y0;
    } else {
        if (!std::isfinite(x) || !std::isfinite(y)) return {};
        // A pixel at a fraction mixes layer columns k - 1 and k (and rows likewise), k counted
        // from an origin of floor(x) or, with no fraction left, floor(x) + 1; it is opaque
        // when all of them are.
        const int64_t fx = SaturatingTruncate(std::floor(x));
        const int64_t fy = SaturatingTruncate(std::floor(y));
        left = fx + opaque.left + 1;
        top = fy + opaque.top + 1;
        right = fx + opaque.right;
        bottom = fy + opaque.bottom;
    }
    const RECT frame{0, 0, dstWidth, dstHeight};
    RECT visible;
    platform::IntersectRect(&visible, &clip, &frame);
    return Intersect(left, top, right, bottom, visible);
}

HRESULT CPicture::BlendLayer(BYTE* dst, int32_t dstWidth, int32_t dstHeight, int32_t dstPitch,
                             RECT clip, RECT* drawn, ::RenderState* state, ::Placement* placement,
                             int32_t layer, int32_t variant) {
    if (!dst || dstWidth < 1 || dstHeight < 1 || dstPitch < 1 || !drawn || !state || !placement)
        return E_INVALIDARG;
    platform::SetRectEmpty(drawn);

    const uint8_t a = placement->Alpha;
    LayerPixels pixels{};
    uint32_t opacity = 0;
    uint32_t tint = 0;
    switch (layer) {
        case kFaceLayer:
            pixels = PixelsOf(state->FaceLayer);
            opacity = Scaled(Face.Alpha, a);
            if (Face.EnableBlendingColor && Velmora)
                tint = OpaquePixelOf(*Velmora, Output, Face.BlendingColor);
            break;
        case kBorderLayer:
            if (Border.Alpha == 0 || !BorderPresent(Border)) return S_OK;
            pixels = PixelsOf(state->BorderLayer);
            opacity = Border.BorderType == BorderTypeSolid ? Border.Alpha : Scaled(Border.Alpha, a);
            break;
        case kShadowLayer:
            pixels = PixelsOf(state->ShadowLayer);
            opacity = Scaled(Shadow.Alpha, a);
            break;
        case kMotionBlurLayer: {
            const HeapCompositeBuffer& blur = state->MotionBlurLayer;
            pixels = {blur.Bits, blur.Width, blur.Height, RECT{0, 0, blur.Width, blur.Height}};
            opacity = a;
            break;
        }
        default:
            return E_POINTER;
    }
    if (!pixels.Bits) return E_POINTER;
    if (opacity < 1) return S_OK;
    if (!Velmora) return E_FAIL;

    const auto inRowBands = [this](int32_t top, int32_t bottom, int32_t width, const auto& rows) {
        return RunInRowBands(ThreadPool, BandThreads(Output.WorkerCount, ProcessorCount), top,
                             bottom - top, width, 1, rows);
    };
    const RECT frame{0, 0, dstWidth, dstHeight};
    RECT visible;
    platform::IntersectRect(&visible, &clip, &frame);
    const int32_t layerPitch = pixels.Width * 4;
    const uint32_t layout = TintLayout(Output);
    const auto alpha = static_cast<uint8_t>(opacity);

    // The whole buffer is centred on the placement; the motion-blur layer sits where its
    // builder put it relative to the face buffer.
    float x = placement->CenterX - 0.5f * static_cast<float>(pixels.Width);
    float y = placement->CenterY - 0.5f * static_cast<float>(pixels.Height);
    if (layer == kMotionBlurLayer) {
        x = placement->CenterX - 0.5f * static_cast<float>(state->FaceLayer.StridePixels()) +
            static_cast<float>(state->MotionBlurLayer.Rect.left);
        y = placement->CenterY - 0.5f * static_cast<float>(state->FaceLayer.Rows()) +
            static_cast<float>(state->MotionBlurLayer.Rect.top);
    }

    if (layer != kMotionBlurLayer && !IsAnimated(*this)) {
        placement->SubPixelDrawn = 0;
        int64_t x0 = WholePixel(x, Picture.PosType);
        int64_t y0 = WholePixel(y, Picture.PosType);
        if (layer == kShadowLayer) {
            x0 += SaturatingTruncate(Shadow.OffsetX * ScaleX);
            y0 += SaturatingTruncate(Shadow.OffsetY * ScaleY);
        }
        // Content outside the buffer would be read from beyond it.
        RECT content;
        const RECT buffer{0, 0, pixels.Width, pixels.Height};
        platform::IntersectRect(&content, &pixels.Content, &buffer);
        const RECT area = Intersect(content.left + x0, content.top + y0, content.right + x0,
                                    content.bottom + y0, visible);
        if (platform::IsRectEmpty(&area)) return S_OK;
        const BYTE* src = pixels.Bits + ((area.left - x0) + (area.top - y0) * pixels.Width) * 4;
        BYTE* out = dst + ptrdiff_t{area.top} * dstPitch + ptrdiff_t{area.left} * 4;
        const IntegerBlendFn blend = IntegerBlendOf(static_cast<uint32_t>(variant));
        if (!blend) return S_OK;
        // At row factors 1, 1 a band of rows is the same blend on a lower area.
        const int32_t w = area.right - area.left;
        const HRESULT hr = inRowBands(area.top, area.bottom, w, [&](int32_t begin, int32_t end) {
            const ptrdiff_t rows = begin - area.top;
            return (Velmora->*blend)(out + rows * dstPitch, src + rows * layerPitch, w, end - begin,
                                     dstPitch, layerPitch, alpha, tint, layout, 0, 1.f, 1.f);
        });
        if (SUCCEEDED(hr)) *drawn = area;
        return hr;
    }

    placement->SubPixelDrawn = 1;
    if (layer == kShadowLayer) {
        x += Shadow.OffsetX * ScaleX;
        y += Shadow.OffsetY * ScaleY;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return S_OK;
    const float width = static_cast<float>(pixels.Width);
    const float height = static_cast<float>(pixels.Height);
    const float left = std::max(x, static_cast<float>(visible.left));
    const float top = std::max(y, static_cast<float>(visible.top));
    const float right = std::min(x + width, static_cast<float>(visible.right));
    const float bottom = std::min(y + height, static_cast<float>(visible.bottom));
    if (!(right > left && bottom > top)) return S_OK;
    const float rect[4] = {x, y, width, height};
    if (variant != kBlendSource && variant != kBlendMix && variant != kBlendUseSourceAlpha)
        return S_OK;
    // A band of rows is the same blend with the clip cut to them.
    const auto drawRows = [&](int32_t begin, int32_t end) {
        const RECT band{visible.left, begin, visible.right, end};
        if (variant == kBlendSource)
            return Velmora->BlendRectSubpixelSource(dst, dstWidth, dstHeight, dstPitch, pixels.Bits,
                                                    pixels.Width, pixels.Height, layerPitch, rect,
                                                    alpha, tint, layout, &band);
        return Velmora->BlendRectSubpixel(dst, dstWidth, dstHeight, dstPitch, pixels.Bits,
                                          pixels.Width, pixels.Height, layerPitch, rect, alpha,
                                          tint, layout, static_cast<uint32_t>(variant), &band);
    };
    const int32_t firstRow = SaturatingTruncate(std::floor(top));
    const int32_t endRow = SaturatingTruncate(std::ceil(bottom));
    const HRESULT hr = inRowBands(
        firstRow, endRow, SaturatingTruncate(std::ceil(right) - std::floor(left)), drawRows);
    if (SUCCEEDED(hr))
        platform::SetRect(drawn, SaturatingTruncate(std::floor(left)),
                          SaturatingTruncate(std::floor(top)), SaturatingTruncate(std::ceil(right)),
                          SaturatingTruncate(std::ceil(bottom)));
    return hr;
}
