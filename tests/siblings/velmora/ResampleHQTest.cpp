// ResampleHQ: a Catmull-Rom cubic. It keeps flat areas flat, keeps its overshoot inside
// 0..255, and treats both directions alike.
#include <gtest/gtest.h>

#include "siblings/velmora/ResizeTest.h"

namespace {

class ResampleHQTest : public ResizeTest {
protected:
    HRESULT RunHQ(TestPicture& dst, const TestPicture& src, uint32_t forceOpaque = 0) {
        return velmora().ResampleHQ(dst.data(), dst.width, dst.height, dst.pitch, src.data(),
                                    src.width, src.height, src.pitch, forceOpaque, 0, 0);
    }
};

struct Sizes {
    int32_t srcW, srcH, dstW, dstH;
};

const Sizes kSizes[] = {{1, 1, 5, 3},      {7, 5, 1, 1},    {37, 23, 100, 61},
                        {100, 61, 37, 23}, {13, 7, 64, 64}, {33, 17, 17, 33}};

TEST_F(ResampleHQTest, ConstantPictureStaysConstant) {
    for (uint32_t colour : {0x80C04020u, 0xFFFFFFFFu, 0xFF336699u})
        for (const Sizes& s : kSizes) {
            TestPicture src(s.srcW, s.srcH, 4);
            src.Fill(colour);
            TestPicture dst(s.dstW, s.dstH, 8);
            ASSERT_EQ(RunHQ(dst, src), S_OK);
            for (int32_t y = 0; y < s.dstH; ++y)
                for (int32_t x = 0; x < s.dstW; ++x)
                    ASSERT_EQ(dst.Pixel(x, y), colour) << s.srcW << " to " << s.dstW;
        }
}

TEST_F(ResampleHQTest, EdgeOvershootIsHeldAndBothSidesMirror) {
    // Black then white, enlarged by 3.5: the lobes would dip below 0 and above 255. The
    // output must run from 0 to 255 without wrapping, and the mirrored picture must give
    // the mirrored result.
    TestPicture src(8, 1), mirrored(8, 1);
    for (int32_t x = 0; x < 8; ++x) {
        src.SetPixel(x, 0, x < 4 ? OpaqueGrey(0) : OpaqueGrey(255));
        mirrored.SetPixel(7 - x, 0, x < 4 ? OpaqueGrey(0) : OpaqueGrey(255));
    }
    TestPicture dst(28, 1), dstMirrored(28, 1);
    ASSERT_EQ(RunHQ(dst, src), S_OK);
    ASSERT_EQ(RunHQ(dstMirrored, mirrored), S_OK);
    EXPECT_EQ(dst.Pixel(0, 0), OpaqueGrey(0));
    EXPECT_EQ(dst.Pixel(27, 0), OpaqueGrey(255));
    for (int32_t x = 0; x < 28; ++x) {
        EXPECT_EQ(dst.Pixel(x, 0), dstMirrored.Pixel(27 - x, 0)) << x;
        if (x > 0) {
            EXPECT_GE(dst.at(x, 0)[0], dst.at(x - 1, 0)[0]) << "wrapped at " << x;
        }
    }
}

}  // namespace
