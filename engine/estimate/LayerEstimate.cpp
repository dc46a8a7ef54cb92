// The layer parts of the estimate: the sizes the layer builders would give the fitted source,
// the face, mask, border, shadow, combined and motion-blur layers, each record of a scratch
// render state given its size and Requested bytes by the size rules the builders allocate by.
// The placement is evaluated into copies, so the live position and placement stay where the
// last evaluation put them.
#include <cmath>

#include "base/BufferSizes.h"
#include "base/Numeric.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "engine/PositionCorners.h"
#include "engine/estimate/MemoryEstimate.h"
#include "platform/Rect.h"
#include "render/layers/FaceSteps.h"
#include "render/layers/LayerGeometry.h"
#include "render/layers/LayerPresence.h"

namespace {

constexpr int32_t kQuadPositions = 1;
constexpr int32_t kCornerPositions = 2;

// The face, fitted source and layer sizes of one placement.
struct FaceSizes {
    int32_t fittedWidth, fittedHeight;  // 0 x 0 for a quad, which is warped from the source
    int32_t faceWidth, faceHeight;      // the face layer's picture, inside the margin
    int32_t margin;
    int32_t placedWidth, placedHeight;  // the placement's whole pixels, where a mask is fitted
};

bool IsUpright(const Placement& placement) {
    return std::fabs(placement.Cos - 1.0f) < 1e-12f && std::fabs(placement.Sin) < 1e-12f;
}

bool IsQuad(const CPicture& p, const MetaPosition& position) {
    return p.Picture.PosType == kQuadPositions ||
           (p.Picture.PosType == kCornerPositions && !HasUnitSquareCorners(position));
}

int64_t FittedPixels(const FaceSizes& s) { return int64_t{s.fittedWidth} * s.fittedHeight; }
int64_t FacePixels(const FaceSizes& s) {
    return (int64_t{s.faceWidth} + 2 * s.margin) * (int64_t{s.faceHeight} + 2 * s.margin);
}

// The turned picture's box. It is taken over the picture with its one-pixel ring, so it may
// be a pixel or two larger than the box the turn draws: an estimate errs on the large side.
void TurnedBox(const Placement& placed, float pa, FaceSizes* s) {
    const float w = static_cast<float>(s->fittedWidth) + 2.0f;
    const float h = static_cast<float>(s->fittedHeight) + 2.0f;
    const float c = placed.Cos, n = placed.Sin;
    s->faceWidth = SaturatingTruncate((std::fabs(n * h) + std::fabs(c * w / pa)) * pa);
    s->faceHeight = SaturatingTruncate(std::fabs(c * h) + std::fabs(n * w / pa));
}

FaceSizes FaceSizesAt(const CPicture& p, const MetaPosition& position, const Placement& placed) {
    FaceSizes s{0,
                0,
                0,
                0,
                EffectPixels(p.Face.BlurRadius, p.ScaleX, p.ScaleY),
                SaturatingTruncate(double(placed.Right) - double(placed.Left)),
                SaturatingTruncate(double(placed.Bottom) - double(placed.Top))};
    if (IsQuad(p, position)) {
        s.faceWidth = SaturatingTruncate(double(placed.Width));
        s.faceHeight = SaturatingTruncate(double(placed.Height));
        return s;
    }
    // The rectangle is fitted as the face builder fits it: its exact size while keys move it.
    EffectSnapshot effects{};
    effects.output = p.Output;
    effects.position = position;
    effects.drawnAtFractions = !p.MotionKeys.Keys.empty() || !p.KeyTimes.empty();
    const FittedSize fitted = FittedSizeOf(effects, placed);
    s.fittedWidth = s.faceWidth = fitted.w;
    s.fittedHeight = s.faceHeight = fitted.h;
    if (!IsUpright(placed)) {
        float pa = 1.0f;
        PixelAspectOf(p.Output, &pa);
        TurnedBox(placed, pa, &s);
    }
    return s;
}

// The position and placement at t, evaluated from the whole-motion keys into copies.
HRESULT PlaceAt(CPicture& p, float t, MetaPosition* position, Placement* placed) {
    *position = p.MainView.Position;
    const HRESULT hr = p.GetMotionValue(t, p.MotionKeys.Keys, position, false, false);
    if (FAILED(hr)) return hr;
    return p.UpdatePlacementFromMotion(placed, position);
}

int32_t LayerBytes(int32_t width, int32_t height, int32_t margin, bool withPlane) {
    const LayerSize size = LayerSizeOf(width, height, margin, withPlane);
    return size.Accepted ? static_cast<int32_t>(size.BlockBytes) : 0;
}

// A layer the render would refuse (beyond the picture bound) is left without a size, as a
// refused layer holds no pixels.
void SizeLayer(LayerBuffer* layer, int32_t width, int32_t height, int32_t margin, bool withPlane) {
    layer->Requested = LayerBytes(width, height, margin, withPlane);
    const bool sized = layer->Requested > 0;
    layer->Width = sized ? width : 0;
    layer->Height = sized ? height : 0;
    layer->Margin = sized ? margin : 0;
    layer->HasPlane = withPlane;
}

void WriteFaceSizes(const FaceSizes& s, RenderState* sizes) {
    ScaledSourceBuffer& fitted = sizes->ScaledSource;
    const PaddedSize padded = PaddedSizeOf(s.fittedWidth, s.fittedHeight);
    fitted.Requested = padded.Accepted ? static_cast<int32_t>(padded.BlockBytes) : 0;
    fitted.Width = padded.Accepted ? s.fittedWidth : 0;
    fitted.Height = padded.Accepted ? s.fittedHeight : 0;
    SizeLayer(&sizes->FaceLayer, s.faceWidth, s.faceHeight, s.margin, false);
}

// A composed buffer of width x height 32-bit pixels and its alignment slack.
int64_t CompositeBytes(int64_t width, int64_t height) {
    return width > 0 && height > 0 ? width * 4 * height + 32 : 0;
}

// A layer's whole buffer, centred on the face layer's.
RECT CentredOnFace(const LayerBuffer& layer, const LayerBuffer& face) {
    RECT rect{0, 0, layer.StridePixels(), layer.Rows()};
    platform::OffsetRect(&rect, -((layer.StridePixels() - face.StridePixels()) / 2),
                         -((layer.Rows() - face.Rows()) / 2));
    return rect;
}

// The union of the face, border and shadow buffers where the combined layer composes them,
// the shadow moved by its offset.
RECT CombinedRect(const CPicture& p, const RenderState& s) {
    RECT combined{0, 0, s.FaceLayer.StridePixels(), s.FaceLayer.Rows()};
    if (BorderPresent(p.Border)) {
        const RECT border = CentredOnFace(s.BorderLayer, s.FaceLayer);
        platform::UnionRect(&combined, &combined, &border);
    }
    if (ShadowPresent(p.Shadow, p.Border)) {
        RECT shadow = CentredOnFace(s.ShadowLayer, s.FaceLayer);
        platform::OffsetRect(&shadow, SaturatingTruncate(double(p.Shadow.OffsetX * p.ScaleX)),
                             SaturatingTruncate(double(p.Shadow.OffsetY * p.ScaleY)));
        platform::UnionRect(&combined, &combined, &shadow);
    }
    return combined;
}

// The motion-blur layer's size, as the module bounds the blur of the combined layer by the
// last measured movement; 0 x 0 when the module cannot tell.
void SizeMotionBlurLayer(CPicture& p, const MotionBlurVectorRecord& vector, RenderState* s) {
    HeapCompositeBuffer& layer = s->MotionBlurLayer;
    layer.Width = layer.Height = 0;
    if (!p.Velmora || s->CombinedLayer.Width <= 0 || s->CombinedLayer.Height <= 0) return;
    VelmoraImage source{};
    source.Width = s->CombinedLayer.Width;
    source.Height = s->CombinedLayer.Height;
    source.Pitch = 4 * source.Width;
    source.BytesPerPixel = 4;
    VelmoraImage blurred{};
    int32_t offsetX = 0, offsetY = 0;
    // The engine's vector record is the module's vector, field for field.
    const auto* moduleVector = reinterpret_cast<const VelmoraMotionVector*>(&vector);
    if (FAILED(p.Velmora->GetMotionBlurBounds(&source, &blurred, moduleVector, &offsetX, &offsetY)))
        return;
    layer.Width = blurred.Width;
    layer.Height = blurred.Height;
}

// The face of the current placement, or of the largest motion key.
HRESULT LargestFace(CPicture& p, FaceSizes* face) {
    MetaPosition position{};
    Placement placed{};
    FaceSizes kept{};
    if (p.MotionKeys.Keys.empty()) {
        const HRESULT hr = PlaceAt(p, 0.0f, &position, &placed);
        if (FAILED(hr)) return hr;
        kept = FaceSizesAt(p, position, placed);
    } else {
        int64_t keptMeasure = 0;
        for (const auto& [time, key] : p.MotionKeys.Keys) {
            const HRESULT hr = PlaceAt(p, time, &position, &placed);
            if (FAILED(hr)) return hr;
            const FaceSizes at = FaceSizesAt(p, position, placed);
            const int64_t measure = FittedPixels(at) + FacePixels(at);
            // Only a strictly larger key replaces the kept one: the earliest of equals stays.
            if (measure > keptMeasure) {
                kept = at;
                keptMeasure = measure;
            }
        }
    }
    *face = kept;
    return S_OK;
}

// The fitted mask is one byte a pixel of the placement, rows packed, after its alignment
// slack.
void SizeMask(SIZE placed, MaskPlane* mask) {
    const int32_t w = placed.cx, h = placed.cy;
    const bool sized = IsAcceptedPictureSize(w, h);
    mask->Width = mask->RowBytes = sized ? w : 0;
    mask->Height = sized ? h : 0;
    mask->Requested = sized ? static_cast<int32_t>(int64_t{w} * h + 32) : 0;
}

}  // namespace

HRESULT ComputeLayerBufferSizes(CPicture& p, int64_t* bytes, RenderState* sizes, SIZE* placed) {
    *bytes = 0;
    FaceSizes face{};
    const HRESULT hr = LargestFace(p, &face);
    if (FAILED(hr)) return hr;
    WriteFaceSizes(face, sizes);
    *bytes = int64_t{sizes->ScaledSource.Requested} + sizes->FaceLayer.Requested;
    if (placed) *placed = {face.placedWidth, face.placedHeight};
    return S_OK;
}

LayerEstimate EstimateLayerBuffers(CPicture& p, const MotionBlurVectorRecord& motionVector,
                                   RenderState* s) {
    LayerEstimate estimate{0, S_OK};
    SIZE placed{};
    estimate.faceResult = ComputeLayerBufferSizes(p, &estimate.bytes, s, &placed);
    // The border and the shadow are built around the face layer's picture: the placement's
    // own size upright, the box of the turn or of the quad otherwise.
    const int32_t w = s->FaceLayer.Width, h = s->FaceLayer.Height;

    if (p.ChromaKeyAndMask.MaskFile[0]) {
        SizeMask(placed, &s->MaskBuffer);
        estimate.bytes += s->MaskBuffer.Requested;
    }

    int32_t sourceW = w, sourceH = h;  // what the shadow takes its shape from
    if (BorderPresent(p.Border)) {
        const MetaBorder& border = p.Border;
        const int32_t b =
            border.ValueType == 0 ? EffectPixels(border.Size, p.ScaleX, p.ScaleY) : border.Size;
        const int32_t w1 = SaturatingTruncate(double(w) + 2.0 * b);
        const int32_t h1 = SaturatingTruncate(double(h) + 2.0 * b);
        SizeLayer(&s->BorderLayer, w1, h1, EffectPixels(border.BlurRadius, p.ScaleX, p.ScaleY),
                  true);
        s->BorderLayer.FaceInset = b;
        estimate.bytes += s->BorderLayer.Requested;
        if (ShadowSourceOf(p.Shadow, p.Border) == ShadowSource::Border) {
            sourceW = w1;
            sourceH = h1;
        }
    }
    if (ShadowPresent(p.Shadow, p.Border)) {
        SizeLayer(&s->ShadowLayer, sourceW, sourceH,
                  EffectPixels(p.Shadow.BlurRadius, p.ScaleX, p.ScaleY), true);
        estimate.bytes += s->ShadowLayer.Requested;
    }

    if (p.Reflection.Enable || p.MotionBlur.Enable) {
        // A shadow offset far enough out makes a union the render could not hold either.
        const RECT combined = CombinedRect(p, *s);
        const int64_t cw = int64_t{combined.right} - combined.left;
        const int64_t ch = int64_t{combined.bottom} - combined.top;
        if (IsAcceptedPictureSize(cw, ch)) {
            s->CombinedLayer.Rect = combined;
            s->CombinedLayer.Width = static_cast<int32_t>(cw);
            s->CombinedLayer.Height = static_cast<int32_t>(ch);
            estimate.bytes += CompositeBytes(cw, ch);
        }
    }
    if (p.MotionBlur.Enable) {
        SizeMotionBlurLayer(p, motionVector, s);
        estimate.bytes += CompositeBytes(s->MotionBlurLayer.Width, s->MotionBlurLayer.Height);
    }
    return estimate;
}

int64_t EstimateReflectionScratch(const CPicture& p, const RenderState& s, bool subPixelDrawn) {
    if (!p.Reflection.Enable || !subPixelDrawn) return 0;
    return p.MotionBlur.Enable ? CompositeBytes(s.MotionBlurLayer.Width, s.MotionBlurLayer.Height)
                               : CompositeBytes(s.CombinedLayer.Width, s.CombinedLayer.Height);
}
