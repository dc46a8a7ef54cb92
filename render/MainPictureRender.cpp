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
#include "render/LayerPresence.h"

namespace {

enum Layer : int32_t { kFace = 0, kBorder = 1, kShadow = 2 };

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
    const bool decorations = MainView.Source.ShowShadowBorderColorKey != 0;
    const auto draw = [&](int32_t layer, const RECT& area) {
        RECT drawn;
        // A layer that cannot be drawn is simply missing from the frame.
        BlendLayer(dst, Output.Width, Output.Height, pitch, area, &drawn, &MainView.RenderState,
                   placement, layer, static_cast<int32_t>(variant));
        platform::UnionRect(&MainView.DrawnRect, &MainView.DrawnRect, &drawn);
    };
    if (ShadowPresent(Shadow, Border) && decorations) {
        // The face replaces what lies under its opaque interior, so the shadow is drawn only
        // around it. The pieces' drawn rectangles and the face's still make up the same
        // union: whatever the hole leaves out lies inside the face's.
        const RECT cover = FaceCover(Output.Width, Output.Height, clip, MainView.RenderState,
                                     *placement, static_cast<int32_t>(variant));
        RECT pieces[4];
        const int32_t count = RectsAround(clip, cover, pieces);
        for (int32_t i = 0; i < count; ++i) draw(kShadow, pieces[i]);
    }
    if (BorderPresent(Border) && decorations) draw(kBorder, clip);
    if (Face.Enable) draw(kFace, clip);
}

HRESULT CPicture::DrawMainPicture(BYTE* dst, float t, uint32_t half, const uint32_t* eye) {
    platform::SetRectEmpty(&MainView.DrawnRect);

    // The keys at t, compared with the previous frame's evaluation.
    const MetaPosition before = MainView.Position;
    ApplyMotionAtTime(t, KeyTimes.empty() ? WholeMotionFlag : AllTracksFlag, 0);
    bool positionUnchanged = true;
    bool regionUnchanged = true;
    if (GeometryDiffers(before, MainView.Position)) {
        MainView.RenderState.Dirty = AllLayerBits;
        MainView.RenderState.MaskBufferValid = 0;  // the mask is fitted to the layer size
        positionUnchanged = false;
    }
    // A move alone needs no new layers.
    if (DiffersExactly(before.CenterX, MainView.Position.CenterX) ||
        DiffersExactly(before.CenterY, MainView.Position.CenterY) ||
        before.Alpha != MainView.Position.Alpha)
        positionUnchanged = false;
    if (MainView.Position.Alpha == 0) return S_OK;

    const MetaSourceRegion regionBefore = MainView.Region.Region;
    ApplySourceRegionKeyframes(t);
    if (RegionDiffers(regionBefore, MainView.Region.Region)) {
        MainView.RenderState.Dirty |= FaceLayerBit;
        regionUnchanged = false;
    }
    const MetaSourceRegion& region = MainView.Region.Region;
    if (MainView.Region.Enabled && IsEmpty(region.Left, region.Top, region.Right, region.Bottom))
        return E_FAIL;
    if (IsEmpty(MainView.Placement.Left, MainView.Placement.Top, MainView.Placement.Right,
                MainView.Placement.Bottom))
        return S_FALSE;

    // The cache holds one flat frame of the whole source; a mask still to be loaded keeps
    // the picture off it, so the load is retried and reported on every frame.
    const uint32_t variant = BlendVariant(Output);
    uint32_t isStatic = 0;
    if (half == 0 && Output.StereoOutputMode != StereoOutputSideBySide &&
        MainView.Source.Type != SourceImageSequence && !MaskMissing(*this))
        isStatic = IsStaticAtTime(t);
    if (isStatic && !RenderCache.Invalid && positionUnchanged && regionUnchanged)
        return ServeFromRenderCache(dst, variant);
    RenderCache.Invalid = 1;

    HRESULT hr = S_OK;
    if (!MainView.SourceBuffer.SourceFrameValid || MainView.Source.Type == SourceImageSequence) {
        hr = PrepareMainSource(half);
        if (FAILED(hr)) return hr;
        if (!MainView.SourceBuffer.SourceFrameValid) return E_FAIL;
    }
    if (MaskMissing(*this)) LoadMaskFile(ChromaKeyAndMask.MaskFile);
    if (MainView.Source.Subtype == SubtypeReveal)
        BuildRevealMask(t, &MainView.RenderState, &MainView.SourceBuffer);

    // Each half of a side-by-side source is a picture of its own, and so is every frame of
    // an image sequence.
    const bool stale =
        half != 0 || MainView.RenderState.Dirty != 0 || MainView.Source.Type == SourceImageSequence;
    const bool combined = Reflection.Enable || MotionBlur.Enable;
    if (stale) {
        hr = BuildEffectLayers(&MainView.RenderState, MainView.SourceBuffer, &MainView.Region,
                               &MainView.Placement, &MainView.Position);
        if (FAILED(hr)) return hr;
        if (combined) hr = BuildCombinedLayer(&MainView.RenderState);
    } else if (combined && !MainView.RenderState.CombinedLayer.Bits) {
        hr = BuildCombinedLayer(&MainView.RenderState);
    }
    if (FAILED(hr)) return hr;
    if (!MainView.RenderState.FaceLayer.Bits) return E_FAIL;

    const RECT clip = ClipOf(Output);
    // A view draws a copy shifted by its eye's disparity; the layers were built for the
    // engine's own placement.
    ::Placement view = MainView.Placement;
    if (eye) {
        float disparity = 0.0f;
        GetStereoDisparity(view.EnableS3Ddepth, view.S3Ddepth, &disparity);
        view.CenterX += *eye != 0 ? -disparity : disparity;
    }
    if (isStatic)
        hr = ComposeIntoRenderCache(dst, clip, &view, variant);
    else
        DrawEffectLayers(dst, Output.Stride, clip, &view, variant);
    MainView.Placement.SubPixelDrawn = view.SubPixelDrawn;

    // A source that may change from frame to frame, or a reveal, is prepared and its face
    // rebuilt on the next frame.
    if (!MainView.Source.SrcFixed || MainView.Source.Subtype == SubtypeReveal) {
        MainView.SourceBuffer.SourceFrameValid = 0;
        MainView.RenderState.Dirty |= FaceLayerBit;
    }
    if (FAILED(hr)) return hr;
    return MaskMissing(*this) ? S_FALSE : S_OK;
}
