// PNG files of every colour type and depth decode to the colours they hold.
#include <png.h>

#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

// Encodes small PNG files from raw samples, decodes them at their own size and compares each pixel
// with no tolerance. A table row gives the samples of one pixel for each half, as the file stores
// them, and the RGBA colours they must become. The parameterised test repeats those samples into
// rows and sends them through EncodePng, OpenFile and DecodeOpenPicture. A separate test gives
// each pixel its own colour, because two flat halves cannot show pixels swapped within a half.
struct PngCase {
    const char* name;
    int colourType;
    // The samples in left and right use the range of this depth: at 4 bits, 5 out of 15 becomes 5
    // * 255 / 15 = 85.
    int bitDepth;
    bool interlaced;
    std::vector<uint16_t> left;   // samples of one pixel of the left half
    std::vector<uint16_t> right;  // and of the right half
    // Empty unless the colour type is palette, in which case left and right each hold one index
    // into it. An entry's alpha must survive decoding too.
    std::vector<Rgba> palette;
    Rgba expectedLeft;
    Rgba expectedRight;
};

// 16-bit samples are brought to 8 bits by rounding v / 257: 0x10A0 = 4256 gives 16.56, so 17
// (dropping the low byte would give 16); 0x6464 = 100 * 257 gives 100.
// clang-format off
const PngCase kCases[] = {
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, {255, 0, 0}, {0, 0, 255}, {}, kRed, kBlue},
    {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, {10, 20, 30, 40}, {200, 150, 100, 255}, {},
     {10, 20, 30, 40}, {200, 150, 100, 255}},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, {0}, {200}, {}, {0, 0, 0, 255}, {200, 200, 200, 255}},
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, false, {0}, {1}, {}, {0, 0, 0, 255}, {255, 255, 255, 255}},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, false, {5}, {15}, {}, {85, 85, 85, 255}, {255, 255, 255, 255}},
    {"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {100, 50}, {7, 255}, {},
     {100, 100, 100, 50}, {7, 7, 7, 255}},
    {"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {0x10A0, 0xFFFF}, {0x6464, 0}, {},
     {17, 17, 17, 255}, {100, 100, 100, 0}},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, {0xFFFF, 0, 0}, {0x10A0, 0x6464, 0}, {}, kRed,
     {17, 100, 0, 255}},
    {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, {0, 0xFFFF, 0, 0x6464}, {0, 0, 0xFFFF, 0xFFFF}, {},
     {0, 255, 0, 100}, kBlue},
    {"palette8_trns", PNG_COLOR_TYPE_PALETTE, 8, false, {0}, {1}, {kRed, {0, 0, 255, 100}}, kRed,
     {0, 0, 255, 100}},
    {"palette2_trns", PNG_COLOR_TYPE_PALETTE, 2, false, {2}, {3},
     {kRed, kGreen, {1, 2, 3, 0}, {40, 50, 60, 255}}, {1, 2, 3, 0}, {40, 50, 60, 255}},
    {"rgb8_interlaced", PNG_COLOR_TYPE_RGB, 8, true, {255, 0, 0}, {0, 0, 255}, {}, kRed, kBlue},
    {"rgba16_interlaced", PNG_COLOR_TYPE_RGBA, 16, true, {0xFFFF, 0xFFFF, 0, 0xFFFF},
     {0x6464, 0, 0, 0x6464}, {}, kYellow, {100, 0, 0, 100}},
};
// clang-format on

class PngDecodeTest : public DecoderFixture, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngDecodeTest, HalvesKeepTheirColours) {
    const PngCase& c = GetParam();
    constexpr int32_t kWidth = 8, kHeight = 4;
    PngContent content{kWidth, kHeight, c.colourType, c.bitDepth, c.interlaced, {}, c.palette};
    for (int32_t y = 0; y < kHeight; ++y) {
        std::vector<uint16_t> row;
        for (int32_t x = 0; x < kWidth; ++x) {
            // A pixel appends as many samples as its colour type has, so a row of eight holds 8
            // values for grey and 32 for RGBA.
            const auto& pixel = x < kWidth / 2 ? c.left : c.right;
            row.insert(row.end(), pixel.begin(), pixel.end());
        }
        content.rows.push_back(row);
    }
    ASSERT_EQ(OpenFile("picture.png", EncodePng(content)), S_OK);
    const SIZE size = OpenSize();
    EXPECT_EQ(size.cx, kWidth);
    EXPECT_EQ(size.cy, kHeight);

    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), kWidth, kHeight);
    ASSERT_EQ(decoded.result, S_OK);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const Rgba& expected = x < kWidth / 2 ? c.expectedLeft : c.expectedRight;
            EXPECT_TRUE(ColourNear(decoded.At(x, y), expected, 0)) << "at " << x << ", " << y;
        }
    }
}

// The row names become part of the test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ColourTypes, PngDecodeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the seven interlace passes fills other pixels; a gradient shows every pixel's place.
TEST_F(DecoderFixture, InterlacedPicturePutsEveryPixelInPlace) {
    // This size leaves none of the interlace passes empty: the third one starts at row 4, which a
    // picture four rows high does not reach. The ninth column also begins a second, partial 8 x 8
    // interlace block.
    constexpr int32_t kWidth = 9, kHeight = 7;
    RgbaPicture picture = FilledPicture(kWidth, kHeight, kRed);
    // Red depends only on x and green only on y, so no two pixels are alike. The largest values,
    // 160, 180 and 70, fit in 8 bits.
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            picture.At(x, y) = Rgba{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30),
                                    static_cast<uint8_t>((x + y) * 5), 255};
    PngContent content{kWidth, kHeight, PNG_COLOR_TYPE_RGB, 8, true, {}, {}};
    for (int32_t y = 0; y < kHeight; ++y) {
        std::vector<uint16_t> row;
        for (int32_t x = 0; x < kWidth; ++x)
            row.insert(row.end(), {picture.At(x, y).r, picture.At(x, y).g, picture.At(x, y).b});
        content.rows.push_back(row);
    }
    ASSERT_EQ(OpenFile("interlaced.png", EncodePng(content)), S_OK);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), kWidth, kHeight);
    ASSERT_EQ(decoded.result, S_OK);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            EXPECT_TRUE(ColourNear(decoded.At(x, y), picture.At(x, y), 0))
                << "at " << x << ", " << y;
}

}  // namespace
}  // namespace quenlet_test
