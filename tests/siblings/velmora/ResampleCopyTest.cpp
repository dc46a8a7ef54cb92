// Equal sizes copy the pixels, whatever the pitches; forceOpaque then changes only alpha.
#include <gtest/gtest.h>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

class ResampleCopyTest : public VelmoraTest {};

TestPicture Numbered(int32_t width, int32_t height) {
    TestPicture picture(width, height, 12);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y, uint32_t(x) * 0x01020304u + uint32_t(y) * 0x10305070u);
    return picture;
}

TEST_F(ResampleCopyTest, EqualSizesCopyEveryPixelForBothResizes) {
    const TestPicture src = Numbered(13, 6);
    for (bool reduce : {false, true}) {
        TestPicture dst(13, 6, 4);
        const HRESULT hr = reduce ? velmora().ResampleReduce(dst.data(), 13, 6, dst.pitch,
                                                             src.data(), 13, 6, src.pitch, 0)
                                  : velmora().Resample(dst.data(), 13, 6, dst.pitch, src.data(), 13,
                                                       6, src.pitch, 0);
        ASSERT_EQ(hr, S_OK);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 13; ++x)
                EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x, y)) << reduce << " " << x << "," << y;
    }
}

TEST_F(ResampleCopyTest, ForceOpaqueCopySetsOnlyAlpha) {
    const TestPicture src = Numbered(9, 4);
    TestPicture dst(9, 4);
    ASSERT_EQ(velmora().Resample(dst.data(), 9, 4, dst.pitch, src.data(), 9, 4, src.pitch, 1),
              S_OK);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 9; ++x)
            EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x, y) | 0xFF000000u) << x << "," << y;
}

}  // namespace
