// The face layer of a rectangular placement: the source (or the reveal picture) fitted to
// the placement's size in ScaledSource, its alpha multiplied by the fitted mask, then
// copied or turned into the face layer inside the face-blur margin, then keyed.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/BufferSizes.h"
#include "base/Numeric.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "render/LayerBlock.h"
#include "render/LayerGeometry.h"
#include "render/RowBands.h"

namespace {

constexpr uint32_t kRingNearest = 1;
constexpr uint32_t kRingTransparent = 2;

// The fitted picture's size: the exact size of a keyed placement (drawn at fractional
// positions), else the placement's whole pixels.
struct FittedSize {
    int32_t w, h;
    float tw, th;
};

FittedSize FittedSizeOf(bool keyed, const MetaOutput& output, const MetaPosition& position,
                        const Placement& placement) {
    if (keyed) {
        const float tw = static_cast<float>(output.Width) * position.Width;
        const float th = static_cast<float>(output.Height) * position.Height;
        return {SaturatingTruncate(std::ceil(tw)), SaturatingTruncate(std::ceil(th)), tw, th};
    }
    const int32_t w = SaturatingTruncate(double(placement.Right) - double(placement.Left));
    const int32_t h = SaturatingTruncate(double(placement.Bottom) - double(placement.Top));
    return {w, h, static_cast<float>(w), static_cast<float>(h)};
}

// Display aspect of the source's pixels in the form of the output's (PixelAspect.h); 1
// while the source's aspect is not known.
float SourceAspectOf(const MetaSource& source, int32_t width, int32_t height) {
    const auto across = static_cast<float>(int64_t{width} * source.SrcAspectRatioY);
    const auto down = static_cast<float>(int64_t{source.SrcAspectRatioX} * height);
    const float aspect = across / down;
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f;
}

uint32_t QualityOf(const MetaOutput& output) {
    return output.OutputQuality >= 0 && output.OutputQuality <= 3
               ? static_cast<uint32_t>(output.OutputQuality)
               : 1;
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
    return picture.Width == size.w && picture.Height == size.h &&
           size.tw == static_cast<float>(size.w) && size.th == static_cast<float>(size.h) &&
           r.Left == 0.0f && r.Top == 0.0f && r.Right == static_cast<float>(picture.Width) &&
           r.Bottom == static_cast<float>(picture.Height) &&
           (stretch == 0 || stretch == 3 || sourceAspect == outputAspect);
}

void CopyRows(const PixelView& from, const PixelView& to) {
    for (int32_t y = 0; y < to.Height; ++y)
        std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(to.Width) * 4);
}

// Alpha times the mask: 0 clears, 255 keeps, v between gives ((A + 1) v) >> 8. A mask of
// another size is sampled by four taps in 16.16 steps, held to its last column and row.
void MultiplyByMask(const PixelView& fitted, const PlaneView& mask) {
    const int64_t sx = (int64_t{mask.Width} << 16) / fitted.Width;
    const int64_t sy = (int64_t{mask.Height} << 16) / fitted.Height;
    const bool sameSize = mask.Width == fitted.Width && mask.Height == fitted.Height;
    const auto at = [&mask](int64_t x, int64_t y) -> int32_t {
        x = std::min<int64_t>(x, mask.Width - 1);
        y = std::min<int64_t>(y, mask.Height - 1);
        return *mask.At(static_cast<int32_t>(x), static_cast<int32_t>(y));
    };
    for (int32_t y = 0; y < fitted.Height; ++y) {
        BYTE* row = fitted.Row(y);
        const int64_t fy = y * sy;
        for (int32_t x = 0; x < fitted.Width; ++x) {
            BYTE& alpha = row[x * 4 + 3];
            if (alpha == 0) continue;
            int32_t v;
            if (sameSize) {
                v = at(x, y);
            } else {
                const int64_t fx = x * sx;
                const int64_t x0 = fx >> 16, x1 = (fx + 65536) >> 16;
                const int64_t y0 = fy >> 16, y1 = (fy + 65536) >> 16;
                v = (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1)) >> 2;
            }
            if (v == 0)
                alpha = 0;
            else if (v < 255)
                alpha = static_cast<BYTE>(((alpha + 1) * v) >> 8);
        }
    }
}

bool IsUpright(const Placement& placement) {
    return std::fabs(placement.Cos - 1.0f) < 1e-12f && std::fabs(placement.Sin) < 1e-12f;
}

}  // namespace

HRESULT CPicture::BuildFaceLayerRect(::RenderState* state, const PaddedBuffer& source,
                                     const SourceRegionState* region,
                                     const ::Placement* placement) {
    if (!state || !region || !placement) return E_POINTER;
    float pa = 1.0f;
    PixelAspectOf(Output, &pa);
    LayerBuffer& face = state->FaceLayer;
    const int32_t m = EffectPixels(Face.BlurRadius, ScaleX, ScaleY);

    // 1, 2: the fitted picture's size and buffer.
    const FittedSize size = FittedSizeOf(!MotionKeys.Keys.empty() || !KeyTimes.empty(), Output,
                                         MainView.Position, *placement);
    PaddedBuffer& fitted = state->ScaledSource;
    const auto c = static_cast<float>(placement->Cos), s = static_cast<float>(placement->Sin);
    const bool upright = IsUpright(*placement);
    int32_t faceW = size.w, faceH = size.h;
    if (!upright && size.w > 0 && size.h > 0) {
        faceW = SaturatingTruncate((std::fabs(c * size.w / pa) + std::fabs(s * size.h)) * pa);
        faceH = SaturatingTruncate(std::fabs(size.w * s / pa) + std::fabs(c * size.h));
    }
    if (size.w < 1 || size.h < 1 || faceW < 1 || faceH < 1) {
        // Nothing to draw: an empty picture in a committed, transparent layer.
        const HRESULT hr = ReserveLayer(&face, 0, 0, m);
        if (FAILED(hr)) return hr;
        ClearLayer(face);
        face.Rect = {0, 0, 0, 0};
        return S_OK;
    }
    const PaddedSize fittedSize = PaddedSizeOf(size.w, size.h);
    if (!fittedSize.Accepted) {
        fitted.Requested = 0;
        return E_FAIL;
    }
    HRESULT hr = ReserveBlock(&fitted, static_cast<uint64_t>(fittedSize.BlockBytes));
    if (FAILED(hr)) return hr;
    // Only the bytes this size uses: what lies beyond them is never read.
    std::memset(fitted.Base.Get(), 0, static_cast<size_t>(fittedSize.BlockBytes));
    fitted.Aligned = AlignedStart(fitted.Base);
    fitted.Width = size.w;
    fitted.Height = size.h;
    const PixelView fittedPixels = fitted.Pixels();

    // 3: fill, from the source or, for a reveal, from the reveal picture of the source's
    // size; a reveal picture that is missing leaves the face transparent.
    const bool reveal = MainView.Source.Subtype == 1;
    const PaddedBuffer& picture = reveal ? state->RevealMask : source;
    const bool havePicture =
        picture.Aligned && picture.Width > 0 && picture.Height > 0 &&
        (!reveal || (picture.Width == source.Width && picture.Height == source.Height));
    const float sourceAspect = SourceAspectOf(MainView.Source, source.Width, source.Height);
    const uint32_t quality = QualityOf(Output);
    const uint32_t stretch = StretchOf(MainView.Source);
    if (havePicture) {
        if (DrawsUnchanged(picture, *region, size, stretch, sourceAspect, pa)) {
            CopyRows(picture.Pixels(), fittedPixels);
        } else {
            const float target[2] = {size.tw, size.th};
            const bool alphaNeeded = MainView.Source.UseAlpha || ChromaKeyAndMask.EnableColorKey ||
                                     ChromaKeyAndMask.MaskFile[0];
            hr = Velmora->ResampleImage(fittedPixels.First, size.w, size.h, fittedPixels.RowBytes,
                                        target, pa, picture.FirstPixel(), picture.Width,
                                        picture.Height, picture.RowBytes(), &region->RectF.Left,
                                        sourceAspect, Output.WorkingMode == 1 ? 1 : 0, quality,
                                        stretch, alphaNeeded ? 1 : 0, reveal ? 0 : 1);
            if (!reveal && FAILED(hr)) return hr;
            // The reveal picture's outer pixels fade to transparent so its edge stays soft.
            if (reveal && size.w > 2 && size.h > 2) {
                hr = Velmora->PrepareEdges(fittedPixels.At(1, 1), size.w - 2, size.h - 2,
                                           fittedPixels.RowBytes, fitted.Aligned, kRingTransparent,
                                           4);
                if (FAILED(hr)) return hr;
            }
        }
    }

    // 4: the mask, fitted once per geometry.
    if (MaskLoaded && ChromaKeyAndMask.MaskFile[0]) {
        bool masked = true;
        if (!state->MaskBufferValid) {
            MaskBlurPixels = EffectPixels(ChromaKeyAndMask.MaskBlurRadius, ScaleX, ScaleY);
            const RECT rect{placement->Left, placement->Top, placement->Right, placement->Bottom};
            masked = SUCCEEDED(PrepareMaskBuffer(state, &rect));
        }
        const PlaneView mask = state->MaskBuffer.Plane();
        if (masked && !mask.Empty() && mask.RowBytes > 0) MultiplyByMask(fittedPixels, mask);
    }

    // 5: the ring, for the turn's filter taps at the picture's edges.
    Velmora->PrepareEdges(fittedPixels.First, size.w, size.h, fittedPixels.RowBytes, fitted.Aligned,
                          kRingNearest, 4);

    // 6, 7: into the face layer.
    hr = ReserveLayer(&face, faceW, faceH, m);
    if (FAILED(hr)) return hr;
    BYTE* area = face.Picture().First;
    const int32_t pitch = face.RowBytes();
    // Both roads write every picture pixel, so only the margin needs clearing.
    if (upright) {
        ClearLayerMargin(face);
        for (int32_t y = 0; y < size.h; ++y)
            std::memcpy(area + static_cast<ptrdiff_t>(y) * pitch, fittedPixels.Row(y),
                        static_cast<size_t>(size.w) * 4);
    } else {
        ClearLayerMargin(face);
        // Each band of rows is turned with the whole turn's bytes, so the pool may share it.
        const uint32_t useAlpha = MainView.Source.UseAlpha ? 1 : 0;
        hr = RunInRowBands(ThreadPool, BandThreads(Output.WorkerCount, ProcessorCount), 0, faceH,
                           faceW, 1, [&](int32_t begin, int32_t end) {
                               return Velmora->TransformImageRows(
                                   fittedPixels.First, size.w, size.h, fittedPixels.RowBytes, pa,
                                   area, faceW, faceH, pitch, pa, quality, useAlpha,
                                   placement->Degree, begin, end - begin);
                           });
        // A turn that fails leaves no stale picture behind, and the layers stay stale for
        // the next frame to rebuild.
        if (FAILED(hr)) {
            ClearLayer(face);
            return hr;
        }
    }

    // 8: the chroma key over the picture area only.
    if (ChromaKeyAndMask.EnableColorKey && MainView.Source.ShowShadowBorderColorKey) {
        hr = ApplyFaceChromaKey(area, faceW, faceH, pitch);
        if (FAILED(hr)) return hr;
    }
    face.Rect = {0, 0, faceW, faceH};
    return S_OK;
}
