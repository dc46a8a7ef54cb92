// Both resizes keep a uniform picture uniform, in all four channels, whatever the sizes;
// forceOpaque turns only alpha to 255.
#include <gtest/gtest.h>

#include "siblings/velmora/ResizeTest.h"

namespace {

// Resizes pictures of a single colour over a table of size pairs and compares each destination
// pixel with one expected value. The three tests choose the resize, the colours and the
// forceOpaque flag; a shared helper builds fresh pictures for each pair and makes the call through
// the fixture's Run.
struct Sizes {
    int32_t srcW, srcH, dstW, dstH;
};

const Sizes kSizes[] = {
    {1, 1, 5, 3},    {7, 5, 1, 1},    {37, 23, 100, 61}, {100, 61, 37, 23},
    {64, 64, 13, 7}, {13, 7, 64, 64}, {5, 3, 5, 9},      {300, 2, 7, 1},
    {3, 2, 4, 3},    {9, 9, 4, 4},    {2, 2, 2, 2},      {33, 17, 17, 33},
};

class ResampleUniformTest : public ResizeTest {
protected:
    void ExpectUniform(Resize how, uint32_t colour, uint32_t forceOpaque, uint32_t expected) {
        for (const Sizes& s : kSizes) {
            // Source and destination have different row padding, so a pitch taken from the wrong
            // picture, or worked out from the width, shows up.
            TestPicture src(s.srcW, s.srcH, 4);
            src.Fill(colour);
            TestPicture dst(s.dstW, s.dstH, 8);
            ASSERT_EQ(Run(how, dst, src, forceOpaque), S_OK);
            for (int32_t y = 0; y < s.dstH; ++y)
                for (int32_t x = 0; x < s.dstW; ++x)
                    ASSERT_EQ(dst.Pixel(x, y), expected)
                        << s.srcW << "x" << s.srcH << " to " << s.dstW << "x" << s.dstH << " at "
                        << x << "," << y;
        }
    }
};

TEST_F(ResampleUniformTest, BilinearKeepsEveryChannel) {
    // The last colour has alpha 1 under bright channels: rounding it through colours multiplied by
    // alpha in 8 bits would lose them.
    for (uint32_t colour : {0x80C04020u, 0xFFFFFFFFu, 0x00000000u, 0x01FE7F80u})
        ExpectUniform(Resize::Bilinear, colour, 0, colour);
}

TEST_F(ResampleUniformTest, AreaAverageKeepsEveryChannel) {
    for (uint32_t colour : {0x80C04020u, 0xFFFFFFFFu, 0x00000000u, 0x01FE7F80u})
        ExpectUniform(Resize::AreaAverage, colour, 0, colour);
}

TEST_F(ResampleUniformTest, ForceOpaqueWritesAlpha255AndKeepsColour) {
    ExpectUniform(Resize::Bilinear, 0x40336699u, 1, 0xFF336699u);
    ExpectUniform(Resize::AreaAverage, 0x40336699u, 1, 0xFF336699u);
}

}  // namespace
