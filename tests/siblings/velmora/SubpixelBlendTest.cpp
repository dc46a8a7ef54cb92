// Blending at fractional positions: what the bilinear placement must conserve (alpha mass,
// centroid), where it may write, and that whole-pixel positions match the integer blend.
#include <gtest/gtest.h>

#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"
#include "tests/support/Sentinel.h"

namespace {

// Places a small picture at fractional positions on a larger one and checks the outcome by alpha
// sums, by the box that may change and by pixel values worked out by hand. The fixture's Placed
// serves the first group of tests, drawing an opaque block onto a prepared destination; the later
// ones build their own pictures and go through variants 0, 1 and 2, where 2 stands for a separate
// module call.
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

struct Moments {
    double mass, x, y;  // alpha sum / 255 and its centroid (pixel centres at + 0.5)
};

// Sums over the whole picture, so the destination must start with alpha 0 everywhere. If nothing
// was drawn, the mass is 0 and the centroid is not a number, which fails the EXPECT_NEAR checks.
Moments AlphaMoments(const TestPicture& p) {
    double mass = 0, mx = 0, my = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const double a = (p.Pixel(x, y) >> 24) / 255.0;
            mass += a;
            mx += a * (x + 0.5);
            my += a * (y + 0.5);
        }
    return {mass, mx / mass, my / mass};
}

class SubpixelBlendTest : public VelmoraTest {
protected:
    SubpixelBlendTest() : block_(40, 20) { block_.Fill(kOpaqueRed); }

    TestPicture Placed(float x, float y, const RECT* clip = nullptr) {
        TestPicture dst(80, 40, 8);
        // CountChangedOutside later looks for pixels that differ from this fill, so it has to come
        // before the blend.
        FillPixels(dst.data(), dst.width, dst.height, dst.pitch);
        const float rect[4] = {x, y, 40.f, 20.f};
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(velmora().BlendRectSubpixelSource(dst.data(), dst.width, dst.height, dst.pitch,
                                                    block_.data(), 40, 20, block_.pitch, rect, 255,
                                                    0, kVelmoraBgra, clip),
                  S_OK);
        return dst;
    }

    TestPicture block_;
};

TEST_F(SubpixelBlendTest, KeepsAlphaMassAndMovesTheCentroidExactly) {
    const TestPicture dst = Placed(10.25f, 5.5f);
    const Moments m = AlphaMoments(dst);
    // An opaque 40 x 20 block has mass 800, and its centre lies at 10.25 + 20 = 30.25 across and
    // 5.5 + 10 = 15.5 down.
    EXPECT_NEAR(m.mass, 800.0, 800.0 * 0.005);
    EXPECT_NEAR(m.x, 30.25, 0.02);
    EXPECT_NEAR(m.y, 15.5, 0.02);
}

TEST_F(SubpixelBlendTest, WritesOnlyInsideTheFloorCeilBox) {
    // The block spans 10.25 to 50.25 and 5.5 to 25.5; rounding outwards gives the box 10, 5, 51,
    // 26, with right and bottom exclusive.
    const TestPicture dst = Placed(10.25f, 5.5f);
    EXPECT_EQ(CountChangedOutside(dst.data(), dst.width, dst.height, dst.pitch, {10, 5, 51, 26}),
              0);
    // Onto a transparent destination the colour is the source's wherever anything landed.
    for (int32_t y = 0; y < dst.height; ++y)
        for (int32_t x = 0; x < dst.width; ++x)
            if (dst.Pixel(x, y) >> 24) {
                // Partly covered edge pixels must keep full red as well: coverage goes into alpha
                // and does not darken the colour. Pixels with alpha 0 are skipped, since they may
                // still hold the fill.
                ASSERT_EQ(dst.Pixel(x, y) & 0xFFFFFF, 0xFF0000u);
            }
}

TEST_F(SubpixelBlendTest, ClipLimitsTheWrittenPixels) {
    const RECT clip{20, 0, 30, 12};
    const TestPicture dst = Placed(10.25f, 5.5f, &clip);
    EXPECT_EQ(CountChangedOutside(dst.data(), dst.width, dst.height, dst.pitch, clip), 0);
    // This pixel lies inside both the clip and the block, away from their edges, so a clip that
    // suppressed all drawing would fail here.
    EXPECT_EQ(dst.Pixel(25, 8), kOpaqueRed);
}

TEST_F(SubpixelBlendTest, StepsOfAFractionMoveTheCentroidByThatFraction) {
    double previous = AlphaMoments(Placed(10.f, 5.f)).x;
    // The last step puts the block at 16 to 56, still well inside the 80 columns, so no alpha is
    // cut off and the centroid moves only with the position. Step 10 comes to about 13.0, so the
    // run also passes a whole-pixel position.
    for (int step = 1; step <= 20; ++step) {
        const double x = AlphaMoments(Placed(10.f + 0.3f * step, 5.f)).x;
        EXPECT_NEAR(x - previous, 0.3, 0.02) << "step " << step;
        previous = x;
    }
}

// Variants 0 and 1 are passed on as an argument of BlendRectSubpixel; 2 selects
// BlendRectSubpixelSource, which takes no variant. The other arguments are the same, so the
// results can be compared directly.
HRESULT BlendVariant(Velmora& velmora, uint32_t variant, TestPicture& dst, const TestPicture& src,
                     const float rect[4]) {
    return variant == 2 ? velmora.BlendRectSubpixelSource(
                              dst.data(), dst.width, dst.height, dst.pitch, src.data(), src.width,
                              src.height, src.pitch, rect, 255, 0, kVelmoraBgra, nullptr)
                        : velmora.BlendRectSubpixel(dst.data(), dst.width, dst.height, dst.pitch,
                                                    src.data(), src.width, src.height, src.pitch,
                                                    rect, 255, 0, kVelmoraBgra, variant, nullptr);
}

// Opaque red half a pixel right of a whole column, over opaque blue: each edge column takes
// half the red, a sample of alpha (2^13 * 255 + 2^13) >> 14 = 128, and blends it to
// red 128 * 255 / 255 = 128, blue 255 * 127 / 255 = 127; between them red is exact.
TEST_F(SubpixelBlendTest, HalfAPixelRightGivesTheHalfMixAtBothEdges) {
    for (uint32_t variant : {0u, 1u, 2u}) {
        TestPicture dst(64, 30, 8);
        dst.Fill(0xFF0000FFu);
        const float rect[4] = {10.5f, 5.f, 40.f, 20.f};
        ASSERT_EQ(BlendVariant(velmora(), variant, dst, block_, rect), S_OK);
        for (int32_t y = 0; y < dst.height; ++y)
            for (int32_t x = 0; x < dst.width; ++x) {
                // Across, 10.5 to 50.5 touches columns 10 to 50, one more than the block's 40;
                // down, the position is whole, so exactly rows 5 to 24 are covered.
                const bool inside = y >= 5 && y < 25 && x >= 10 && x <= 50;
                const uint32_t expected = !inside              ? 0xFF0000FFu
                                          : x == 10 || x == 50 ? 0xFF80007Fu
                                                               : kOpaqueRed;
                ASSERT_EQ(dst.Pixel(x, y), expected)
                    << "variant " << variant << " at " << x << ", " << y;
            }
    }
}

// An opaque grey whose level is 10 + 11 c + 40 r at column c, row r, placed at fractions of
// a pixel: inside, the sample is the bilinear mix of levels rounded half up, worked out
// as 11 k + 40 j + offset at dst (20 + k, 3 + j) (for x = 20.25: 0.25 L(k - 1) + 0.75 L(k)
// = 11 k + 7.25, and so on). Each blend gives the opaque sample itself.
TEST_F(SubpixelBlendTest, OpaqueInteriorIsTheBilinearMixRoundedHalfUp) {
    // firstK and firstJ are the first column and row whose sample lies wholly within the source.
    // They are 1 along an axis with a fraction, where the sample also needs the previous pixel,
    // and 0 along a whole-pixel axis.
    struct Row {
        float x, y;
        int32_t firstK, firstJ, offset;
    };
    // For the third entry, x = 20.25 gives 11 k + 7.25 and the half row takes off 20, leaving
    // -12.75, which rounds to -13. At k = 1, j = 1 the level is 38.25, so 38 is expected: 11 + 40
    // - 13.
    const Row rows[] = {
        {20.25f, 3.f, 1, 0, 7},     // 7.25 rounds down
        {20.5f, 3.f, 1, 0, 5},      // 4.5 rounds up
        {20.25f, 3.5f, 1, 1, -13},  // 7.25 - 20
        {20.f, 3.75f, 0, 1, -20},   // 0 - 30 + 10
        {20.75f, 3.25f, 1, 1, -8},  // 10 - 8.25 - 10
    };
    // The highest level is 10 + 88 + 120 = 218, so it fits in a byte and OpaqueGrey cannot carry
    // into the next channel.
    TestPicture src(9, 4, 4);
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 9; ++c)
            src.SetPixel(c, r, OpaqueGrey(uint32_t(10 + 11 * c + 40 * r)));
    for (const Row& row : rows)
        for (uint32_t variant : {0u, 1u, 2u}) {
            TestPicture dst(40, 12, 4);
            // The destination is not grey, so any share of it left in an interior pixel would make
            // the channels differ.
            dst.Fill(0xFF203040u);
            const float rect[4] = {row.x, row.y, 9.f, 4.f};
            ASSERT_EQ(BlendVariant(velmora(), variant, dst, src, rect), S_OK);
            for (int32_t j = row.firstJ; j < 4; ++j)
                for (int32_t k = row.firstK; k < 9; ++k)
                    ASSERT_EQ(dst.Pixel(20 + k, 3 + j),
                              OpaqueGrey(uint32_t(11 * k + 40 * j + row.offset)))
                        << "at " << row.x << ", " << row.y << " variant " << variant << " k " << k
                        << " j " << j;
        }
}

TEST_F(SubpixelBlendTest, WholePixelPositionGivesTheIntegerBlendsBytes) {
    TestPicture src(40, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x)
            src.SetPixel(x, y, uint32_t(x * 6) << 24 | uint32_t(y * 12) << 16 | uint32_t(x * 3));
    for (uint32_t variant : {0u, 1u, 2u}) {
        TestPicture sub(80, 40), whole(80, 40);
        // x + y reaches at most 118, and 0x60 + 118 = 214 still fits in a byte, so only blue
        // varies and alpha stays 0x80.
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 80; ++x) sub.SetPixel(x, y, 0x80405060u + uint32_t(x + y));
        // Copied before either blend, so that both start from the same bytes.
        whole.bytes = sub.bytes;
        const float rect[4] = {10.f, 5.f, 40.f, 20.f};
        const HRESULT hr =
            variant == 2 ? velmora().BlendRectSubpixelSource(sub.data(), 80, 40, sub.pitch,
                                                             src.data(), 40, 20, src.pitch, rect,
                                                             200, 0, kVelmoraBgra, nullptr)
                         : velmora().BlendRectSubpixel(sub.data(), 80, 40, sub.pitch, src.data(),
                                                       40, 20, src.pitch, rect, 200, 0,
                                                       kVelmoraBgra, variant, nullptr);
        ASSERT_EQ(hr, S_OK);
        // Variants 1 and 2 are both held to BlendRectSource, and so must agree with each other
        // byte for byte.
        const auto blend = variant == 0 ? &Velmora::BlendRect : &Velmora::BlendRectSource;
        // The integer blend takes no rectangle: the position goes in as a pointer to the
        // destination pixel at (10, 5).
        ASSERT_EQ((velmora().*blend)(whole.at(10, 5), src.data(), 40, 20, whole.pitch, src.pitch,
                                     200, 0, kVelmoraBgra, 0, 1.f, 1.f),
                  S_OK);
        EXPECT_EQ(sub.bytes, whole.bytes) << "variant " << variant;
    }
}

}  // namespace
