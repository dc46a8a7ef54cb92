// Whole frames of a picture with motion blur through the real layer builders, the real
// module and the blends: a picture that does not move by its position, size or turn keys,
// or a frame at the very start, is drawn as plain layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RecordDefaults.h"
#include "motion/KeySetup.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// An 80 x 60 picture centred at (x, 0.5) of the frame.
MetaPosition Quarter(float x) {
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    pos.CenterX = x;
    return pos;
}

// The centre crosses from x0 to x1 of the frame over the clip by the position track.
void KeyPositionTrack(CPicture& p, float x0, float x1) {
    PutKey(p.PosTrack, 0.0f, Centre(x0, 0.5f));
    PutKey(p.PosTrack, 1.0f, Centre(x1, 0.5f));
    p.KeyTimes = {0.0f, 1.0f};
}

class MotionBlurFrame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        SetFrameSize(engine.get(), kW, kH);
        const MetaPosition pos = Quarter(0.5f);
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        host.assign(80 * 60, kRed);
        UseHostPicture(engine.get(), &host, 80, 60);
        EditRecord(engine.get(), &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
                   [](MetaMotionBlur& b) { b.Enable = 1; });
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    }
    RECT Drawn() {
        RECT r;
        EXPECT_EQ(engine->GetDrawnRect(&r), S_OK);
        return r;
    }

    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<uint32_t> host;
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
};

struct PlainCase {
    const char* name;
    float t;
    void (*keys)(CPicture& p);
    RECT picture;  // where the 80 x 60 picture lands at t
};

const PlainCase kPlain[] = {
    // At the start there is no earlier frame to have moved from: centre x 0.3 of 320.
    {"start_of_a_moving_picture", 0.0f, [](CPicture& p) { KeyPositionTrack(p, 0.3f, 0.7f); },
     RECT{56, 90, 136, 150}},
    {"no_keys", 0.5f, [](CPicture&) {}, RECT{120, 90, 200, 150}},
    // Whole-motion keys move the picture, but not through the three tracks the blur reads.
    {"whole_motion_keys", 0.5f,
     [](CPicture& p) {
         PutKey(p.MotionKeys, 0.0f, Quarter(0.3f));
         PutKey(p.MotionKeys, 1.0f, Quarter(0.7f));
     },
     RECT{120, 90, 200, 150}},
};

class PlainLayers : public MotionBlurFrame, public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainLayers, DrawThePictureUnsmeared) {
    const PlainCase& c = GetParam();
    c.keys(p);
    ASSERT_EQ(engine->RenderFrame(frame.data(), c.t), S_OK);
    EXPECT_TRUE(ExactlyIn(frame.data(), kW, kH, kPitch, c.picture, kRed, kBlue));
    EXPECT_TRUE(SameRect(Drawn(), c.picture));
    EXPECT_EQ(p.MainView.RenderState.MotionBlurLayer.Bits, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, PlainLayers, testing::ValuesIn(kPlain),
                         [](const testing::TestParamInfo<PlainCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
