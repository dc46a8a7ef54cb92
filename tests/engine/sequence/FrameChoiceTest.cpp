// The frame shown at a time t of the clip: truncate(clip duration * t / time per frame),
// t held to 0..1, around the sequence again when the clip is longer. Frames not decoded are
// decoded on demand, so each answer is checked by the colour of the frame delivered.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/sequence/SequenceEngine.h"

namespace {

void SetClipDuration(IVOM_Picture* engine, uint32_t durationMs) {
    MetaOutput out{};
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    out.Duration = durationMs;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
}

// The colour of the first pixel of the frame delivered at t (0 when none is).
uint32_t FrameAt(IVOM_Picture* engine, float t) {
    int32_t w = 0, h = 0, pitch = 0;
    if (engine->GetAnimationFrame(t, nullptr, &w, &h, &pitch) != S_OK) return 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    if (engine->GetAnimationFrame(t, reinterpret_cast<BYTE*>(pixels.data()), &w, &h, &pitch) !=
        S_OK)
        return 0;
    return pixels[0];
}

struct ChoiceCase {
    const char* name;
    uint32_t clipMs;
    float t;
    uint32_t frame;
};

std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }

// 100 frames over 15000 ms: 150 ms each.
class FrameChoice : public ::testing::TestWithParam<ChoiceCase>, protected SequenceEngine {
protected:
    FrameChoice() : SequenceEngine(100) {}
};

TEST_P(FrameChoice, TheClipTimeOverTheTimePerFrame) {
    const ChoiceCase& c = GetParam();
    SetClipDuration(engine.get(), c.clipMs);
    EXPECT_EQ(FrameAt(engine.get(), c.t), FrameColour(c.frame));
    EXPECT_EQ(p->CurrentFrameIndex, c.frame);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FrameChoice, ::testing::Values(
    ChoiceCase{"start", 15000, 0.0f, 0},
    ChoiceCase{"middle", 15000, 0.5f, 50},          // 7500 / 150
    ChoiceCase{"end_wraps_to_the_first", 15000, 1.0f, 0},  // 100 mod 100
    ChoiceCase{"before_the_start", 15000, -0.2f, 0},
    ChoiceCase{"after_the_end", 15000, 7.0f, 0},
    ChoiceCase{"not_a_number", 15000, std::numeric_limits<float>::quiet_NaN(), 0},
    ChoiceCase{"longer_clip_repeats", 30000, 0.75f, 50}),  // 22500 / 150 = 150, mod 100
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FrameChoiceExtremes, AnExtremeClipStaysInTheList) {
    // 299 frames over 1 ms: a frame time of 1/299 ms against a clip of 2^32 - 1 ms.
    SequenceEngine s(299, 1);
    SetClipDuration(s.engine.get(), std::numeric_limits<uint32_t>::max());
    for (float t : {0.3f, 1.0f}) {
        int32_t w = 0, h = 0, pitch = 0;
        ASSERT_EQ(s.engine->GetAnimationFrame(t, nullptr, &w, &h, &pitch), S_OK);
        EXPECT_LT(s.p->CurrentFrameIndex, 299u);
    }
}

TEST(FrameChoiceRefused, WithoutAClipAFrameTimeOrFramesThereIsNoFrame) {
    int32_t w = 0, h = 0, pitch = 0;
    {
        SequenceEngine s(4);
        SetClipDuration(s.engine.get(), 0);
        EXPECT_EQ(s.engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), E_INVALIDARG);
    }
    {
        SequenceEngine s(4, 0);  // MsPerFrame 0
        EXPECT_EQ(s.engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), E_INVALIDARG);
    }
    {
        SequenceEngine s(0);
        EXPECT_EQ(s.engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), E_INVALIDARG);
        EXPECT_EQ(s.engine->GetAnimationFrame(0.5f, nullptr, nullptr, &h, &pitch), E_POINTER);
    }
}

}  // namespace
