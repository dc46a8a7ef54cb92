// Equal sizes copy the pixels, whatever the pitches; forceOpaque then changes only alpha.
#include <gtest/gtest.h>

#include "siblings/velmora/ResizeTest.h"

namespace {

class ResampleCopyTest : public ResizeTest {};

// Alpha grows with x and y but stays far below 255 at the sizes used here, and (0, 0) is fully
// transparent. A copy that weighted colours by alpha or dropped them would therefore differ.
TestPicture Numbered(int32_t width, int32_t height) {
    TestPicture picture(width, height, 12);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y, uint32_t(x) * 0x01020304u + uint32_t(y) * 0x10305070u);
    return picture;
}

TEST_F(ResampleCopyTest, EqualSizesCopyEveryPixelForBothResizes) {
    const TestPicture src = Numbered(13, 6);
    for (Resize how : {Resize::Bilinear, Resize::AreaAverage}) {
        // Rows here end in 4 spare bytes against the source's 12, so the copy has to step each
        // picture by its own pitch.
        TestPicture dst(13, 6, 4);
        ASSERT_EQ(Run(how, dst, src), S_OK);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 13; ++x)
                EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x, y)) << int(how) << " " << x << "," << y;
    }
}

TEST_F(ResampleCopyTest, ForceOpaqueCopySetsOnlyAlpha) {
    const TestPicture src = Numbered(9, 4);
    for (Resize how : {Resize::Bilinear, Resize::AreaAverage}) {
        TestPicture dst(9, 4);
        // Pixel (1, 0), 0x01020304, must become 0xFF020304.
        ASSERT_EQ(Run(how, dst, src, 1), S_OK);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 9; ++x)
                EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
}

}  // namespace
