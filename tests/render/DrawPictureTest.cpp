// The one drawing of a view, for a view that is not the engine's own: it is drawn from its
// own record through the steps of its road, in their order, and the main picture's view
// is left as it was. The face layer is an 80 x 60 red buffer for a picture a quarter of a
// 320 x 240 frame in size, centred a quarter of the way across it, so it covers exactly
// (40, 90)-(120, 150).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/RecordDefaults.h"
#include "platform/Rect.h"
#include "render/compose/PictureEffects.h"
#include "render/compose/PictureRoad.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr RECT kPicture{40, 90, 120, 150};

// A road whose keys are `keys` (none when empty), which places the view by its own position
// record and records each step.
class RecordingRoad final : public PictureRoad {
public:
    explicit RecordingRoad(CPicture& picture) : picture_(picture) {}
    void EvaluatePosition(PictureView& view, float) override {
        Note("position");
        if (keys) keys(&view.Position);
        picture_.UpdatePlacementFromMotion(&view.Placement, &view.Position);
    }
    void EvaluateRegion(PictureView&, float) override { Note("region"); }
    bool ServeFrame(PictureView&, const PictureEffects&, BYTE*, float, uint32_t, bool unchanged,
                    HRESULT* result) override {
        Note(unchanged ? "serve(unchanged)" : "serve(changed)");
        *result = served;
        return served != S_OK;
    }
    HRESULT PrepareSource(PictureView&, uint32_t) override {
        Note("prepare");
        return S_OK;
    }
    HRESULT BuildRoadLayers(PictureView&, bool) override {
        Note("build");
        return S_OK;
    }
    HRESULT DrawLayers(PictureView& view, const PictureEffects& effects, BYTE* dst,
                       ::Placement* placement) override {
        Note("draw");
        picture_.DrawEffectLayers(view, effects, dst, kPitch, placement, effects.Variant);
        return S_OK;
    }

    std::function<void(MetaPosition*)> keys;
    std::string steps;
    HRESULT served = S_OK;  // anything else: the road answers the frame with it

private:
    void Note(const char* step) {
        if (!steps.empty()) steps += " ";
        steps += step;
    }
    CPicture& picture_;
};

class DrawPicture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        view.Source = DefaultSource();
        view.Position = DefaultPosition();
        view.Position.Width = view.Position.Height = 0.25f;
        view.Position.CenterX = 0.25f;
        // Layers and source as a build would leave them.
        FillLayer(&view.RenderState.FaceLayer, 80, 60, kRed);
        view.RenderState.Dirty = 0;
        view.SourceBuffer.SourceFrameValid = 1;
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    }
    HRESULT Draw() {
        const PictureEffects effects = PictureEffectsOf(p.Face, p.Border, p.Shadow, p.Output);
        return p.DrawPicture(view, effects, road, frame.data(), 0.5f, 0, nullptr);
    }
    testing::AssertionResult RedExactlyAt(const RECT& rect) {
        return ExactlyIn(frame.data(), kW, kH, kPitch, rect, kRed, kBlue);
    }

    EngineHandle engine;
    CPicture& p = *engine.picture();
    PictureView view;
    RecordingRoad road{p};
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
};

TEST_F(DrawPicture, DrawsTheViewFromItsOwnRecordInTheOrderOfItsRoad) {
    const RECT mainDrawn{1, 2, 3, 4};
    p.MainView.DrawnRect = mainDrawn;
    const ::Placement mainPlacement = p.MainView.Placement;

    ASSERT_EQ(Draw(), S_OK);
    EXPECT_EQ(road.steps, "position region serve(unchanged) prepare build draw");
    EXPECT_TRUE(RedExactlyAt(kPicture));
    EXPECT_TRUE(SameRect(view.DrawnRect, kPicture));
    EXPECT_TRUE(SameRect(p.MainView.DrawnRect, mainDrawn));
    EXPECT_EQ(p.MainView.Placement.CenterX, mainPlacement.CenterX);
    EXPECT_EQ(p.MainView.Placement.Left, mainPlacement.Left);
}

TEST_F(DrawPicture, AMoveIsAChangeButRebuildsNoLayer) {
    ASSERT_EQ(Draw(), S_OK);
    road.steps.clear();
    road.keys = [](MetaPosition* pos) { pos->CenterX = 0.5f; };
    road.served = S_FALSE;  // stops the drawing once the change is known
    EXPECT_EQ(Draw(), S_FALSE);
    EXPECT_EQ(road.steps, "position region serve(changed)");
    EXPECT_EQ(view.RenderState.Dirty, 0);
}

TEST_F(DrawPicture, FrameTheRoadServesEndsTheDrawing) {
    road.served = S_FALSE;
    EXPECT_EQ(Draw(), S_FALSE);
    EXPECT_EQ(road.steps, "position region serve(unchanged)");
    EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}, kBlue), 0);
    EXPECT_TRUE(platform::IsRectEmpty(&view.DrawnRect));
}

TEST_F(DrawPicture, ShapeChangeMarksOnlyThatViewsLayers) {
    p.MainView.RenderState.Dirty = 0;
    road.keys = [](MetaPosition* pos) { pos->Width = 0.5f; };
    road.served = S_FALSE;
    EXPECT_EQ(Draw(), S_FALSE);
    EXPECT_EQ(road.steps, "position region serve(changed)");
    EXPECT_EQ(view.RenderState.Dirty, AllLayerBits);
    EXPECT_EQ(p.MainView.RenderState.Dirty, 0);
}

}  // namespace
