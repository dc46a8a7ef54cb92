// The reveal picture over explicit inputs: a source pixel's low 24 bits are the time at
// which it appears (v / 2^24 of the clip); at t it carries the paint when 1 <= v <=
// trunc(t x 2^24) and is transparent otherwise, inside a transparent ring.
#include <gtest/gtest.h>

#include <cstdint>

#include "render/compose/RevealMask.h"
#include "render/layers/LayerColour.h"
#include "siblings/velmora/LoadedVelmora.h"
#include "tests/render/LayerFixtures.h"

namespace {

constexpr uint32_t kPaint = 0xFF123456u;
constexpr int32_t kHalf = 1 << 23;  // the threshold at t 0.5

struct RevealCase {
    const char* name;
    float t;
    uint32_t source;  // the source pixel; its alpha byte plays no part
    bool painted;
};

TEST(RevealMask, APixelIsPaintedFromItsTimeOn) {
    const RevealCase cases[] = {
        {"t 0 paints nothing", 0.0f, 0xFF000001u, false},
        {"t 0 leaves v 0", 0.0f, 0xFF000000u, false},
        {"t 1 paints the smallest time", 1.0f, 0x00000001u, true},
        {"t 1 paints the largest time", 1.0f, 0xFFFFFFFFu, true},
        {"v 0 is never painted", 1.0f, 0xFF000000u, false},
        {"v at the threshold is painted", 0.5f, 0xFF000000u | kHalf, true},
        {"v one above the threshold is not", 0.5f, 0xFF000000u | (kHalf + 1), false},
        {"the alpha byte is not part of v", 0.5f, 0x01000000u, false},
        {"a negative t paints nothing", -1.0f, 0xFF000001u, false},
        {"a NaN t paints nothing", std::nanf(""), 0xFF000001u, false},
    };
    for (const RevealCase& c : cases) {
        PaddedPicture source(3, 2);
        source.Fill(c.source);
        PaddedBuffer mask{};
        ASSERT_EQ(BuildRevealMask(&mask, source.buffer(), c.t, kPaint), S_OK) << c.name;
        ASSERT_EQ(mask.Width, 3);
        ASSERT_EQ(mask.Height, 2);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(PixelAt(mask.FirstPixel(), mask.RowBytes(), x, y),
                          c.painted ? kPaint : 0u)
                    << c.name;
    }
}

TEST(RevealMask, TheThresholdIsTakenInSinglePrecision) {
    EXPECT_EQ(RevealThreshold(0.0f), 0);
    EXPECT_EQ(RevealThreshold(1.0f), 16777216);
    EXPECT_EQ(RevealThreshold(0.5f), kHalf);
    EXPECT_EQ(RevealThreshold(1.5f), 25165824);
}

// Each pixel by its own time, and a ring of old bytes around the picture cleared.
TEST(RevealMask, EachPixelByItsOwnTimeInsideAClearedRing) {
    PaddedPicture source(4, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x) source.SetPixel(x, y, uint32_t(x + 4 * y) << 20);
    PaddedBuffer mask{};
    ASSERT_EQ(BuildRevealMask(&mask, source.buffer(), 0.0f, kPaint), S_OK);
    std::memset(mask.Aligned, 0xAB, size_t(mask.RowBytes()) * 5);
    const float t = 5.0f / 16.0f;  // v = k << 20 is painted for 1 <= k <= 5
    ASSERT_EQ(BuildRevealMask(&mask, source.buffer(), t, kPaint), S_OK);
    for (int32_t y = -1; y <= 3; ++y)
        for (int32_t x = -1; x <= 4; ++x) {
            const bool inside = x >= 0 && x < 4 && y >= 0 && y < 3;
            const int32_t k = x + 4 * y;
            const uint32_t expected = inside && k >= 1 && k <= 5 ? kPaint : 0u;
            EXPECT_EQ(PixelAt(mask.FirstPixel(), mask.RowBytes(), x, y), expected) << x << "," << y;
        }
}

TEST(RevealMask, ASourceWithoutPixelsLeavesAnEmptyPicture) {
    PaddedBuffer none{}, mask{};
    none.Width = 5;
    none.Height = 5;
    EXPECT_EQ(BuildRevealMask(&mask, none, 1.0f, kPaint), S_OK);
    EXPECT_EQ(mask.Width, 0);
    EXPECT_EQ(mask.Height, 0);
}

class RevealPaintTest : public VelmoraTest {};

// The paint is the face's blending colour as an opaque pixel of the frame's layout.
TEST_F(RevealPaintTest, RedIsPaintedInTheFramesLayout) {
    MetaOutput output{};
    const uint32_t bgra = OpaquePixelOf(velmora(), output, 0x0000FF);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&bgra);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[3], 255);
    output.YUVFormat = 1;
    const uint32_t ayuv = OpaquePixelOf(velmora(), output, 0x0000FF);
    const uint32_t expected = AyuvPixel(255, 0, 0);
    for (int32_t shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(double((ayuv >> shift) & 0xFF), double((expected >> shift) & 0xFF), 1.0)
            << shift;
}

}  // namespace
