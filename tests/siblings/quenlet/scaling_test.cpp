// Scaling to the asked size: area averaging when reducing, linear interpolation when
// enlarging, alpha-weighted colours, and nothing written outside the asked rows and columns.
#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

class ScalingTest : public DecoderFixture {
protected:
    void OpenPicture(const RgbaPicture& picture) {
        ASSERT_EQ(OpenFile("picture.png", EncodeRgbaPng(picture)), S_OK);
    }
};

Rgba Grey(uint8_t level) { return Rgba{level, level, level, 255}; }

TEST_F(ScalingTest, HalvesKeepTheirColoursWhenReducedAndEnlarged) {
    OpenPicture(LeftRightPicture(16, 8, kRed, kBlue));
    struct Size {
        int32_t width, height;
    };
    for (const Size s : {Size{8, 4}, Size{4, 2}, Size{2, 1}, Size{32, 16}, Size{64, 4}}) {
        const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), s.width, s.height);
        ASSERT_EQ(decoded.result, S_OK);
        for (int32_t y = 0; y < s.height; ++y) {
            for (int32_t x = 0; x < s.width; ++x) {
                // Enlarging blends the columns whose sample position, (x + 0.5) * 16 / width - 0.5,
                // lies between the centres of source columns 7 and 8; every other pixel is pure.
                const double position = (x + 0.5) * 16.0 / s.width - 0.5;
                if (s.width > 16 && position > 7.0 && position < 8.0) continue;
                const int32_t split = s.width / 2;
                EXPECT_TRUE(ColourNear(decoded.At(x, y), x < split ? kRed : kBlue, 0))
                    << s.width << " x " << s.height << " at " << x << ", " << y;
            }
        }
    }
}

// Three levels 0, 90, 180 onto two pixels: each covers one and a half source pixels, so
// (2 * 0 + 90) / 3 = 30 and (90 + 2 * 180) / 3 = 150.
TEST_F(ScalingTest, ReducingAveragesTheCoveredAreas) {
    RgbaPicture picture = FilledPicture(3, 1, Grey(0));
    picture.At(1, 0) = Grey(90);
    picture.At(2, 0) = Grey(180);
    OpenPicture(picture);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 2, 1);
    ASSERT_EQ(decoded.result, S_OK);
    EXPECT_TRUE(ColourNear(decoded.At(0, 0), Grey(30), 0));
    EXPECT_TRUE(ColourNear(decoded.At(1, 0), Grey(150), 0));
}

// Two levels 0 and 200 onto eight pixels: pixel i samples source position (i + 0.5) / 4 - 0.5,
// clamped to the outer pixel centres, so 0, 0, 25, 75, 125, 175, 200, 200 (likewise down).
TEST_F(ScalingTest, EnlargingInterpolatesLinearly) {
    RgbaPicture picture = FilledPicture(2, 2, Grey(0));
    picture.At(1, 0) = Grey(200);
    picture.At(1, 1) = Grey(200);
    OpenPicture(picture);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 8, 8);
    ASSERT_EQ(decoded.result, S_OK);
    const uint8_t expected[8] = {0, 0, 25, 75, 125, 175, 200, 200};
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_TRUE(ColourNear(decoded.At(x, y), Grey(expected[x]), 0)) << x << ", " << y;
}

// Opaque red beside transparent black: the colour is red, the alpha half. Where all pixels
// are transparent the result is transparent black, whatever colour they carried.
TEST_F(ScalingTest, ColoursAreWeightedByAlpha) {
    RgbaPicture picture = FilledPicture(4, 1, kRed);
    picture.At(1, 0) = Rgba{0, 0, 0, 0};
    picture.At(2, 0) = Rgba{0, 0, 200, 0};
    picture.At(3, 0) = Rgba{0, 0, 100, 0};
    OpenPicture(picture);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 2, 1);
    ASSERT_EQ(decoded.result, S_OK);
    EXPECT_TRUE(ColourNear(decoded.At(0, 0), Rgba{255, 0, 0, 128}, 0));
    EXPECT_TRUE(ColourNear(decoded.At(1, 0), Rgba{0, 0, 0, 0}, 0));
}

TEST_F(ScalingTest, PaddingBeyondTheRowsAndColumnsStaysUntouched) {
    OpenPicture(LeftRightPicture(16, 8, kRed, kBlue));
    constexpr int32_t kWidth = 6, kHeight = 3, kPitch = kWidth * 4 + 12;
    constexpr uint8_t kCanary = 0x5A;
    // A whole spare row after the last, which must stay as it is too.
    std::vector<uint8_t> buffer(static_cast<size_t>(kPitch) * (kHeight + 1), kCanary);
    ASSERT_EQ(decoder_->Decode(buffer.data(), kWidth, kHeight, kPitch), S_OK);
    for (int32_t y = 0; y <= kHeight; ++y) {
        for (int32_t offset = 0; offset < kPitch; ++offset) {
            const uint8_t byte = buffer[static_cast<size_t>(y) * kPitch + offset];
            if (y < kHeight && offset < kWidth * 4) continue;
            EXPECT_EQ(byte, kCanary) << "row " << y << " byte " << offset;
        }
    }
    DecodedBuffer view{S_OK, kWidth, kHeight, kPitch, buffer};
    EXPECT_TRUE(ColourNear(view.At(0, 0), kRed, 0));
    EXPECT_TRUE(ColourNear(view.At(5, 2), kBlue, 0));
}

}  // namespace
}  // namespace quenlet_test
