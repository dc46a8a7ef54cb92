// ConvertToAyuv: B, G, R, A pixels become V, U, Y, A with RgbToYuv's matrix, alpha kept,
// in place exactly as out of place, and the bytes between rows untouched.
#include <gtest/gtest.h>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

class ConvertToAyuvTest : public VelmoraTest {};

// Distinct colours and alphas across the picture, covering the corners of the cube.
TestPicture Colourful(int32_t width, int32_t height, int32_t padding) {
    TestPicture picture(width, height, padding);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            BYTE* p = picture.at(x, y);
            p[0] = BYTE(x * 37 + y * 11);
            p[1] = BYTE(x * 101 + y * 53 + 7);
            p[2] = BYTE(x * 13 + y * 197 + 90);
            p[3] = BYTE(x * 5 + y * 3 + 1);
        }
    return picture;
}

TEST_F(ConvertToAyuvTest, EachPixelTakesTheSingleColourConversion) {
    for (int32_t width : {1, 7, 8, 9, 17, 33}) {
        const TestPicture src = Colourful(width, 3, 8);
        TestPicture dst(width, 3, 12);
        ASSERT_EQ(velmora().ConvertToAyuv(src.data(), width, 3, src.pitch, dst.data(), dst.pitch),
                  S_OK);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const BYTE* in = src.at(x, y);
                const BYTE* out = dst.at(x, y);
                int32_t yy, u, v;
                velmora().RgbToYuv(in[2], in[1], in[0], &yy, &u, &v);
                EXPECT_EQ(out[0], v) << "width " << width << " at " << x << "," << y;
                EXPECT_EQ(out[1], u) << "width " << width << " at " << x << "," << y;
                EXPECT_EQ(out[2], yy) << "width " << width << " at " << x << "," << y;
                EXPECT_EQ(out[3], in[3]) << "width " << width << " at " << x << "," << y;
            }
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t i = width * 4; i < dst.pitch; ++i)
                EXPECT_EQ(dst.data()[y * dst.pitch + i], TestPicture::kRowPadding);
    }
}

struct KnownPixel {
    uint32_t bgra;  // as 0xAARRGGBB
    uint32_t vuya;  // expected bytes V, U, Y, A as 0xAAYYUUVV
};

TEST_F(ConvertToAyuvTest, KnownColoursGiveTheirMatrixValues) {
    // Y, U, V of these by the matrix in double: grey 128,128,128; red 76,85,255;
    // green 150,44,21; blue 29,255,107.
    const KnownPixel cases[] = {
        {0x80808080u, 0x80808080u},
        {0xFFFF0000u, 0xFF4C55FFu},
        {0x4000FF00u, 0x40962C15u},
        {0x000000FFu, 0x001DFF6Bu},
    };
    TestPicture picture(4, 1);
    for (int32_t x = 0; x < 4; ++x) picture.SetPixel(x, 0, cases[x].bgra);
    ASSERT_EQ(
        velmora().ConvertToAyuv(picture.data(), 4, 1, picture.pitch, picture.data(), picture.pitch),
        S_OK);
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(picture.Pixel(x, 0), cases[x].vuya) << x;
}

TEST_F(ConvertToAyuvTest, InPlaceEqualsOutOfPlace) {
    for (int32_t width : {1, 5, 8, 16, 31}) {
        const TestPicture src = Colourful(width, 4, 4);
        TestPicture apart(width, 4, 4);
        TestPicture inPlace = src;
        ASSERT_EQ(
            velmora().ConvertToAyuv(src.data(), width, 4, src.pitch, apart.data(), apart.pitch),
            S_OK);
        ASSERT_EQ(velmora().ConvertToAyuv(inPlace.data(), width, 4, inPlace.pitch, inPlace.data(),
                                          inPlace.pitch),
                  S_OK);
        EXPECT_EQ(inPlace.bytes, apart.bytes) << "width " << width;
    }
}

}  // namespace
