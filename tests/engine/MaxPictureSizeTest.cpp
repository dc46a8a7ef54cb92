// The largest picture size over the keys: the size of the last key that was wider or
// taller than the one kept before it, scaled to the output frame and truncated; the
// whole-motion keys before the size track, the position without either.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"

namespace {

constexpr uint32_t kWholeMotion = 0;
constexpr uint32_t kSizeTrack = 2;

struct SizeKey {
    uint32_t track;
    float width, height;
};

struct MaxSizeCase {
    const char* name;
    int32_t outputWidth, outputHeight;  // 0: the default output
    std::vector<SizeKey> keys;          // at times 0.1, 0.2, ...
    SIZE expected;
};

// Test names say which case failed; its bytes would not.
void PrintTo(const MaxSizeCase& c, std::ostream* os) { *os << c.name; }

const MaxSizeCase kCases[] = {
    // The default position (0.8 x 0.8) in the default output (320 x 240).
    {"NoKeysGiveThePosition", 0, 0, {}, {256, 192}},
    {"ATallerKeyReplacesTheKept",
     1280,
     720,
     {{kSizeTrack, 0.5f, 0.5f}, {kSizeTrack, 0.4f, 0.9f}},
     {512, 648}},
    // The third key is wider than the 0.4 kept before it: its whole size is taken.
    {"AWiderKeyReplacesTheKept",
     1280,
     720,
     {{kSizeTrack, 0.5f, 0.5f}, {kSizeTrack, 0.4f, 0.9f}, {kSizeTrack, 0.6f, 0.3f}},
     {768, 216}},
    {"NeitherLargerKeepsTheFirst",
     1280,
     720,
     {{kSizeTrack, 0.5f, 0.5f}, {kSizeTrack, 0.5f, 0.5f}, {kSizeTrack, 0.25f, 0.25f}},
     {640, 360}},
    {"ZeroWidthTakesOnePixel", 1280, 720, {{kSizeTrack, 0.0f, 0.5f}}, {1, 360}},
    {"UnderOnePixelTruncatesToNone", 1280, 720, {{kSizeTrack, 0.0005f, 0.5f}}, {0, 360}},
    {"WholeMotionKeysComeBeforeTheSizeTrack",
     1280,
     720,
     {{kSizeTrack, 0.9f, 0.9f}, {kWholeMotion, 0.25f, 0.5f}},
     {320, 360}},
};

class MaxPictureSize : public testing::TestWithParam<MaxSizeCase> {};

TEST_P(MaxPictureSize, IsOneKeysSizeInOutputPixels) {
    const MaxSizeCase& c = GetParam();
    EngineHandle engine;
    if (c.outputWidth != 0) SetFrameSize(engine.get(), c.outputWidth, c.outputHeight);
    MetaPosition pos{};
    ASSERT_EQ(engine->GetPosition(&pos), S_OK);
    float t = 0.0f;
    for (const SizeKey& key : c.keys) {
        pos.Width = key.width;
        pos.Height = key.height;
        t += 0.1f;
        ASSERT_EQ(engine->AddMotionKeyframe(t, &pos, key.track, nullptr, nullptr, 0), S_OK);
    }
    SIZE size{-7, -7};
    ASSERT_EQ(engine->GetMaxPictureSize(&size), S_OK);
    EXPECT_EQ(size.cx, c.expected.cx);
    EXPECT_EQ(size.cy, c.expected.cy);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxPictureSize, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaxPictureSizeArguments, NullOutIsRefused) {
    EngineHandle engine;
    EXPECT_EQ(engine->GetMaxPictureSize(nullptr), E_POINTER);
}

}  // namespace
