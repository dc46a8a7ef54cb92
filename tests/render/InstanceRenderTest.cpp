// Render instances drawn through the host's request, from the host pixels handed with each
// call, by the real layer builder and blends: where each instance lands, what a fixed source
// keeps, what is rebuilt between frames, what the host is told, and the views of its eyes.
// An 80 x 60 host picture a quarter of a 320 x 240 frame in size, centred, covers exactly
// (120, 90)-(200, 150).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/RecordDefaults.h"
#include "motion/KeySetup.h"
#include "tests/render/CountingVelmora.h"
#include "tests/render/LayerFixtures.h"
#include "tests/render/StereoFakes.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/FailingPixelMemory.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr RECT kPicture{120, 90, 200, 150};

MetaPosition Quarter(float centreX = 0.5f) {
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    pos.CenterX = centreX;
    return pos;
}

std::vector<uint32_t> Filled(int32_t width, int32_t height, uint32_t pixel) {
    return std::vector<uint32_t>(size_t(width) * height, pixel);
}

class InstanceRender : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        SetFrameSize(engine.get(), kW, kH);
        const MetaPosition pos = Quarter();
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        UseHostPicture(engine.get(), &mainHost, 80, 60);
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    }
    void Instances(int32_t count, BOOL fixed = 1) {
        EditRecord(engine.get(), &IVOM_Picture::GetSource, &IVOM_Picture::SetSource,
                   [&](MetaSource& s) { s.SrcFixed = fixed; });
        ASSERT_EQ(engine->SetInstanceCount(count), S_OK);
    }
    HRESULT Draw(const std::vector<uint32_t>& host, int32_t index = 0, float t = 0.5f) {
        return engine->RenderInstanceFrame(reinterpret_cast<const BYTE*>(host.data()), frame.data(),
                                           t, index);
    }
    testing::AssertionResult ExactlyAt(const RECT& rect, uint32_t inside) {
        return ExactlyIn(frame.data(), kW, kH, kPitch, rect, inside, kBlue);
    }
    PictureView& view(int32_t index = 0) { return p.Instances[size_t(index)].View; }

    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<uint32_t> mainHost = Filled(80, 60, kRed);
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
};

TEST_F(InstanceRender, FixedSourceKeepsTheFirstCallsPicture) {
    struct Case {
        BOOL Fixed;
        uint32_t Second;
    };
    for (const Case c : {Case{1, kRed}, Case{0, kGreen}}) {
        Instances(1, c.Fixed);
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        ASSERT_EQ(Draw(Filled(80, 60, kRed)), S_OK) << c.Fixed;
        EXPECT_TRUE(ExactlyAt(kPicture, kRed)) << c.Fixed;
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        ASSERT_EQ(Draw(Filled(80, 60, kGreen)), S_OK) << c.Fixed;
        EXPECT_TRUE(ExactlyAt(kPicture, c.Second)) << c.Fixed;
    }
}

TEST_F(InstanceRender, TwoInstancesShareAFrameAndLeaveThePictureAlone) {
    Instances(2);
    p.DecodedWidth = 77;
    p.DecodedHeight = 55;
    const ::Placement mainPlacement = p.MainView.Placement;
    // Instance 0: the 80 x 60 red picture centred at (80, 120).
    view(0).Position.CenterX = 0.25f;
    // Instance 1: a 40 x 30 green picture an eighth of the frame in size at (240, 60).
    view(1).Position.Width = view(1).Position.Height = 0.125f;
    view(1).Position.CenterX = 0.75f;
    view(1).Position.CenterY = 0.25f;
    view(1).BufferSource.Width = 40;
    view(1).BufferSource.Height = 30;
    view(1).BufferSource.Stride = 160;
    const std::vector<uint32_t> red = Filled(80, 60, kRed);
    const std::vector<uint32_t> green = Filled(40, 30, kGreen);
    ASSERT_EQ(Draw(red, 0), S_OK);
    ASSERT_EQ(Draw(green, 1), S_OK);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const bool inRed = x >= 40 && x < 120 && y >= 90 && y < 150;
            const bool inGreen = x >= 220 && x < 260 && y >= 45 && y < 75;
            ASSERT_EQ(PixelAt(frame.data(), kPitch, x, y), inRed     ? kRed
                                                           : inGreen ? kGreen
                                                                     : kBlue)
                << x << ", " << y;
        }
    EXPECT_TRUE(SameRect(view(0).DrawnRect, RECT{40, 90, 120, 150}));
    EXPECT_TRUE(SameRect(view(1).DrawnRect, RECT{220, 45, 260, 75}));
    EXPECT_EQ(p.DecodedWidth, 77);
    EXPECT_EQ(p.DecodedHeight, 55);
    EXPECT_EQ(p.MainView.Placement.CenterX, mainPlacement.CenterX);
    EXPECT_EQ(p.MainView.SourceBuffer.Aligned, nullptr);
}

TEST_F(InstanceRender, MoveAloneRebuildsNothingAndAResizeRebuilds) {
    Instances(1);
    const std::vector<uint32_t> red = Filled(80, 60, kRed);
    ASSERT_EQ(Draw(red), S_OK);
    view().Position.CenterX = 0.25f;
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    {
        // Any module call but a blend fails while it is in place.
        CountingVelmora counter(p);
        ASSERT_EQ(Draw(red), S_OK);
        EXPECT_EQ(counter.blends, 1);
    }
    EXPECT_TRUE(ExactlyAt(RECT{40, 90, 120, 150}, kRed));
    EXPECT_EQ(view().RenderState.Dirty, 0);

    // A new size by the keys: the layers are rebuilt.
    MetaPosition wider = Quarter();
    wider.Width = 0.5f;
    PutKey(p.MotionKeys, 0.5f, wider);
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    ASSERT_EQ(Draw(red), S_OK);
    EXPECT_TRUE(ExactlyAt(RECT{80, 90, 240, 150}, kRed));
}

TEST_F(InstanceRender, TransparentPictureDrawsAndPreparesNothing) {
    Instances(1);
    view().Position.Alpha = 0;
    ASSERT_EQ(Draw(Filled(80, 60, kRed)), S_OK);
    EXPECT_TRUE(ExactlyAt(RECT{}, kRed));
    EXPECT_EQ(view().SourceBuffer.Aligned, nullptr);
    EXPECT_EQ(view().SourceBuffer.SourceFrameValid, 0u);
}

TEST_F(InstanceRender, MissingMaskIsReportedOnEveryCall) {
    const std::u16string path = u"/nonexistent/instance-mask.png";
    std::copy(path.begin(), path.end(), p.ChromaKeyAndMask.MaskFile);
    p.ChromaKeyAndMask.MaskFile[path.size()] = 0;
    Instances(1);
    for (int call = 0; call < 2; ++call) {
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        EXPECT_EQ(Draw(Filled(80, 60, kRed)), S_FALSE) << call;
        EXPECT_TRUE(ExactlyAt(kPicture, kRed)) << call;
    }
}

TEST_F(InstanceRender, FlatLayoutWithoutHostPixelsDrawsTheKeptSource) {
    Instances(1);
    ASSERT_EQ(Draw(Filled(80, 60, kRed)), S_OK);
    // A stereoscopic source in an output mode the engine does not know: the flat picture,
    // from no host pixels.
    view().Source.S3DSourceMode = 1;
    p.Output.StereoOutputMode = 9;
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    ASSERT_EQ(Draw(Filled(80, 60, kGreen)), S_OK);
    EXPECT_TRUE(ExactlyAt(kPicture, kRed));
    // With nothing kept there is nothing to draw from.
    view().SourceBuffer.SourceFrameValid = 0;
    EXPECT_EQ(Draw(Filled(80, 60, kGreen)), E_FAIL);
}

class InstanceViews : public InstanceRender {
protected:
    void SetUp() override {
        InstanceRender::SetUp();
        ASSERT_TRUE(dorvix.loaded());
    }
    FixedDisparityDorvix dorvix{p, 3.0f};
};

TEST_F(InstanceViews, EyesAreShiftedByTheInstancesOwnDisparity) {
    // One key: the picture is drawn at fractional positions, so half a pixel shows.
    MetaPosition keyed = Quarter();
    keyed.EnableS3Ddepth = 1;
    keyed.S3Ddepth = 0.5f;
    PutKey(p.MotionKeys, 0.5f, keyed);
    Instances(1);
    // The picture's own placement has no depth: only the instance's counts.
    p.MainView.Placement.EnableS3Ddepth = 0;
    p.MainView.Position.EnableS3Ddepth = 0;
    struct Case {
        int32_t AspectX, AspectY;  // the output's shape: pixel aspect 1.0 at 4 : 3, 0.5 at 8 : 3
        int32_t Mode;              // 1 eye 1 alone, 2 eye 0 alone
        double Shift;
    };
    const Case cases[] = {{4, 3, 2, 3.0}, {4, 3, 1, -3.0}, {8, 3, 2, 1.5}, {8, 3, 1, -1.5}};
    for (const Case& c : cases) {
        p.Output.OutputAspectRatioX = c.AspectX;
        p.Output.OutputAspectRatioY = c.AspectY;
        p.Output.StereoOutputMode = c.Mode;
        p.Output.Source = 1;  // the frame's alpha shows what was drawn
        std::fill(frame.begin(), frame.end(), 0);
        ASSERT_EQ(Draw(Filled(80, 60, kRed)), S_OK) << c.Mode;
        const Centroid at = AlphaCentroid(frame.data(), kW, kH, kPitch);
        EXPECT_NEAR(at.X, 160.0 + c.Shift, 0.05) << c.AspectX << " mode " << c.Mode;
        EXPECT_NEAR(at.Y, 120.0, 0.05) << c.AspectX << " mode " << c.Mode;
    }
}

TEST_F(InstanceViews, EachViewOfASideBySideFrameShowsItsOwnHalf) {
    Instances(1);
    // Two halves of 80 x 60: red on the left, green on the right. Whichever half is the
    // stereoscopic one (layout 1 the left, 2 the right, 3 both), the left view is drawn from
    // the left half and the right view from the right half, on every call of a fixed source.
    view().BufferSource.Stride = 2 * 80 * 4;
    std::vector<uint32_t> host(size_t(160) * 60);
    for (size_t i = 0; i < host.size(); ++i) host[i] = i % 160 < 80 ? kRed : kGreen;
    p.Output.StereoOutputMode = 3;
    p.Output.Width = kW / 2;
    p.Output.Stride = kPitch;
    // Each view is 160 x 240, the picture a quarter of it: 40 x 60 pixels.
    for (int call = 0; call < 6; ++call) {
        view().Source.S3DSourceMode = 1 + call / 2;
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        ASSERT_EQ(Draw(host), S_OK) << call;
        int32_t red[2] = {0, 0}, green[2] = {0, 0};
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const uint32_t v = PixelAt(frame.data(), kPitch, x, y);
                red[x >= kW / 2] += v == kRed;
                green[x >= kW / 2] += v == kGreen;
            }
        EXPECT_EQ(red[0], 40 * 60) << call;
        EXPECT_EQ(green[0], 0) << call;
        EXPECT_EQ(red[1], 0) << call;
        EXPECT_EQ(green[1], 40 * 60) << call;
    }
    // A frame too narrow for two views is refused, and the buffers can still be released.
    p.Output.Stride = kPitch - 4;
    EXPECT_EQ(Draw(host), E_INVALIDARG);
    EXPECT_EQ(engine->ReleaseBuffers(), S_OK);
}

TEST_F(InstanceViews, RevealSourceIsDrawnWhenMemoryRunsShort) {
    Instances(1);
    view().Source.Subtype = 1;
    p.Output.StereoOutputMode = 1;
    const std::vector<uint32_t> red = Filled(80, 60, kRed);
    ASSERT_EQ(Draw(red), S_OK);
    // The next call prepares its source and builds its face again, in the blocks it has.
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    EXPECT_EQ(WithPixelBlocks(0, [&] { return Draw(red); }), S_OK);
}

}  // namespace
