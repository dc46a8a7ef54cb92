// At the picture's own size, or at a size libjpeg-turbo reaches by its own scaling, the
// decoder hands over exactly the pixels the library decodes: no pass of its own on top.
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <random>

#include <jpeglib.h>
#include <png.h>
// clang-format on

#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

// Decodes seeded noise twice, once through the decoder under test and once directly through
// libjpeg-turbo or libpng, and requires equal bytes. Noise changes from pixel to pixel, so
// smoothing, resampling or swapped channels would show in the comparison. For JPEG the library's
// decode runs first, because the size it arrives at is the size then asked of the decoder.
RgbaPicture Noise(int32_t width, int32_t height, bool withAlpha) {
    std::mt19937 random(3);
    RgbaPicture picture = FilledPicture(width, height, kRed);
    for (Rgba& p : picture.pixels)
        p = Rgba{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                 static_cast<uint8_t>(random()),
                 withAlpha ? static_cast<uint8_t>(random()) : uint8_t{255}};
    return picture;
}

// libjpeg-turbo's own decode, scaled by 1 / denominator, as B, G, R, A rows.
std::vector<uint8_t> LibraryJpegDecode(const std::vector<uint8_t>& file, unsigned denominator,
                                       int32_t* width, int32_t* height) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_decompress, which may already report
    // through it. The standard one ends the process on a fatal error instead of returning.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Scale and output colour space are set after the header is read, which resets them to
    // defaults, and before the start, which derives output_width and output_height from them.
    cinfo.scale_num = 1;
    cinfo.scale_denom = denominator;
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    *width = static_cast<int32_t>(cinfo.output_width);
    *height = static_cast<int32_t>(cinfo.output_height);
    std::vector<uint8_t> pixels(static_cast<size_t>(*width) * *height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + static_cast<size_t>(cinfo.output_scanline) * *width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

class LibraryEqualityTest : public DecoderFixture {};

// Neither 203 nor 97 divides evenly by 2, 4 or 8, and the library rounds up: 1/8 gives 26 x 13,
// from 25.4 and 12.1.
TEST_F(LibraryEqualityTest, JpegAtEachLibraryScaleIsTheLibrarysDecode) {
    for (JpegKind kind : {JpegKind::Baseline, JpegKind::Progressive}) {
        const std::vector<uint8_t> file = EncodeJpeg(Noise(203, 97, false), kind);
        ASSERT_EQ(OpenFile("noise.jpg", file), S_OK);
        for (unsigned denominator : {1u, 2u, 4u, 8u}) {
            int32_t width = 0, height = 0;
            const std::vector<uint8_t> expected =
                LibraryJpegDecode(file, denominator, &width, &height);
            const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), width, height);
            ASSERT_EQ(decoded.result, S_OK);
            EXPECT_EQ(decoded.bytes, expected) << "1/" << denominator;
        }
    }
}

TEST_F(LibraryEqualityTest, PngAtItsSizeIsTheLibrarysDecode) {
    const std::vector<uint8_t> file = EncodeRgbaPng(Noise(67, 33, true));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    image.format = PNG_FORMAT_BGRA;
    // The format has to be set by now, as PNG_IMAGE_SIZE counts its channels: 67 * 33 * 4 = 8844
    // bytes.
    std::vector<uint8_t> expected(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, expected.data(), 0, nullptr));

    ASSERT_EQ(OpenFile("noise.png", file), S_OK);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 67, 33);
    ASSERT_EQ(decoded.result, S_OK);
    EXPECT_EQ(decoded.bytes, expected);
}

}  // namespace
}  // namespace quenlet_test
