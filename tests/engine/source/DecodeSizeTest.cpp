// The decode size: the picture's largest placement, widened or narrowed to the picture's
// shape (covering it, or fitted inside with stretch mode 1), then capped by the output
// quality at twice or once the output size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "keyframes/KeyDefaults.h"
#include "tests/engine/source/SourceEngine.h"

namespace {

struct DecodeSizeCase {
    const char* name;
    int32_t outputWidth, outputHeight, aspectX, aspectY, quality;
    float positionWidth, positionHeight;
    int32_t stretchMode;
    SIZE view;
    float viewPixelAspect;
    SIZE expected;
};

std::ostream& operator<<(std::ostream& os, const DecodeSizeCase& c) { return os << c.name; }

class DecodeSize : public ::testing::TestWithParam<DecodeSizeCase> {};

TEST_P(DecodeSize, FollowsTheLargestPlacementAndTheQualityCap) {
    const DecodeSizeCase& c = GetParam();
    EngineHandle engine;
    SetOutputSize(engine.get(), c.outputWidth, c.outputHeight, c.aspectX, c.aspectY, c.quality);
    SetPositionSize(engine.get(), c.positionWidth, c.positionHeight);
    engine.picture()->MainView.Source.SrcStretchMode = c.stretchMode;
    SIZE out{};
    ASSERT_EQ(engine.picture()->GetDecodeSize(&out, c.view, c.viewPixelAspect, 1.0f), S_OK);
    EXPECT_EQ(out.cx, c.expected.cx);
    EXPECT_EQ(out.cy, c.expected.cy);
}

// Box 960 x 720 (3.0 of a 320 x 240 frame) over a 4000 x 3000 picture has the picture's shape.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeSize,
    ::testing::Values(
        DecodeSizeCase{"quality3_caps_at_the_output", 320, 240, 4, 3, 3, 3.0f, 3.0f, 0, {4000, 3000}, 1.0f, {320, 240}},
        DecodeSizeCase{"quality2_caps_at_twice", 320, 240, 4, 3, 2, 3.0f, 3.0f, 0, {4000, 3000}, 1.0f, {640, 480}},
        DecodeSizeCase{"quality1_no_cap", 320, 240, 4, 3, 1, 3.0f, 3.0f, 0, {4000, 3000}, 1.0f, {960, 720}},
        DecodeSizeCase{"quality0_no_cap", 320, 240, 4, 3, 0, 3.0f, 3.0f, 0, {4000, 3000}, 1.0f, {960, 720}},
        DecodeSizeCase{"quality2_box_not_beyond_twice", 320, 240, 4, 3, 2, 2.0f, 2.0f, 0, {4000, 3000}, 1.0f, {640, 480}},
        // A 2:1 picture covers the 4:3 box with 1440 x 720, or fits inside it with 960 x 480.
        DecodeSizeCase{"cover_widens", 320, 240, 4, 3, 0, 3.0f, 3.0f, 0, {4000, 2000}, 1.0f, {1440, 720}},
        DecodeSizeCase{"fit_inside_narrows", 320, 240, 4, 3, 0, 3.0f, 3.0f, 1, {4000, 2000}, 1.0f, {960, 480}},
        // A portrait output caps by its width: 1280 x 960 becomes 240 x 180.
        DecodeSizeCase{"portrait_output_caps_width", 240, 320, 3, 4, 3, 3.0f, 3.0f, 0, {4000, 3000}, 1.0f, {240, 180}},
        // A view squeezed to half width is shown 1920 wide: covering 320 x 240 needs 853.3
        // displayed columns, 426 stored ones.
        DecodeSizeCase{"side_by_side_view", 320, 240, 4, 3, 0, 1.0f, 1.0f, 0, {960, 540}, 0.5f, {426, 240}},
        // A 4 x 2 box over a view whose stored columns are shown ten times as wide: 0.4 of a
        // stored column still needs one.
        DecodeSizeCase{"less_than_a_column_still_one", 320, 240, 4, 3, 0, 0.01f, 0.01f, 0, {400, 3000}, 0.1f, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class DecodeSizeKeys : public ::testing::Test {
protected:
    DecodeSizeKeys() {
        SetOutputSize(engine.get(), 320, 240, 4, 3, 0);
        SetPositionSize(engine.get(), 0.1f, 0.1f);
    }
    SIZE Query(SIZE view) {
        SIZE out{};
        EXPECT_EQ(p->GetDecodeSize(&out, view, 1.0f, 1.0f), S_OK);
        return out;
    }
    EngineHandle engine;
    CPicture* p = engine.picture();
};

TEST_F(DecodeSizeKeys, SizeKeysGiveTheFirstWiderOrTallerPairWhole) {
    FindOrInsertKey(p->SizeTrack, 0.2f).Value = {0.2f, 0.5f, 0.9f};
    FindOrInsertKey(p->SizeTrack, 0.6f).Value = {0.6f, 0.8f, 0.2f};
    // Box 256 x 48, covered by the 4:3 picture at 256 x 192 (a mixed 256 x 216 box would
    // give 288 x 216).
    const SIZE out = Query({4000, 3000});
    EXPECT_EQ(out.cx, 256);
    EXPECT_EQ(out.cy, 192);
}

TEST_F(DecodeSizeKeys, MotionKeysGiveTheLargestPlacement) {
    FindOrInsertKey(p->MotionKeys, 0.0f).Value = SizedPosition(1.0f, 1.0f);
    FindOrInsertKey(p->MotionKeys, 1.0f).Value = SizedPosition(2.0f, 2.0f);
    const SIZE out = Query({4000, 3000});
    EXPECT_EQ(out.cx, 640);
    EXPECT_EQ(out.cy, 480);
}

TEST_F(DecodeSizeKeys, AHostBufferSourceIsNeverDecodedBeyondItsBuffer) {
    SetPositionSize(engine.get(), 3.0f, 3.0f);
    p->MainView.Source.Type = 3;
    p->MainView.BufferSource.Width = 300;
    p->MainView.BufferSource.Height = 200;
    const SIZE out = Query({4000, 3000});
    EXPECT_EQ(out.cx, 300);
    EXPECT_EQ(out.cy, 200);
}

struct BadArgumentCase {
    const char* name;
    float positionSize;
    SIZE view;
    float viewPixelAspect;
    float outputPixelAspect;
};

class DecodeSizeArguments : public ::testing::TestWithParam<BadArgumentCase> {};

TEST_P(DecodeSizeArguments, AnEmptyBoxOrViewOrAspectIsRefused) {
    const BadArgumentCase& c = GetParam();
    EngineHandle engine;
    SetPositionSize(engine.get(), c.positionSize, c.positionSize);
    SIZE out{-7, -7};
    EXPECT_EQ(engine.picture()->GetDecodeSize(&out, c.view, c.viewPixelAspect, c.outputPixelAspect),
              E_INVALIDARG);
    EXPECT_EQ(out.cx, -7);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, DecodeSizeArguments,
                         ::testing::Values(BadArgumentCase{"zero_box", 0.0f, {100, 100}, 1.0f, 1.0f},
                                           BadArgumentCase{"negative_box", -1.0f, {100, 100}, 1.0f, 1.0f},
                                           BadArgumentCase{"zero_view_width", 1.0f, {0, 100}, 1.0f, 1.0f},
                                           BadArgumentCase{"negative_view_height", 1.0f, {100, -4}, 1.0f, 1.0f},
                                           BadArgumentCase{"zero_view_aspect", 1.0f, {100, 100}, 0.0f, 1.0f},
                                           BadArgumentCase{"nan_output_aspect", 1.0f, {100, 100}, 1.0f, kNaN},
                                           BadArgumentCase{"infinite_view_aspect", 1.0f, {100, 100}, kInf, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DecodeSizeOut, ANullResultIsRefused) {
    EngineHandle engine;
    EXPECT_EQ(engine.picture()->GetDecodeSize(nullptr, {10, 10}, 1.0f, 1.0f), E_POINTER);
}

}  // namespace
