// Resample interpolates linearly between pixel centres: output pixel d samples the source
// at x = (d + 0.5) * srcW / dstW - 0.5, held to the first and last pixels, so a linear ramp
// comes out as the same ramp evaluated at x.
#include <gtest/gtest.h>

#include <algorithm>

#include "siblings/velmora/ResizeTest.h"

namespace {

class ResampleBilinearTest : public ResizeTest {};

double SamplePosition(int32_t d, int32_t srcCount, int32_t dstCount) {
    const double x = (d + 0.5) * srcCount / dstCount - 0.5;
    return std::clamp(x, 0.0, double(srcCount - 1));
}

TEST_F(ResampleBilinearTest, DoublingARampHitsItsClosedFormExactly) {
    // Source level 4 s; doubled, x = d / 2 - 0.25, so the level is 2 d - 1 inside and the
    // first and last pixels hold the ends.
    TestPicture row(8, 2), column(2, 8);
    for (int32_t s = 0; s < 8; ++s)
        for (int32_t k = 0; k < 2; ++k) {
            row.SetPixel(s, k, OpaqueGrey(uint32_t(4 * s)));
            column.SetPixel(k, s, OpaqueGrey(uint32_t(4 * s)));
        }
    TestPicture rowOut(16, 2), columnOut(2, 16);
    ASSERT_EQ(Run(Resize::Bilinear, rowOut, row), S_OK);
    ASSERT_EQ(Run(Resize::Bilinear, columnOut, column), S_OK);
    for (int32_t d = 0; d < 16; ++d) {
        const uint32_t expected = d == 0 ? 0 : (d == 15 ? 28 : uint32_t(2 * d - 1));
        for (int32_t k = 0; k < 2; ++k) {
            EXPECT_EQ(rowOut.Pixel(d, k), OpaqueGrey(expected)) << "row at " << d;
            EXPECT_EQ(columnOut.Pixel(k, d), OpaqueGrey(expected)) << "column at " << d;
        }
    }
}

TEST_F(ResampleBilinearTest, RampStaysMonotonicAndOnItsLine) {
    TestPicture src(256, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 256; ++x) src.SetPixel(x, y, OpaqueGrey(uint32_t(x)));
    for (int32_t width : {129, 200, 256 + 77, 700, 1024}) {
        TestPicture dst(width, 5);
        ASSERT_EQ(Run(Resize::Bilinear, dst, src), S_OK);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t d = 0; d < width; ++d) {
                const double expected = SamplePosition(d, 256, width);
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(dst.at(d, y)[c], expected, 0.5 + 1e-3)
                        << "width " << width << " at " << d;
                if (d > 0) {
                    ASSERT_GE(dst.at(d, y)[0], dst.at(d - 1, y)[0]) << width << " " << d;
                }
            }
    }
}

TEST_F(ResampleBilinearTest, ReductionsBeyondHalfAverageTheCoveredArea) {
    // By 4, two taps at x = 4 d + 1.5 would read only pixels 4 d + 1 and 4 d + 2. A picture
    // bright only at every fourth pixel tells the two apart: its area mean is 200 / 4 = 50,
    // its two-tap sample 0.
    TestPicture src(256, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 256; ++x) src.SetPixel(x, y, OpaqueGrey(x % 4 == 0 ? 200 : 0));
    TestPicture dst(64, 1);
    ASSERT_EQ(Run(Resize::Bilinear, dst, src), S_OK);
    for (int32_t d = 0; d < 64; ++d) EXPECT_EQ(dst.Pixel(d, 0), OpaqueGrey(50)) << d;
}

}  // namespace
