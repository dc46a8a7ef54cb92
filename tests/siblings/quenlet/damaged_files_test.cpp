// Damaged, truncated, foreign and oversized files fail with an error and leave the
// caller's buffer as it was.
#include <cstring>
#include <random>

#include "DamagedPictures.h"
#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Gives the decoder files that are cut, patched or random and checks where they fail. A file whose
// header is sound opens and fails in Decode, while a bad header or a size beyond the limits
// already fails in Open. DecodeFailsUntouched fills a buffer with kUntouched and looks for any
// other byte after the decode; ExpectNothingOpen uses it to show that a failed Open leaves no
// picture behind.
constexpr uint8_t kUntouched = 0xA5;

// The fixed seed gives the same picture on each run. Noise compresses badly, so the files are
// mostly pixel data and a cut at 60 percent falls there, not in the header.
RgbaPicture NoisePicture(int32_t width, int32_t height) {
    std::mt19937 random(7);
    RgbaPicture picture = FilledPicture(width, height, kRed);
    for (Rgba& p : picture.pixels)
        p = Rgba{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                 static_cast<uint8_t>(random()), 255};
    return picture;
}

// Works on its own copy and rounds down: 1001 bytes at 0.6 keep 600.
Bytes Truncated(Bytes file, double keptFraction) {
    file.resize(static_cast<size_t>(file.size() * keptFraction));
    return file;
}

class DamagedFileTest : public DecoderFixture {
protected:
    // Decodes the open file into a buffer filled with a known byte and tells whether it
    // still holds only that byte.
    bool DecodeFailsUntouched(int32_t width, int32_t height) {
        Bytes buffer(static_cast<size_t>(width) * height * 4, kUntouched);
        const HRESULT hr = decoder_->Decode(buffer.data(), width, height, width * 4);
        // The bytes are checked before the result, so a decode that writes some rows and then
        // fails counts as a failure of the test. True needs both an error and an unchanged buffer.
        for (uint8_t b : buffer)
            if (b != kUntouched) return false;
        return FAILED(hr);
    }

    void ExpectNothingOpen() {
        // No picture has a width of -1, so finding it unchanged shows that the failed call wrote
        // nothing.
        int32_t width = -1;
        EXPECT_EQ(decoder_->GetWidth(&width), E_FAIL);
        EXPECT_EQ(width, -1);
        EXPECT_TRUE(DecodeFailsUntouched(4, 4));
    }
};

TEST_F(DamagedFileTest, TruncatedPixelDataFailsTheDecode) {
    const RgbaPicture picture = NoisePicture(64, 64);
    const Bytes files[] = {
        Truncated(EncodeRgbaPng(picture), 0.6),
        Truncated(EncodeJpeg(picture, JpegKind::Baseline), 0.6),
        Truncated(EncodeJpeg(picture, JpegKind::Progressive), 0.6),
    };
    for (const Bytes& file : files) {
        ASSERT_EQ(OpenFile("cut", file), S_OK);  // the header is whole
        EXPECT_TRUE(DecodeFailsUntouched(64, 64));
        EXPECT_TRUE(DecodeFailsUntouched(16, 16));  // also when the JPEG would be reduced
    }
}

TEST_F(DamagedFileTest, FilesThatAreNoPictureFailToOpen) {
    const RgbaPicture picture = NoisePicture(64, 64);
    const Bytes png = EncodeRgbaPng(picture);
    const Bytes jpeg = EncodeJpeg(picture, JpegKind::Baseline);
    std::mt19937 random(11);
    Bytes garbage(4096);
    for (uint8_t& b : garbage) b = static_cast<uint8_t>(random());
    // Garbage behind each format's opening bytes gets past a check of those bytes alone, so the
    // parsing of what follows has to refuse it.
    Bytes pngLike = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    pngLike.insert(pngLike.end(), garbage.begin(), garbage.end());
    Bytes jpegLike = {0xFF, 0xD8, 0xFF};
    jpegLike.insert(jpegLike.end(), garbage.begin(), garbage.end());
    const Bytes files[] = {
        garbage,
        pngLike,
        jpegLike,
        {},
        Bytes(png.begin(), png.begin() + 20),  // within the header chunk
        Bytes(jpeg.begin(), jpeg.begin() + 60),
    };
    // With a good picture open, the first bad file must also drop that picture, not just fail to
    // replace it.
    ASSERT_EQ(OpenFile("good.png", png), S_OK);
    for (const Bytes& file : files) {
        EXPECT_EQ(OpenFile("bad", file), E_FAIL);
        ExpectNothingOpen();
    }
    EXPECT_EQ(decoder_->Open(folder_.Child16("missing.png").c_str()), E_FAIL);
    ExpectNothingOpen();
    EXPECT_EQ(decoder_->Open(folder_.Child16("").c_str()), E_FAIL);  // the folder itself
    ExpectNothingOpen();
}

TEST_F(DamagedFileTest, PngSizesBeyondTheLimitsFailToOpen) {
    struct Case {
        uint32_t width, height;
        bool opens;
    };
    // Each limit is tried by itself: 32769 x 16 has few pixels but one side just over 32768, while
    // 20000 x 20000 has allowed sides but 400 million pixels, more than 2^28 (about 268 million).
    const Case cases[] = {
        {16, 16, true},          {32768, 8192, true},  // 2^28 pixels: the most accepted
        {100000, 100000, false}, {32769, 16, false},  {16, 40000, false},
        {20000, 20000, false},   {0, 16, false},
    };
    for (const Case& c : cases) {
        const HRESULT hr = OpenFile("claims.png", PngHeaderOnly(c.width, c.height));
        if (!c.opens) {
            EXPECT_EQ(hr, E_FAIL) << c.width << " x " << c.height;
            ExpectNothingOpen();
            continue;
        }
        // Only the size is checked here, since decoding 2^28 pixels at 4 bytes each would take a 1
        // GiB buffer.
        ASSERT_EQ(hr, S_OK) << c.width << " x " << c.height;
        const SIZE size = OpenSize();
        EXPECT_EQ(size.cx, static_cast<int32_t>(c.width));
        EXPECT_EQ(size.cy, static_cast<int32_t>(c.height));
    }
    // The accepted small header has no pixel data behind it.
    ASSERT_EQ(OpenFile("claims.png", PngHeaderOnly(16, 16)), S_OK);
    EXPECT_TRUE(DecodeFailsUntouched(16, 16));
}

TEST_F(DamagedFileTest, JpegSizesBeyondTheLimitsFailToOpen) {
    const Bytes file = EncodeJpeg(FilledPicture(16, 16, kRed), JpegKind::Baseline);
    struct Case {
        uint16_t width, height;
        HRESULT expected;
    };
    const Case cases[] = {
        {16, 16, S_OK}, {40000, 16, E_FAIL}, {16, 32769, E_FAIL}, {0, 16, E_FAIL}};
    for (const Case& c : cases) {
        const Bytes patched = WithFrameSize(file, c.width, c.height);
        // An empty result would make Open fail for the wrong reason and the E_FAIL cases pass
        // without testing the size.
        ASSERT_FALSE(patched.empty());
        EXPECT_EQ(OpenFile("claims.jpg", patched), c.expected) << c.width << " x " << c.height;
    }
}

// Each scan costs a pass over the picture, so a file of endless scans is refused: 1 + 63 x 9
// = 568 scans is too many, 1 + 63 x 5 = 316 still decodes.
TEST_F(DamagedFileTest, JpegWithTooManyScansFailsTheDecode) {
    const RgbaPicture picture = FilledPicture(16, 16, Rgba{90, 90, 90, 255});
    // Open still succeeds, as the scans are refused only when Decode runs.
    ASSERT_EQ(OpenFile("many.jpg", EncodeManyScanJpeg(picture, 8)), S_OK);
    EXPECT_TRUE(DecodeFailsUntouched(16, 16));

    ASSERT_EQ(OpenFile("several.jpg", EncodeManyScanJpeg(picture, 4)), S_OK);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 16, 16);
    ASSERT_EQ(decoded.result, S_OK);
    // The source has equal channels because the encoder keeps only red, and a grey file decodes to
    // three equal values.
    EXPECT_TRUE(ColourNear(decoded.At(8, 8), picture.At(8, 8), kJpegTolerance));
}

}  // namespace
}  // namespace quenlet_test
