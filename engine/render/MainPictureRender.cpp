// One frame of the main picture into a frame: the engine's own view drawn by the drawing
// every view shares, on the main road, which evaluates through the engine's operations,
// prepares the engine's source, and wraps the render cache around the drawing: a picture
// that cannot have changed is served from the cache, and a static one is composed into it;
// a moving picture with motion blur is drawn as its one smeared layer.
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "motion/MotionBlurAtTime.h"
#include "platform/Rect.h"
#include "render/compose/PictureEffects.h"
#include "render/compose/PictureRoad.h"
#include "render/layers/LayerIndex.h"

namespace {

class MainPictureRoad final : public PictureRoad {
public:
    MainPictureRoad(CPicture& picture, float t) : picture_(picture), t_(t) {}

    // The main road's view is the engine's MainView, which these operations evaluate into.
    // They are called through the interface, so an evaluation answers as a host's call would.
    void EvaluatePosition(PictureView&, float t) override {
        picture_.ApplyMotionAtTime(t, picture_.KeyTimes.empty() ? WholeMotionFlag : AllTracksFlag,
                                   0);
    }
    void EvaluateRegion(PictureView&, float t) override { picture_.ApplySourceRegionKeyframes(t); }

    bool ServeFrame(PictureView& view, const PictureEffects& effects, BYTE* dst, float t,
                    uint32_t half, bool unchanged, HRESULT* result) override {
        // The cache holds one flat frame of the whole source; a mask still to be loaded keeps
        // the picture off it, so the load is retried and reported on every frame.
        if (half == 0 && picture_.Output.StereoOutputMode != StereoOutputSideBySide &&
            view.Source.Type != SourceImageSequence && !picture_.MaskMissing())
            static_ = picture_.IsStaticAtTime(t);
        if (static_ && !picture_.RenderCache.Invalid && unchanged) {
            *result = picture_.ServeFromRenderCache(view, dst, effects.Variant);
            return true;
        }
        picture_.RenderCache.Invalid = 1;
        return false;
    }

    HRESULT PrepareSource(PictureView& view, uint32_t half) override {
        if (view.SourceBuffer.SourceFrameValid && view.Source.Type != SourceImageSequence)
            return S_OK;
        const HRESULT hr = picture_.PrepareMainSource(half);
        if (FAILED(hr)) return hr;
        return view.SourceBuffer.SourceFrameValid ? hr : E_FAIL;
    }

    // Reflection and motion blur draw from the combined layer.
    HRESULT BuildRoadLayers(PictureView& view, bool stale) override {
        const bool combined = picture_.Reflection.Enable || picture_.MotionBlur.Enable;
        if (combined && (stale || !view.RenderState.CombinedLayer.Bits))
            return picture_.BuildCombinedLayer(&view.RenderState);
        return S_OK;
    }

    HRESULT DrawLayers(PictureView& view, const PictureEffects& effects, BYTE* dst,
                       ::Placement* placement) override {
        if (static_) return picture_.ComposeIntoRenderCache(view, effects, dst, placement);
        if (Smeared()) return DrawMotionBlurLayer(view, effects, dst, placement);
        picture_.DrawEffectLayers(view, effects, dst, picture_.Output.Stride, placement,
                                  effects.Variant);
        return picture_.DrawViewReflection(view, effects, dst, picture_.Output.Stride, *placement,
                                           effects.Variant, false);
    }

private:
    // Motion blur draws a picture that moves by its position, size or turn keys; at the
    // start there is no earlier frame to have moved from.
    bool Smeared() const {
        return t_ > 0.0f && picture_.MotionBlur.Enable &&
               (!picture_.PosTrack.Keys.empty() || !picture_.SizeTrack.Keys.empty() ||
                !picture_.DegreeTrack.Keys.empty());
    }

    // The motion-blur layer holds the shadow, border and face, so it is drawn alone, and its
    // reflection is the smear's. It is kept only while the movement cannot be measured anew.
    HRESULT DrawMotionBlurLayer(PictureView& view, const PictureEffects& effects, BYTE* dst,
                                ::Placement* placement) {
        ::RenderState& state = view.RenderState;
        if (MotionBlurAtTime(picture_, t_, &picture_.MotionBlurVector) ||
            !state.MotionBlurLayer.Bits) {
            const HRESULT hr = picture_.BuildMotionBlurLayer(&state);
            if (FAILED(hr)) return hr;
        }
        RECT drawn{};
        // A layer that cannot be drawn is simply missing from the frame.
        picture_.BlendLayer(dst, picture_.Output.Width, picture_.Output.Height,
                            picture_.Output.Stride, effects.Clip, &drawn, &state, placement,
                            kMotionBlurLayer, static_cast<int32_t>(effects.Variant));
        platform::UnionRect(&view.DrawnRect, &view.DrawnRect, &drawn);
        return picture_.DrawViewReflection(view, effects, dst, picture_.Output.Stride, *placement,
                                           effects.Variant, true);
    }

    CPicture& picture_;
    float t_;
    uint32_t static_ = 0;  // nothing that draws the picture can change around this frame
};

}  // namespace

HRESULT CPicture::RenderMainPicture(BYTE* dst, float t, uint32_t half) {
    return DrawMainPicture(dst, t, half, nullptr);
}

HRESULT CPicture::DrawMainPicture(BYTE* dst, float t, uint32_t half, const uint32_t* eye) {
    const PictureEffects effects = PictureEffectsOf(Face, Border, Shadow, Output);
    MainPictureRoad road(*this, t);
    return DrawPicture(MainView, effects, road, dst, t, half, eye);
}
