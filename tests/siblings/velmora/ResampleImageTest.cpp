// ResampleImage draws a region of the source onto a target rectangle of the destination:
// stretched, fitted inside with transparent bars, or covering with the overflow cut; a
// crop shows nothing from beyond it; a fractional target edge keeps part of its alpha.
#include <gtest/gtest.h>

#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class ResampleImageTest : public VelmoraTest {
protected:
    // The whole picture or `region` onto target (tw, th) of dst, quality 1, alpha kept.
    HRESULT Fit(TestPicture& dst, const TestPicture& src, const float region[4], float tw, float th,
                uint32_t stretch, uint32_t alphaNeeded = 1) {
        const float target[2] = {tw, th};
        return velmora().ResampleImage(dst.data(), dst.width, dst.height, dst.pitch, target, 1.f,
                                       src.data(), src.width, src.height, src.pitch, region, 1.f, 0,
                                       1, stretch, alphaNeeded, 1);
    }
};

// 400 x 100: red, green, blue in columns 0..149, 150..249, 250..399.
TestPicture ThreeBands() {
    TestPicture p(400, 100);
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            p.SetPixel(x, y, x < 150 ? kRed : x < 250 ? kGreen : kBlue);
    return p;
}

TEST_F(ResampleImageTest, StretchModesPlaceAWidePictureInASquare) {
    const TestPicture src = ThreeBands();
    const float whole[4] = {0.f, 0.f, 400.f, 100.f};
    std::vector<BYTE> fill;
    for (uint32_t mode : {0u, 1u, 2u, 3u}) {
        TestPicture dst(200, 200, 4);
        ASSERT_EQ(Fit(dst, src, whole, 200.f, 200.f, mode), S_OK) << mode;
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                const uint32_t pixel = dst.Pixel(x, y);
                if (mode == 1 && (y < 75 || y >= 125))
                    ASSERT_EQ(pixel, 0u) << "bar at " << x << "," << y;
                else
                    ASSERT_EQ(pixel >> 24, 255u) << "mode " << mode << " at " << x << "," << y;
                // Covering keeps the aspect: only the middle 100 columns, the green band.
                if (mode == 2) {
                    ASSERT_EQ(pixel, kGreen) << x << "," << y;
                }
            }
        if (mode == 0) {
            EXPECT_EQ(dst.Pixel(0, 100), kRed);
            EXPECT_EQ(dst.Pixel(199, 100), kBlue);
            fill = dst.bytes;
        }
        if (mode == 3) {
            EXPECT_EQ(dst.bytes, fill) << "mode 3 draws as mode 0";
        }
    }
}

TEST_F(ResampleImageTest, ACropShowsOnlyItsQuarter) {
    TestPicture src(640, 360);
    for (int32_t y = 0; y < 360; ++y)
        for (int32_t x = 0; x < 640; ++x)
            src.SetPixel(x, y, y < 180 ? (x < 320 ? kRed : kGreen) : (x < 320 ? kBlue : kWhite));
    const float quarter[4] = {0.f, 0.f, 320.f, 180.f};
    for (uint32_t quality : {1u, 3u}) {
        TestPicture dst(640, 360);
        const float target[2] = {640.f, 360.f};
        ASSERT_EQ(velmora().ResampleImage(dst.data(), 640, 360, dst.pitch, target, 1.f, src.data(),
                                          640, 360, src.pitch, quarter, 1.f, 0, quality, 0, 1, 1),
                  S_OK);
        for (int32_t y = 0; y < 360; ++y)
            for (int32_t x = 0; x < 640; ++x)
                ASSERT_EQ(dst.Pixel(x, y), kRed) << quality << " at " << x << "," << y;
    }
}

TEST_F(ResampleImageTest, AFractionalTargetEdgeKeepsItsShareOfAlpha) {
    TestPicture src(5, 4);
    src.Fill(kWhite);
    const float whole[4] = {0.f, 0.f, 5.f, 4.f};
    TestPicture dst(3, 3);
    dst.Fill(0x12345678u);
    ASSERT_EQ(Fit(dst, src, whole, 2.5f, 2.25f, 0), S_OK);
    // Covered shares: columns 1, 1, 0.5; rows 1, 1, 0.25; alpha 255 x share, rounded.
    const uint32_t alpha[3][3] = {{255, 255, 128}, {255, 255, 128}, {64, 64, 32}};
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(dst.Pixel(x, y), alpha[y][x] << 24 | 0xFFFFFFu) << x << "," << y;
}

TEST_F(ResampleImageTest, WithoutAlphaNeededThePictureIsOpaque) {
    TestPicture src(4, 4);
    src.Fill(0x40102030u);
    const float whole[4] = {0.f, 0.f, 4.f, 4.f};
    TestPicture dst(7, 5);
    ASSERT_EQ(Fit(dst, src, whole, 7.f, 5.f, 0, 0), S_OK);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(dst.Pixel(x, y), 0xFF102030u) << x << "," << y;
}

}  // namespace
