// A render instance's view drawn by the drawing every view shares, on a road that adds
// nothing around it: the keys are evaluated into the instance's own records, its source is
// prepared from the host pixels handed with the call, and its layers are blended straight
// into the frame every time, with no render cache, combined layer, motion blur or
// reflection.
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/source/HostPictureFill.h"
#include "motion/EffectTrackEvaluation.h"
#include "render/compose/PictureEffects.h"
#include "render/compose/PictureRoad.h"

namespace {

class InstanceRoad final : public PictureRoad {
public:
    InstanceRoad(CPicture& picture, RenderInstance& instance)
        : picture_(picture), instance_(instance) {}

    // The keys that drive the picture: the effect tracks once any were keyed, else the
    // whole-motion map. A failed evaluation leaves the placement where it was.
    void EvaluatePosition(PictureView& view, float t) override {
        const HRESULT hr =
            picture_.KeyTimes.empty()
                ? picture_.GetMotionValue(t, picture_.MotionKeys.Keys, &view.Position, false, false)
                : EvaluateEffectTracks(picture_, t, AllTracksFlag, &view.Position, false, false);
        if (SUCCEEDED(hr)) picture_.UpdatePlacementFromMotion(&view.Placement, &view.Position);
    }

    // The region's float rectangle is refreshed from its integer edges, which are in the host
    // picture's pixels; a kept working picture may be smaller.
    void EvaluateRegion(PictureView& view, float t) override {
        picture_.GetSourceRegionAtTime(t, &view.Region);
        const PaddedBuffer& prepared = view.SourceBuffer;
        if (prepared.Aligned)
            ScaleRegionToWorkingSize(&view.Region,
                                     {view.BufferSource.Width, view.BufferSource.Height},
                                     {prepared.Width, prepared.Height});
    }

    bool ServeFrame(PictureView&, const PictureEffects&, BYTE*, float, uint32_t, bool,
                    HRESULT*) override {
        return false;
    }

    // The host pixels handed with this call are those of the half drawn, so the half needs
    // no cutting here.
    HRESULT PrepareSource(PictureView& view, uint32_t) override {
        if (view.SourceBuffer.SourceFrameValid) return S_OK;
        const HRESULT hr = picture_.PrepareSourceBufferOnce(&instance_);
        if (FAILED(hr)) return hr;
        return view.SourceBuffer.SourceFrameValid ? hr : E_FAIL;
    }

    HRESULT BuildRoadLayers(PictureView&, bool) override { return S_OK; }

    HRESULT DrawLayers(PictureView& view, const PictureEffects& effects, BYTE* dst,
                       ::Placement* placement) override {
        picture_.DrawEffectLayers(view, effects, dst, picture_.Output.Stride, placement,
                                  effects.Variant);
        return S_OK;
    }

private:
    CPicture& picture_;
    RenderInstance& instance_;
};

}  // namespace

HRESULT CPicture::DrawInstance(RenderInstance& instance, const BYTE* src, BYTE* dst, float t,
                               uint32_t half, const uint32_t* eye) {
    // The record keeps the host's pointer as the host's own buffer records do; the
    // preparation only reads through it.
    instance.View.BufferSource.Bits = const_cast<BYTE*>(src);
    const PictureEffects effects = PictureEffectsOf(Face, Border, Shadow, Output);
    InstanceRoad road(*this, instance);
    return DrawPicture(instance.View, effects, road, dst, t, half, eye);
}

HRESULT CPicture::RenderInstanceView(const BYTE* src, BYTE* dst, float t, int32_t index,
                                     uint32_t eye, uint32_t half) {
    if (!LoadDorvix()) return E_INVALIDARG;
    if (index < 0 || static_cast<size_t>(index) >= Instances.size()) return E_INVALIDARG;
    RenderInstance& instance = Instances[static_cast<size_t>(index)];
    // The two views of a side-by-side frame are drawn from different halves of the host
    // frame, each prepared afresh.
    if (instance.View.Source.S3DSourceMode != StereoSourcePlain &&
        Output.StereoOutputMode == StereoOutputSideBySide)
        instance.View.SourceBuffer.SourceFrameValid = 0;
    return DrawInstance(instance, src, dst, t, half, &eye);
}
