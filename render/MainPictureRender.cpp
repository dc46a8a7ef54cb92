// One frame of the main picture into a frame: the keys are evaluated at t and compared
// with the previous frame's result, so that the layers are rebuilt only when the geometry,
// the source region or the source changed and a picture that cannot have changed is served
// from the render cache; otherwise the source is prepared, stale layers rebuilt, and the
// shadow, border and face layers blended, clipped to the visible part of the frame.
#include <cmath>

#include "base/Numeric.h"
#include "base/RecordCompare.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "platform/Rect.h"
#include "render/BlendVariant.h"
#include "render/FaceCover.h"
#include "render/LayerIndex.h"
#include "render/LayerPresence.h"

namespace {

// A change of any of these changes the size or shape of the layers.
bool GeometryDiffers(const MetaPosition& a, const MetaPosition& b) {
    constexpr float MetaPosition::*kGeometry[] = {
        &MetaPosition::X1,    &MetaPosition::Y1,     &MetaPosition::X2,    &MetaPosition::Y2,
        &MetaPosition::X3,    &MetaPosition::Y3,     &MetaPosition::X4,    &MetaPosition::Y4,
        &MetaPosition::Width, &MetaPosition::Height, &MetaPosition::Degree};
    for (float MetaPosition::*field : kGeometry)
        if (DiffersExactly(a.*field, b.*field)) return true;
    return false;
}

bool RegionDiffers(const MetaSourceRegion& a, const MetaSourceRegion& b) {
    return a.Left != b.Left || a.Top != b.Top || a.Right != b.Right || a.Bottom != b.Bottom ||
           !(std::fabs(a.Degree - b.Degree) < 1e-12);
}

bool IsEmpty(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return right <= left || bottom <= top;
}

// A named mask that is not loaded: the picture is drawn without it and the host is told.
bool MaskMissing(const CPicture& p) { return !p.MaskLoaded && p.ChromaKeyAndMask.MaskFile[0] != 0; }

// The frame intersected with the visible rectangle of the output record (fractions of the
// frame, products in single precision as the host computes them).
RECT ClipOf(const MetaOutput& output) {
    const float w = static_cast<float>(output.Width);
    const float h = static_cast<float>(output.Height);
    const float* v = output.VisibleRect;
    const RECT visible{SaturatingTruncate(v[0] * w), SaturatingTruncate(v[1] * h),
                       SaturatingTruncate((v[0] + v[2]) * w),
                       SaturatingTruncate((v[1] + v[3]) * h)};
    const RECT frame{0, 0, output.Width, output.Height};
    RECT clip;
    platform::IntersectRect(&clip, &frame, &visible);
    return clip;
}

}  // namespace

HRESULT CPicture::RenderMainPicture(BYTE* dst, float t, uint32_t half) {
    return DrawMainPicture(dst, t, half, nullptr);
}

void CPicture::DrawEffectLayers(BYTE* dst, int32_t pitch, const RECT& clip, ::Placement* placement,
                                uint32_t variant) {
    const bool decorations = Source.ShowShadowBorderColorKey != 0;
    const auto draw = [&](int32_t layer, const RECT& area) {
        RECT drawn;
        // A layer that cannot be drawn is simply missing from the frame.
        BlendLayer(dst, Output.Width, Output.Height, pitch, area, &drawn, &RenderState, placement,
                   layer, static_cast<int32_t>(variant));
        platform::UnionRect(&DrawnRect, &DrawnRect, &drawn);
    };
    if (ShadowPresent(Shadow, Border) && decorations) {
        // The face replaces what lies under its opaque interior, so the shadow is drawn only
        // around it. The pieces' drawn rectangles and the face's still make up the same
        // union: whatever the hole leaves out lies inside the face's.
        const RECT cover = FaceCover(Output.Width, Output.Height, clip, RenderState, *placement,
                                     static_cast<int32_t>(variant));
        RECT pieces[4];
        const int32_t count = RectsAround(clip, cover, pieces);
        for (int32_t i = 0; i < count; ++i) draw(kShadowLayer, pieces[i]);
    }
    if (BorderPresent(Border) && decorations) draw(kBorderLayer, clip);
    if (Face.Enable) draw(kFaceLayer, clip);
}

HRESULT CPicture::DrawMainPicture(BYTE* dst, float t, uint32_t half, const uint32_t* eye) {
    platform::SetRectEmpty(&DrawnRect);

    // The keys at t, compared with the previous frame's evaluation.
    const MetaPosition before = Position;
    ApplyMotionAtTime(t, KeyTimes.empty() ? WholeMotionFlag : AllTracksFlag, 0);
    bool positionUnchanged = true;
    bool regionUnchanged = true;
    if (GeometryDiffers(before, Position)) {
        RenderState.Dirty = AllLayerBits;
        RenderState.MaskBufferValid = 0;  // the mask is fitted to the layer size
        positionUnchanged = false;
    }
    // A move alone needs no new layers.
    if (DiffersExactly(before.CenterX, Position.CenterX) ||
        DiffersExactly(before.CenterY, Position.CenterY) || before.Alpha != Position.Alpha)
        positionUnchanged = false;
    if (Position.Alpha == 0) return S_OK;

    const MetaSourceRegion regionBefore = Region.Region;
    ApplySourceRegionKeyframes(t);
    if (RegionDiffers(regionBefore, Region.Region)) {
        RenderState.Dirty |= FaceLayerBit;
        regionUnchanged = false;
    }
    const MetaSourceRegion& region = Region.Region;
    if (Region.Enabled && IsEmpty(region.Left, region.Top, region.Right, region.Bottom))
        return E_FAIL;
    if (IsEmpty(Placement.Left, Placement.Top, Placement.Right, Placement.Bottom)) return S_FALSE;

    // The cache holds one flat frame of the whole source; a mask still to be loaded keeps
    // the picture off it, so the load is retried and reported on every frame.
    const uint32_t variant = BlendVariant(Output);
    uint32_t isStatic = 0;
    if (half == 0 && Output.StereoOutputMode != StereoOutputSideBySide &&
        Source.Type != SourceImageSequence && !MaskMissing(*this))
        isStatic = IsStaticAtTime(t);
    if (isStatic && !RenderCache.Invalid && positionUnchanged && regionUnchanged)
        return ServeFromRenderCache(dst, variant);
    RenderCache.Invalid = 1;

    HRESULT hr = S_OK;
    if (!SourceBuffer.SourceFrameValid || Source.Type == SourceImageSequence) {
        hr = PrepareMainSource(half);
        if (FAILED(hr)) return hr;
        if (!SourceBuffer.SourceFrameValid) return E_FAIL;
    }
    if (MaskMissing(*this)) LoadMaskFile(ChromaKeyAndMask.MaskFile);
    if (Source.Subtype == SubtypeReveal) BuildRevealMask(t, &RenderState, &SourceBuffer);

    // Each half of a side-by-side source is a picture of its own, and so is every frame of
    // an image sequence.
    const bool stale = half != 0 || RenderState.Dirty != 0 || Source.Type == SourceImageSequence;
    const bool combined = Reflection.Enable || MotionBlur.Enable;
    if (stale) {
        hr = BuildEffectLayers(&RenderState, SourceBuffer, &Region, &Placement, &Position);
        if (FAILED(hr)) return hr;
        if (combined) hr = BuildCombinedLayer(&RenderState);
    } else if (combined && !RenderState.CombinedLayer.Bits) {
        hr = BuildCombinedLayer(&RenderState);
    }
    if (FAILED(hr)) return hr;
    if (!RenderState.FaceLayer.Bits) return E_FAIL;

    const RECT clip = ClipOf(Output);
    // A view draws a copy shifted by its eye's disparity; the layers were built for the
    // engine's own placement.
    ::Placement view = Placement;
    if (eye) {
        float disparity = 0.0f;
        GetStereoDisparity(view.EnableS3Ddepth, view.S3Ddepth, &disparity);
        view.CenterX += *eye != 0 ? -disparity : disparity;
    }
    if (isStatic)
        hr = ComposeIntoRenderCache(dst, clip, &view, variant);
    else
        DrawEffectLayers(dst, Output.Stride, clip, &view, variant);
    Placement.SubPixelDrawn = view.SubPixelDrawn;

    // A source that may change from frame to frame, or a reveal, is prepared and its face
    // rebuilt on the next frame.
    if (!Source.SrcFixed || Source.Subtype == SubtypeReveal) {
        SourceBuffer.SourceFrameValid = 0;
        RenderState.Dirty |= FaceLayerBit;
    }
    if (FAILED(hr)) return hr;
    return MaskMissing(*this) ? S_FALSE : S_OK;
}
