// Colours are weighted by alpha in every resize: a white picture whose alpha ramps up
// inside a transparent border stays white wherever any of it shows, and what is left
// fully transparent is transparent black.
#include <gtest/gtest.h>

#include "siblings/velmora/ResizeTest.h"

namespace {

class ResampleAlphaTest : public ResizeTest {
protected:
    HRESULT RunAny(int how, TestPicture& dst, const TestPicture& src) {
        if (how < 2) return Run(how == 0 ? Resize::Bilinear : Resize::AreaAverage, dst, src);
        return velmora().ResampleHQ(dst.data(), dst.width, dst.height, dst.pitch, src.data(),
                                    src.width, src.height, src.pitch, 0, 0, 0);
    }
};

// 40 x 30: a transparent black border of 6 pixels, then alpha rising by 21 per pixel
// towards the middle, white throughout the inside.
TestPicture SoftWhiteBox() {
    TestPicture picture(40, 30, 4);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            const int32_t inset =
                std::min(std::min(x, picture.width - 1 - x), std::min(y, picture.height - 1 - y));
            const uint32_t alpha = inset < 6 ? 0 : uint32_t(std::min(255, (inset - 5) * 21));
            picture.SetPixel(x, y, alpha == 0 ? 0u : (alpha << 24) | 0xFFFFFFu);
        }
    return picture;
}

TEST_F(ResampleAlphaTest, SoftEdgesKeepTheirColourAtEveryScale) {
    const TestPicture src = SoftWhiteBox();
    struct Size {
        int32_t w, h;
    };
    // x 0.5, x 0.37 and x 1.5 of 40 x 30.
    for (const Size s : {Size{20, 15}, Size{15, 11}, Size{60, 45}})
        for (int how = 0; how < 3; ++how) {
            TestPicture dst(s.w, s.h, 8);
            ASSERT_EQ(RunAny(how, dst, src), S_OK);
            int shown = 0;
            for (int32_t y = 0; y < s.h; ++y)
                for (int32_t x = 0; x < s.w; ++x) {
                    const uint32_t pixel = dst.Pixel(x, y);
                    if (pixel >> 24 == 0) {
                        EXPECT_EQ(pixel, 0u) << how << " " << s.w << " at " << x << "," << y;
                    } else {
                        ++shown;
                        EXPECT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu)
                            << how << " " << s.w << " at " << x << "," << y;
                    }
                }
            EXPECT_GT(shown, 0);
        }
}

TEST_F(ResampleAlphaTest, ColourOfHalfCoveredPixelsIsTheOpaqueColour) {
    // Red at alpha 200 beside transparent blue, halved: alpha 100, colour still red.
    TestPicture src(4, 2);
    for (int32_t y = 0; y < 2; ++y) {
        src.SetPixel(0, y, 0xC8FF0000u);
        src.SetPixel(1, y, 0x000000FFu);
        src.SetPixel(2, y, 0x000000FFu);
        src.SetPixel(3, y, 0x000000FFu);
    }
    TestPicture dst(2, 1);
    ASSERT_EQ(Run(Resize::AreaAverage, dst, src), S_OK);
    EXPECT_EQ(dst.Pixel(0, 0), 0x64FF0000u);
    EXPECT_EQ(dst.Pixel(1, 0), 0u);
}

TEST_F(ResampleAlphaTest, ForceOpaqueReadsTheSourceAsOpaque) {
    // A transparent pixel still counts with its colour: (0 + 200) / 2 = 100.
    TestPicture src(2, 2);
    src.Fill(0x000000C8u);
    src.SetPixel(0, 0, 0x00000000u);
    src.SetPixel(0, 1, 0x00000000u);
    TestPicture dst(1, 1);
    ASSERT_EQ(Run(Resize::AreaAverage, dst, src, 1), S_OK);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF000064u);
}

}  // namespace
