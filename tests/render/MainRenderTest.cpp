// The main picture render on layers filled by hand: what a frame draws and reports, when a
// frame comes from the render cache, how a view is shifted, and the checks made before
// anything is drawn. The face layer is an 80 x 60 red buffer for a picture centred on a
// 320 x 240 frame at a quarter of its size, so it covers exactly (120, 90)-(200, 150).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/RecordDefaults.h"
#include "motion/KeySetup.h"
#include "platform/Rect.h"
#include "tests/render/CountingVelmora.h"
#include "tests/render/LayerFixtures.h"
#include "tests/render/StereoFakes.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr RECT kPicture{120, 90, 200, 150};

MetaPosition Quarter() {
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    return pos;
}

class MainRender : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        p.MainView.Source.Type = 0;  // nothing to decode
        const MetaPosition pos = Quarter();
        ASSERT_EQ(p.SetPosition(&pos), S_OK);
        HandLayers();
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    }
    // Layers and source as a build would leave them.
    void HandLayers(uint32_t pixel = kRed) {
        FillLayer(&p.MainView.RenderState.FaceLayer, 80, 60, pixel);
        p.MainView.RenderState.Dirty = 0;
        p.MainView.SourceBuffer.SourceFrameValid = 1;
    }
    HRESULT Render(float t = 0.5f) { return engine->RenderFrame(frame.data(), t); }
    RECT Drawn() {
        RECT r;
        EXPECT_EQ(engine->GetDrawnRect(&r), S_OK);
        return r;
    }
    bool Untouched() {
        return CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}, kBlue) == 0;
    }
    // Exactly rect is red and everything else blue.
    testing::AssertionResult RedExactlyAt(const RECT& rect) {
        return ExactlyIn(frame.data(), kW, kH, kPitch, rect, kRed, kBlue);
    }

    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
};

TEST_F(MainRender, DrawsTheFaceWhereThePlacementIs) {
    ASSERT_EQ(Render(), S_OK);
    EXPECT_TRUE(RedExactlyAt(kPicture));
    EXPECT_TRUE(SameRect(Drawn(), kPicture));
}

TEST_F(MainRender, StaticFrameAfterTheFirstComesFromTheCache) {
    ASSERT_EQ(Render(), S_OK);
    EXPECT_EQ(p.RenderCache.Invalid, 0u);
    // A rebuilt or blended face would now draw green.
    HandLayers(kGreen);
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    CountingVelmora counter(p);
    ASSERT_EQ(Render(), S_OK);
    EXPECT_EQ(counter.blends, 1);
    EXPECT_TRUE(RedExactlyAt(kPicture));
    EXPECT_TRUE(SameRect(Drawn(), kPicture));
}

TEST_F(MainRender, SourceThatMayChangeIsDrawnAfresh) {
    p.MainView.Source.SrcFixed = 0;
    ASSERT_EQ(Render(), S_OK);
    EXPECT_EQ(p.RenderCache.Invalid, 1u);
    EXPECT_EQ(p.MainView.SourceBuffer.SourceFrameValid, 0u);
    EXPECT_EQ(p.MainView.RenderState.Dirty, FaceLayerBit);
}

TEST_F(MainRender, CentreOnlyMoveRebuildsNoLayerButIsNotServedFromTheCache) {
    // Two still stretches, the second further right.
    MetaPosition left = Quarter(), right = Quarter();
    right.CenterX = 0.5f + 10.0f / kW;
    PutKey(p.MotionKeys, 0.0f, left);
    PutKey(p.MotionKeys, 0.1f, left);
    PutKey(p.MotionKeys, 0.5f, right);
    PutKey(p.MotionKeys, 0.6f, right);
    ASSERT_EQ(Render(0.05f), S_OK);
    EXPECT_EQ(p.RenderCache.Invalid, 0u);
    EXPECT_TRUE(RedExactlyAt(kPicture));
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    ASSERT_EQ(Render(0.55f), S_OK);
    EXPECT_EQ(p.MainView.RenderState.Dirty, 0);
    EXPECT_TRUE(RedExactlyAt(RECT{130, 90, 210, 150}));
}

TEST_F(MainRender, CacheIsReallocatedOnlyForANewOutputSize) {
    ASSERT_EQ(Render(), S_OK);
    const BYTE* bits = p.RenderCache.Bits;
    // Poison the cache; the next composition clears it before drawing.
    std::memset(p.RenderCache.Bits, 0x7F, size_t(p.RenderCache.RowBytes()) * p.RenderCache.Height);
    MetaOutput out = p.Output;
    ASSERT_EQ(p.SetOutput(&out), S_OK);
    p.InvalidateRenderCache();
    ASSERT_EQ(Render(), S_OK);
    EXPECT_EQ(p.RenderCache.Bits, bits);
    EXPECT_EQ(CountChangedOutside(p.RenderCache.Bits, kW, kH, kW * 4, kPicture, 0), 0);

    out.Width = 400;
    out.Height = 300;
    out.Stride = 1600;
    ASSERT_EQ(p.SetOutput(&out), S_OK);
    HandLayers();
    std::vector<BYTE> larger(1600 * 300);
    ASSERT_EQ(engine->RenderFrame(larger.data(), 0.5f), S_OK);
    EXPECT_EQ(p.RenderCache.Width, 400);
    EXPECT_EQ(p.RenderCache.Height, 300);
    EXPECT_EQ(p.RenderCache.Invalid, 0u);
}

TEST_F(MainRender, HalvesSideBySideOutputAndSequencesNeverUseTheCache) {
    const auto neitherReusedNorComposed = [&] {
        EXPECT_EQ(p.RenderCache.Invalid, 1u);
        EXPECT_EQ(p.RenderCache.Allocated, 0u);
    };
    for (uint32_t half : {1u, 2u}) {
        HandLayers();
        p.RenderMainPicture(frame.data(), 0.5f, half);
        neitherReusedNorComposed();
    }
    HandLayers();
    p.Output.StereoOutputMode = 3;
    EXPECT_EQ(p.RenderMainPicture(frame.data(), 0.5f, 0), S_OK);
    neitherReusedNorComposed();
    p.Output.StereoOutputMode = 0;
    p.MainView.Source.Type = 4;
    p.RenderMainPicture(frame.data(), 0.5f, 0);
    neitherReusedNorComposed();
}

TEST_F(MainRender, ExitsBeforeDrawing) {
    p.MainView.DrawnRect = kPicture;
    p.MainView.Position.Alpha = 0;
    EXPECT_EQ(Render(), S_OK);
    EXPECT_TRUE(Untouched());
    const RECT drawn = Drawn();
    EXPECT_TRUE(platform::IsRectEmpty(&drawn));
    p.MainView.Position.Alpha = 255;

    p.MainView.Region.Enabled = 1;
    p.MainView.Region.Region = MetaSourceRegion{10, 10, 10, 40, 0.0f};
    EXPECT_EQ(Render(), E_FAIL);
    EXPECT_TRUE(Untouched());
    p.MainView.Region.Enabled = 0;

    p.MainView.Position.Width = 0.0f;
    EXPECT_EQ(Render(), S_FALSE);
    EXPECT_TRUE(Untouched());
}

TEST_F(MainRender, UnloadableMaskIsReportedOnEveryFrame) {
    const char16_t name[] = u"no-such-mask.png";
    std::memcpy(p.ChromaKeyAndMask.MaskFile, name, sizeof name);
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        EXPECT_EQ(Render(), S_FALSE) << frameNumber;
        EXPECT_TRUE(RedExactlyAt(kPicture)) << frameNumber;
        EXPECT_EQ(p.RenderCache.Invalid, 1u) << frameNumber;
    }
}

TEST_F(MainRender, VisibleRectangleClipsTheLayers) {
    p.Output.VisibleRect[0] = 0.5f;
    p.Output.VisibleRect[2] = 0.5f;
    ASSERT_EQ(Render(), S_OK);
    EXPECT_TRUE(RedExactlyAt(RECT{160, 90, 200, 150}));
    EXPECT_TRUE(SameRect(Drawn(), RECT{160, 90, 200, 150}));
}

TEST_F(MainRender, ViewsAreShiftedByTheDisparity) {
    FixedDisparityDorvix dorvix(p, 2.0f);
    ASSERT_TRUE(dorvix.loaded());
    p.MainView.Position.EnableS3Ddepth = 1;
    p.MainView.Position.S3Ddepth = 0.25f;
    struct Case {
        int32_t Mode;
        int32_t Shift;
    };
    // Mode 1 draws eye 1 alone, mode 2 eye 0 alone.
    for (const Case c : {Case{1, -2}, Case{2, 2}}) {
        p.Output.StereoOutputMode = c.Mode;
        p.InvalidateRenderCache();  // as the output setter does
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        ASSERT_EQ(Render(), S_OK) << c.Mode;
        const RECT shifted{kPicture.left + c.Shift, kPicture.top, kPicture.right + c.Shift,
                           kPicture.bottom};
        EXPECT_TRUE(RedExactlyAt(shifted)) << c.Mode;
        EXPECT_TRUE(SameRect(Drawn(), shifted)) << c.Mode;
    }
    RenderParams params;
    ASSERT_EQ(engine->GetRenderParams(0.5f, &params), S_OK);
    EXPECT_EQ(params.RenderPlacement.Disparity, 2.0f);
    // A failed query leaves the picture unshifted.
    dorvix.fails = true;
    p.InvalidateRenderCache();
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    ASSERT_EQ(Render(), S_OK);
    EXPECT_TRUE(RedExactlyAt(kPicture));
}

TEST_F(MainRender, FlatOutputHasNoDisparity) {
    FixedDisparityDorvix dorvix(p, 2.0f);
    p.MainView.Position.EnableS3Ddepth = 1;
    float disparity = -1.0f;
    EXPECT_EQ(p.GetStereoDisparity(1, 0.25f, &disparity), S_OK);
    EXPECT_EQ(disparity, 0.0f);
    RenderParams params;
    ASSERT_EQ(engine->GetRenderParams(0.5f, &params), S_OK);
    EXPECT_EQ(params.RenderPlacement.Disparity, 0.0f);
    // A view of a flat output is drawn where the plain render draws it.
    ASSERT_EQ(p.RenderMainPictureView(frame.data(), 0.5f, 1, 0), S_OK);
    EXPECT_TRUE(RedExactlyAt(kPicture));
}

}  // namespace
