// The host's render request: the checks on the frame and the time, the image-sequence
// frame chosen for t, and a side-by-side frame too narrow for its two views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/Sentinel.h"

namespace {

// Sends RenderFrame good and bad requests and reads from the engine's own state how far each one
// got. The tests write straight into the CPicture behind the handle, so odd sizes and times reach
// the render without passing a setter. The frame is filled with a known pattern first, which lets
// Untouched detect any write. The engine is declared before the reference p, which is bound from
// it; that order must stay.
class RenderFrameRequest : public testing::Test {
protected:
    void SetUp() override { FillPixels(frame.data(), 320, 240, 1280); }
    bool Untouched() { return CountChangedOutside(frame.data(), 320, 240, 1280, RECT{}) == 0; }
    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<BYTE> frame = std::vector<BYTE>(1280 * 240);
};

TEST_F(RenderFrameRequest, NullFrameIsRefusedBeforeAnyDecode) {
    // These two preconditions give the last check its meaning: there is a source that has not been
    // decoded yet, so a count still at 0 shows the refusal came first.
    ASSERT_EQ(p.MainView.Source.Type, 1);
    ASSERT_EQ(p.SourceDecoded, 0u);
    EXPECT_EQ(engine->RenderFrame(nullptr, 0.5f), E_POINTER);
    EXPECT_EQ(p.SourceDecoded, 0u);
}

TEST_F(RenderFrameRequest, FrameAndTimeAreChecked) {
    struct Case {
        const char* Name;
        int32_t Width, Height, Stride;
        float T;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The stride of 1276 is one pixel short of 320 x 4 = 1280. Each case spoils a single value, so
    // the refusal can be traced to it.
    const Case cases[] = {
        {"width 0", 0, 240, 1280, 0.5f},
        {"height 0", 320, 0, 1280, 0.5f},
        {"negative width", -1, 240, 1280, 0.5f},
        {"stride below 4 x width", 320, 240, 1276, 0.5f},
        {"NaN time", 320, 240, 1280, nan},
        {"infinite time", 320, 240, 1280, inf},
        {"negative infinite time", 320, 240, 1280, -inf},
    };
    for (const Case& c : cases) {
        p.Output.Width = c.Width;
        p.Output.Height = c.Height;
        p.Output.Stride = c.Stride;
        EXPECT_EQ(engine->RenderFrame(frame.data(), c.T), E_INVALIDARG) << c.Name;
        EXPECT_EQ(p.SourceDecoded, 0u) << c.Name;
        EXPECT_TRUE(Untouched()) << c.Name;
    }
}

class SequenceFrameIndex : public RenderFrameRequest {
protected:
    // The override replaces the base SetUp, so it has to call it to get the frame filled.
    void SetUp() override {
        RenderFrameRequest::SetUp();
        p.MainView.Source.Type = 4;
        p.Output.Duration = 1000;
        // 1000 ms at 100 ms per frame make ten frames, matching the ten files f0 to f9 added next.
        p.MsPerFrame = 100.0f;
        for (int i = 0; i < 10; ++i) p.SelectedFiles.push_back(u"f" + std::u16string(1, u'0' + i));
        // An empty buffer is enough: the list must not be empty for a frame to be chosen.
        p.DecodedFrames.push_back(std::make_unique<FrameBuffer>());
        // The picture is transparent at every time, so only the choice of frame runs.
        p.MainView.Position.Alpha = 0;
    }
};

TEST_F(SequenceFrameIndex, FrameOfTheTime) {
    struct Case {
        float T;
        uint32_t Frame;
    };
    // 0.55 x 1000 / 100 is 5.5 and gives frame 5; 0.99 gives 9. Time 1.0 would be frame 10, past
    // the last, and gives 0.
    for (const Case c : {Case{0.55f, 5}, Case{1.0f, 0}, Case{0.0f, 0}, Case{0.99f, 9}}) {
        // 77 is no valid index here, so a value left from the previous case cannot pass for a
        // result.
        p.CurrentFrameIndex = 77;
        EXPECT_EQ(engine->RenderFrame(frame.data(), c.T), S_OK) << c.T;
        EXPECT_EQ(p.CurrentFrameIndex, c.Frame) << c.T;
    }
    EXPECT_EQ(engine->RenderFrame(frame.data(), std::nanf("")), E_INVALIDARG);
}

TEST_F(SequenceFrameIndex, NothingToShowYetDrawsNothing) {
    // Opaque again, so an empty result comes from the missing frames and not from transparency.
    p.MainView.Position.Alpha = 255;
    const auto nothingDrawn = [&](const char* name) {
        p.CurrentFrameIndex = 77;
        EXPECT_EQ(engine->RenderFrame(frame.data(), 0.55f), S_OK) << name;
        // The index must keep its old value too: no frame is chosen when there is none to show.
        EXPECT_EQ(p.CurrentFrameIndex, 77u) << name;
        EXPECT_TRUE(Untouched()) << name;
    };
    p.MsPerFrame = 0.0f;
    nothingDrawn("no time per frame");
    // Restored so that the next case fails for its missing files alone.
    p.MsPerFrame = 100.0f;
    p.SelectedFiles.clear();
    nothingDrawn("frames decoded but no files");
    p.DecodedFrames.clear();
    nothingDrawn("no frame decoded");
}

// The picture is still transparent from SetUp, yet the call is refused: a missing duration counts
// before there is anything to draw.
TEST_F(SequenceFrameIndex, ClipWithoutDurationIsRefused) {
    p.Output.Duration = 0;
    EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), E_INVALIDARG);
}

TEST_F(RenderFrameRequest, SideBySideFrameTooNarrowForTwoViewsStaysAsItWas) {
    p.MainView.Source.Type = 0;
    p.Output.Width = 160;
    p.Output.StereoOutputMode = 3;
    // Two views of 160 pixels need 1280 bytes a row. 1276 is one pixel short of that but ample for
    // a single view's 640, so only the doubled width can cause the refusal.
    p.Output.Stride = 8 * 160 - 4;
    EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), E_INVALIDARG);
    EXPECT_TRUE(Untouched());
}

}  // namespace
