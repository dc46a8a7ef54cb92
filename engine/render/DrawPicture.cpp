// The drawing every view of the picture shares, the main picture's and each render
// instance's alike: the keys are evaluated at t and compared with the previous frame's
// result, so that the layers are rebuilt only when the geometry, the source region or the
// source changed; then the source is prepared, the mask and the reveal brought up to date,
// stale layers rebuilt, and the shadow, border and face layers blended, clipped to the
// visible part of the frame. The road of the view adds what only it has around this.
#include <cmath>

#include "base/RecordCompare.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "platform/Rect.h"
#include "render/compose/PictureEffects.h"
#include "render/compose/PictureRoad.h"
#include "render/layers/FaceCover.h"
#include "render/layers/LayerIndex.h"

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

}  // namespace

bool CPicture::MaskMissing() const { return !MaskLoaded && ChromaKeyAndMask.MaskFile[0] != 0; }

void CPicture::DrawEffectLayers(PictureView& view, const PictureEffects& effects, BYTE* dst,
                                int32_t pitch, ::Placement* placement, uint32_t variant) {
    const bool decorations = view.Source.ShowShadowBorderColorKey != 0;
    const RECT& clip = effects.Clip;
    const auto draw = [&](int32_t layer, const RECT& area) {
        RECT drawn;
        // A layer that cannot be drawn is simply missing from the frame.
        BlendLayer(dst, Output.Width, Output.Height, pitch, area, &drawn, &view.RenderState,
                   placement, layer, static_cast<int32_t>(variant));
        platform::UnionRect(&view.DrawnRect, &view.DrawnRect, &drawn);
    };
    const bool shadow = effects.Shadow && decorations, border = effects.Border && decorations;
    if (shadow || border) {
        // The face replaces what lies under its opaque interior, so the shadow and the border
        // are drawn only around it. The pieces' drawn rectangles and the face's still make up
        // the same union: whatever the hole leaves out lies inside the face's.
        const RECT cover = FaceCover(Output.Width, Output.Height, clip, view.RenderState,
                                     *placement, static_cast<int32_t>(variant));
        RECT pieces[4];
        const int32_t count = RectsAround(clip, cover, pieces);
        for (const int32_t layer : {kShadowLayer, kBorderLayer}) {
            if (layer == kShadowLayer ? !shadow : !border) continue;
            for (int32_t i = 0; i < count; ++i) draw(layer, pieces[i]);
        }
    }
    if (effects.Face) draw(kFaceLayer, clip);
}

HRESULT CPicture::DrawPicture(PictureView& view, const PictureEffects& effects, PictureRoad& road,
                              BYTE* dst, float t, uint32_t half, const uint32_t* eye) {
    platform::SetRectEmpty(&view.DrawnRect);
    ::RenderState& state = view.RenderState;

    // The keys at t, compared with the previous frame's evaluation.
    const MetaPosition before = view.Position;
    road.EvaluatePosition(view, t);
    bool positionUnchanged = true;
    bool regionUnchanged = true;
    if (GeometryDiffers(before, view.Position)) {
        state.Dirty = AllLayerBits;
        state.MaskBufferValid = 0;  // the mask is fitted to the layer size
        positionUnchanged = false;
    }
    // A move alone needs no new layers.
    if (DiffersExactly(before.CenterX, view.Position.CenterX) ||
        DiffersExactly(before.CenterY, view.Position.CenterY) ||
        before.Alpha != view.Position.Alpha)
        positionUnchanged = false;
    if (view.Position.Alpha == 0) return S_OK;

    const MetaSourceRegion regionBefore = view.Region.Region;
    road.EvaluateRegion(view, t);
    if (RegionDiffers(regionBefore, view.Region.Region)) {
        state.Dirty |= FaceLayerBit;
        regionUnchanged = false;
    }
    const MetaSourceRegion& region = view.Region.Region;
    if (view.Region.Enabled && IsEmpty(region.Left, region.Top, region.Right, region.Bottom))
        return E_FAIL;
    const ::Placement& placement = view.Placement;
    if (IsEmpty(placement.Left, placement.Top, placement.Right, placement.Bottom)) return S_FALSE;

    HRESULT hr = S_OK;
    if (road.ServeFrame(view, effects, dst, t, half, positionUnchanged && regionUnchanged, &hr))
        return hr;

    hr = road.PrepareSource(view, half);
    if (FAILED(hr)) return hr;
    if (MaskMissing()) LoadMaskFile(ChromaKeyAndMask.MaskFile);
    if (view.Source.Subtype == SubtypeReveal) BuildRevealMask(t, &state, &view.SourceBuffer);

    // Each half of a side-by-side source is a picture of its own, and so is every frame of
    // an image sequence.
    const bool stale = half != 0 || state.Dirty != 0 || view.Source.Type == SourceImageSequence;
    if (stale) {
        hr = BuildEffectLayers(view);
        if (FAILED(hr)) return hr;
    }
    hr = road.BuildRoadLayers(view, stale);
    if (FAILED(hr)) return hr;
    if (!state.FaceLayer.Bits) return E_FAIL;

    // An eye's view draws a copy shifted by its disparity; the layers were built for the
    // view's own placement.
    ::Placement shifted = view.Placement;
    if (eye) {
        float disparity = 0.0f;
        GetStereoDisparity(shifted.EnableS3Ddepth, shifted.S3Ddepth, &disparity);
        shifted.CenterX += *eye != 0 ? -disparity : disparity;
    }
    hr = road.DrawLayers(view, effects, dst, &shifted);
    view.Placement.SubPixelDrawn = shifted.SubPixelDrawn;

    // A source that may change from frame to frame, or a reveal, is prepared and its face
    // rebuilt on the next frame.
    if (!view.Source.SrcFixed || view.Source.Subtype == SubtypeReveal) {
        view.SourceBuffer.SourceFrameValid = 0;
        state.Dirty |= FaceLayerBit;
    }
    if (FAILED(hr)) return hr;
    return MaskMissing() ? S_FALSE : S_OK;
}
