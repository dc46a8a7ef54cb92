// The size queries: the area the last render drew, the size at which the host should supply
// its source so that no keyframed placement draws it larger than its pixels, and a size of
// the output's display shape fitted to the source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyframes/KeyDefaults.h"
#include "tests/engine/source/SourceEngine.h"

namespace {

TEST(DrawnRect, IsEmptyBeforeAnyRenderAndThenTheLastDrawnArea) {
    EngineHandle engine;
    RECT r{1, 1, 1, 1};
    ASSERT_EQ(engine->GetDrawnRect(&r), S_OK);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    engine.picture()->MainView.DrawnRect = {3, 4, 50, 60};
    ASSERT_EQ(engine->GetDrawnRect(&r), S_OK);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(engine->GetDrawnRect(nullptr), E_POINTER);
}

struct PositionSpec {
    float width, height, rectCenterX;
};

struct RequiredCase {
    const char* name;
    SIZE buffer;
    int32_t srcAspectX, srcAspectY;
    int32_t outW, outH, outAspectX, outAspectY;
    PositionSpec position;
    std::vector<MetaSourceRegion> regionKeys;
    std::vector<float> motionKeySizes;
    SIZE expected;
};

std::ostream& operator<<(std::ostream& os, const RequiredCase& c) { return os << c.name; }

MetaPosition PositionOf(const PositionSpec& s) {
    MetaPosition pos = SizedPosition(s.width, s.height);
    pos.RectCenterX = s.rectCenterX;
    return pos;
}

class RequiredSourceSize : public ::testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredSourceSize, CoversTheLargestPlacementFromTheSmallestCrop) {
    const RequiredCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    SetOutputSize(engine.get(), c.outW, c.outH, c.outAspectX, c.outAspectY, 3);
    const MetaBufferSource host{c.buffer.cx, c.buffer.cy, nullptr, c.buffer.cx * 4, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    p->MainView.Source.SrcAspectRatioX = c.srcAspectX;
    p->MainView.Source.SrcAspectRatioY = c.srcAspectY;
    const MetaPosition pos = PositionOf(c.position);
    ASSERT_EQ(engine->SetPosition(&pos), S_OK);
    float t = 0.0f;
    for (const MetaSourceRegion& key : c.regionKeys) p->SourceRegionKeys.Keys[t += 0.1f] = key;
    t = 0.0f;
    for (float size : c.motionKeySizes)
        FindOrInsertKey(p->MotionKeys, t += 0.1f).Value = SizedPosition(size, size);

    SIZE out{};
    ASSERT_EQ(engine->GetRequiredSourceSize(&out), S_OK);
    EXPECT_EQ(out.cx, c.expected.cx);
    EXPECT_EQ(out.cy, c.expected.cy);
}

// The default placement (0.8 of a 320 x 240 frame) is a 256 x 192 box.
const PositionSpec kDefault{0.8f, 0.8f, 0.0f};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, RequiredSourceSize,
    ::testing::Values(
        RequiredCase{"whole_source", {1280, 960}, 0, 0, 320, 240, 4, 3, kDefault, {}, {}, {256, 192}},
        // The smaller crop needs twice the pixels.
        RequiredCase{"smallest_region_key", {1280, 960}, 0, 0, 320, 240, 4, 3, kDefault,
                     {{0, 0, 640, 480, 0.0f}, {0, 0, 1280, 960, 0.0f}}, {}, {512, 384}},
        RequiredCase{"region_key_without_area_crops_nothing", {1280, 960}, 0, 0, 320, 240, 4, 3, kDefault,
                     {{640, 480, 0, 0, 0.0f}, {10, 10, 10, 500, 0.0f}}, {}, {256, 192}},
        // One key twice as large as the others decides the box.
        RequiredCase{"largest_motion_key", {1280, 960}, 0, 0, 320, 240, 4, 3, {0.2f, 0.2f, 0.0f}, {},
                     {0.4f, 0.8f, 0.4f}, {256, 192}},
        // A 255 x 188 box (offset by 0.002 of the frame) asks for 255 x 191, rounded up to even.
        RequiredCase{"odd_size_rounded_up", {1280, 960}, 0, 0, 320, 240, 4, 3, {0.8f, 0.79f, 0.002f}, {}, {},
                     {256, 192}},
        RequiredCase{"limited_to_the_source", {200, 150}, 0, 0, 320, 240, 4, 3, kDefault, {}, {}, {200, 150}},
        // Pixels twice as wide as tall: a 960-column buffer shows 1920 wide.
        RequiredCase{"anamorphic_source", {960, 1080}, 16, 9, 320, 240, 4, 3, kDefault, {}, {}, {342, 192}},
        // A 16:9 display of 720 x 576 pixels widens the box to 818 x 460.
        RequiredCase{"wide_display", {1280, 960}, 0, 0, 720, 576, 16, 9, kDefault, {}, {}, {818, 614}},
        // A square display of 320 x 240 pixels heightens it to 256 x 256.
        RequiredCase{"tall_display", {1280, 960}, 0, 0, 320, 240, 1, 1, kDefault, {}, {}, {342, 256}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RequiredSourceSizeRegion, AnEnabledRegionCropsWithoutKeysAndAnInvertedOneIsTheWhole) {
    EngineHandle engine;
    const MetaBufferSource host{1280, 960, nullptr, 5120, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    const MetaSourceRegion crop{0, 0, 640, 480, 0.0f};
    ASSERT_EQ(engine->SetSourceRegion(&crop), S_OK);
    SIZE out{};
    ASSERT_EQ(engine->GetRequiredSourceSize(&out), S_OK);
    EXPECT_EQ(out.cx, 512);
    EXPECT_EQ(out.cy, 384);
    const MetaSourceRegion inverted{640, 480, 0, 0, 0.0f};
    ASSERT_EQ(engine->SetSourceRegion(&inverted), S_OK);
    ASSERT_EQ(engine->GetRequiredSourceSize(&out), S_OK);
    EXPECT_EQ(out.cx, 256);
    EXPECT_EQ(out.cy, 192);
}

struct DegenerateCase {
    const char* name;
    SIZE buffer;
    int32_t srcAspectX, srcAspectY;
    int32_t outW, outH;
    float positionSize;
    bool fitRefused;  // the fitted size reads neither the placement nor the aspect factor
};

std::ostream& operator<<(std::ostream& os, const DegenerateCase& c) { return os << c.name; }

class SizeQueriesDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(SizeQueriesDegenerate, AreRefusedInsteadOfDividingByZero) {
    const DegenerateCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    const MetaBufferSource host{c.buffer.cx, c.buffer.cy, nullptr, 0, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    p->MainView.Source.SrcAspectRatioX = c.srcAspectX;
    p->MainView.Source.SrcAspectRatioY = c.srcAspectY;
    p->Output.Width = c.outW;
    p->Output.Height = c.outH;
    SetPositionSize(engine.get(), c.positionSize, c.positionSize);
    SIZE out{-3, -3};
    EXPECT_EQ(engine->GetRequiredSourceSize(&out), E_INVALIDARG);
    if (c.fitRefused) {
        EXPECT_EQ(engine->GetFitSourceSize(&out), E_INVALIDARG);
    }
    EXPECT_EQ(out.cx, -3);
    EXPECT_EQ(out.cy, -3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SizeQueriesDegenerate,
    ::testing::Values(DegenerateCase{"empty_buffer", {0, 0}, 0, 0, 320, 240, 0.8f, true},
                      DegenerateCase{"no_buffer_height", {1280, 0}, 0, 0, 320, 240, 0.8f, true},
                      DegenerateCase{"empty_output", {1280, 960}, 0, 0, 0, 240, 0.8f, true},
                      DegenerateCase{"negative_source_aspect", {1280, 960}, -4, 3, 320, 240, 0.8f, true},
                      // Source columns narrower than half a display pixel: no whole factor.
                      DegenerateCase{"zero_aspect_factor", {1280, 960}, 1, 2, 320, 240, 0.8f, false},
                      DegenerateCase{"empty_placement", {1280, 960}, 0, 0, 320, 240, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct FitCase {
    const char* name;
    SIZE buffer;
    int32_t outW, outH, outAspectX, outAspectY;
    SIZE expected;
};

std::ostream& operator<<(std::ostream& os, const FitCase& c) { return os << c.name; }

class FitSourceSize : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitSourceSize, GivesTheOutputsShapeWithinTheOutput) {
    const FitCase& c = GetParam();
    EngineHandle engine;
    SetOutputSize(engine.get(), c.outW, c.outH, c.outAspectX, c.outAspectY, 3);
    const MetaBufferSource host{c.buffer.cx, c.buffer.cy, nullptr, c.buffer.cx * 4, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    SIZE out{};
    ASSERT_EQ(engine->GetFitSourceSize(&out), S_OK);
    EXPECT_EQ(out.cx, c.expected.cx);
    EXPECT_EQ(out.cy, c.expected.cy);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FitSourceSize,
    ::testing::Values(
        // 1706 x 959, its height rounded up to even.
        FitCase{"four_three_source_wide_output", {1280, 960}, 1920, 1080, 16, 9, {1706, 960}},
        // 1080 x 810 fitted to the source, then limited to the output.
        FitCase{"large_source_small_output", {1920, 1080}, 320, 240, 4, 3, {320, 240}},
        // A square source in a portrait 9:16 output: 316 x 562 by its height.
        FitCase{"portrait_output", {1000, 1000}, 1080, 1920, 9, 16, {316, 562}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(SizeQueriesOut, NullResultsAreRefused) {
    EngineHandle engine;
    EXPECT_EQ(engine->GetRequiredSourceSize(nullptr), E_POINTER);
    EXPECT_EQ(engine->GetFitSourceSize(nullptr), E_POINTER);
}

}  // namespace
