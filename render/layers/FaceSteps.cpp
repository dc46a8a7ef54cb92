/*
 * Fits the source or the reveal picture to the placement's size in a padded block, then masks it,
 * rings it and keys the finished face area. The size from FittedSizeOf drives FitFacePicture,
 * whose pixels MaskFacePicture and RingFacePicture then change in place, so fitting has to come
 * first. Keying works on the area the caller passes, after the fitted picture has been copied or
 * turned into it. The fitted mask is kept in the render state and reused while MaskBufferValid is
 * set.
 */
#include "render/layers/FaceSteps.h"

#include <cmath>
#include <cstring>

#include "base/BufferSizes.h"
#include "base/Keying.h"
#include "base/Numeric.h"
#include "render/layers/LayerBlock.h"
#include "render/layers/LayerGeometry.h"
#include "render/layers/MaskBuffer.h"
#include "render/layers/MaskRule.h"

namespace {

constexpr uint32_t kRingNearest = 1;
constexpr uint32_t kRingTransparent = 2;

// Display aspect of the source's pixels in the form of the output's (the pixel aspect); 1
// while the source's aspect is not known.
float SourceAspectOf(const MetaSource& source, int32_t width, int32_t height) {
    // The products are formed in 64 bits so that a large width or ratio cannot overflow. A 720 x
    // 576 source with ratio 4 to 3 gives 2160 / 2304 = 0.9375; a zero divisor gives infinity or
    // NaN, which the test below turns into 1.
    const auto across = static_cast<float>(int64_t{width} * source.SrcAspectRatioY);
    const auto down = static_cast<float>(int64_t{source.SrcAspectRatioX} * height);
    const float aspect = across / down;
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f;
}

uint32_t StretchOf(const MetaSource& source) {
    return source.SrcStretchMode >= 0 && source.SrcStretchMode <= 3
               ? static_cast<uint32_t>(source.SrcStretchMode)
               : 0;
}

// Whether drawing the picture at w x h would leave every pixel where it is: the whole
// picture, at its own size, by a stretch that keeps it as it is.
bool DrawsUnchanged(const PaddedBuffer& picture, const SourceRegionState& region,
                    const FittedSize& size, uint32_t stretch, float sourceAspect,
                    float outputAspect) {
    const auto& r = region.RectF;
    // The exact float tests matter: a target 99.5 wide is stored in 100 pixels, so size.w can
    // match the picture while size.tw does not, and it must still be resampled.
    return picture.Width == size.w && picture.Height == size.h &&
           size.tw == static_cast<float>(size.w) && size.th == static_cast<float>(size.h) &&
           r.Left == 0.0f && r.Top == 0.0f && r.Right == static_cast<float>(picture.Width) &&
           r.Bottom == static_cast<float>(picture.Height) &&
           (stretch == 0 || stretch == 3 || sourceAspect == outputAspect);
}

// Copies row by row because the two views may differ in row stride. The extent comes from the
// destination, so the source must be at least as large, which DrawsUnchanged has established.
void CopyRows(const PixelView& from, const PixelView& to) {
    for (int32_t y = 0; y < to.Height; ++y)
        std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(to.Width) * 4);
}

}  // namespace

// A quality outside 0 to 3 becomes 1, not the nearest bound.
uint32_t FaceQualityOf(const MetaOutput& output) {
    return output.OutputQuality >= 0 && output.OutputQuality <= 3
               ? static_cast<uint32_t>(output.OutputQuality)
               : 1;
}

FittedSize FittedSizeOf(const EffectSnapshot& effects, const Placement& placement) {
    if (effects.drawnAtFractions) {
        // The position's size is a fraction of the output: 1280 x 0.33 gives tw = 422.4 and w =
        // 423. Rounding up leaves room for the partly covered last pixel, while tw and th keep the
        // exact size for the resampler.
        const float tw = static_cast<float>(effects.output.Width) * effects.position.Width;
        const float th = static_cast<float>(effects.output.Height) * effects.position.Height;
        return {SaturatingTruncate(std::ceil(tw)), SaturatingTruncate(std::ceil(th)), tw, th};
    }
    // Subtracting as doubles avoids integer overflow for far apart edges. Reversed edges give a
    // negative size, which the caller must reject before fitting.
    const int32_t w = SaturatingTruncate(double(placement.Right) - double(placement.Left));
    const int32_t h = SaturatingTruncate(double(placement.Bottom) - double(placement.Top));
    return {w, h, static_cast<float>(w), static_cast<float>(h)};
}

HRESULT FitFacePicture(PaddedBuffer* fitted, const EffectSnapshot& effects,
                       const PaddedBuffer& source, const PaddedBuffer& revealPicture,
                       const SourceRegionState& region, const FittedSize& size) {
    const PaddedSize fittedSize = PaddedSizeOf(size.w, size.h);
    if (!fittedSize.Accepted) {
        fitted->Requested = 0;
        return E_FAIL;
    }
    HRESULT hr = ReserveBlock(fitted, static_cast<uint64_t>(fittedSize.BlockBytes));
    if (FAILED(hr)) return hr;
    // Only the bytes this size uses: what lies beyond them is never read.
    std::memset(fitted->Base.Get(), 0, static_cast<size_t>(fittedSize.BlockBytes));
    fitted->Aligned = AlignedStart(fitted->Base);
    fitted->Width = size.w;
    fitted->Height = size.h;
    const PixelView pixels = fitted->Pixels();

    const bool reveal = effects.source.Subtype == 1;
    const PaddedBuffer& picture = reveal ? revealPicture : source;
    // A reveal picture counts only at the source's exact size, because the aspect below is worked
    // out from the source's dimensions.
    const bool havePicture =
        picture.Aligned && picture.Width > 0 && picture.Height > 0 &&
        (!reveal || (picture.Width == source.Width && picture.Height == source.Height));
    // Success without a picture leaves the block cleared, so the face is transparent at its full
    // fitted size.
    if (!havePicture) return S_OK;
    const float pa = effects.pixelAspect;
    const float sourceAspect = SourceAspectOf(effects.source, source.Width, source.Height);
    const uint32_t stretch = StretchOf(effects.source);
    if (DrawsUnchanged(picture, region, size, stretch, sourceAspect, pa)) {
        CopyRows(picture.Pixels(), pixels);
        return S_OK;
    }
    const float target[2] = {size.tw, size.th};
    // Alpha is requested only if a later step depends on it: the source's own alpha, keying or a
    // named mask.
    const bool alphaNeeded =
        effects.source.UseAlpha || IsKeyed(effects.shape) || effects.shape.MaskFile[0];
    hr = effects.library->ResampleImage(
        pixels.First, size.w, size.h, pixels.RowBytes, target, pa, picture.FirstPixel(),
        picture.Width, picture.Height, picture.RowBytes(), &region.RectF.Left, sourceAspect,
        effects.output.WorkingMode == 1 ? 1 : 0, FaceQualityOf(effects.output), stretch,
        alphaNeeded ? 1 : 0, reveal ? 0 : 1);
    if (!reveal && FAILED(hr)) return hr;
    // The reveal picture's outer pixels fade to transparent so its edge stays soft.
    if (reveal && size.w > 2 && size.h > 2) {
        // The inner rectangle starts one pixel in, so the ring falls on the picture's own
        // outermost pixels: a 100 x 50 picture passes 98 x 48. The guard above keeps at least one
        // inner pixel.
        hr = effects.library->PrepareEdges(pixels.At(1, 1), size.w - 2, size.h - 2, pixels.RowBytes,
                                           fitted->Aligned, kRingTransparent, 4);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

// Returns a view into state->MaskBuffer, not a copy, so it holds only until that buffer is
// prepared again. The view is empty when no mask is loaded or named, or when preparing it fails.
PlaneView FitFaceMask(RenderState* state, const EffectSnapshot& effects,
                      const Placement& placement) {
    const MetaShape& shape = effects.shape;
    if (!effects.mask || !shape.MaskFile[0]) return {};
    if (!state->MaskBufferValid) {
        const RECT rect{placement.Left, placement.Top, placement.Right, placement.Bottom};
        const MaskFit fit{shape.MaskStretchMode,
                          shape.MaskStretchFactorX0,
                          shape.MaskStretchFactorX1,
                          shape.MaskStretchFactorY0,
                          shape.MaskStretchFactorY1,
                          EffectPixels(shape.MaskBlurRadius, effects.scaleX, effects.scaleY),
                          effects.pixelAspect,
                          effects.fastResampler,
                          effects.output.OutputQuality};
        const HRESULT hr =
            PrepareMaskBuffer(&state->MaskBuffer, rect, *effects.mask, fit, *effects.library);
        if (FAILED(hr)) return {};
        // S_FALSE still lets this call use the buffer but leaves it unmarked, so the next call
        // prepares the mask again.
        if (hr != S_FALSE) state->MaskBufferValid = 1;
    }
    const PlaneView mask = state->MaskBuffer.Plane();
    return mask.Empty() || mask.RowBytes <= 0 ? PlaneView{} : mask;
}

void MaskFacePicture(RenderState* state, const EffectSnapshot& effects, const Placement& placement,
                     const PixelView& fitted) {
    const PlaneView mask = FitFaceMask(state, effects, placement);
    if (!mask.Empty()) MultiplyByMask(fitted, mask);
}

void RingFacePicture(const EffectSnapshot& effects, const PaddedBuffer& fitted) {
    const PixelView pixels = fitted.Pixels();
    // The whole picture is passed here, so the ring lies in the padding around it, unlike the
    // reveal fade. Running after the mask lets the ring follow the masked pixels.
    effects.library->PrepareEdges(pixels.First, pixels.Width, pixels.Height, pixels.RowBytes,
                                  fitted.Aligned, kRingNearest, 4);
}

HRESULT KeyFacePicture(const EffectSnapshot& effects, const PixelView& area) {
    // A missing keyer is an error only once keying is really wanted; otherwise the area is left
    // untouched and the call succeeds.
    if (!IsKeyed(effects.shape) || !effects.source.ShowShadowBorderColorKey) return S_OK;
    if (!effects.keyer) return E_FAIL;
    return effects.keyer->KeyFace(effects.keyStats, area.First, area.Width, area.Height,
                                  area.RowBytes);
}
