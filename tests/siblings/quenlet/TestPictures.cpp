/*
 * Makes test pictures in memory and encodes them with libjpeg and libpng into byte vectors. The
 * JPEG encoders share one routine that takes an optional scan script. The PNG encoders share
 * WritePng, which asks a callback for each row, so rows can be packed beforehand or produced as
 * they are needed. The libraries want their settings in a fixed order: header and colour format
 * first, then options, then rows, then the finishing call.
 */
#include "TestPictures.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
// clang-format on

namespace quenlet_test {
namespace {

// Fills the whole picture with the first colour, then overwrites the right or the bottom part.
// With an odd size the second colour gets the extra line: width 5 splits into 2 and 3 columns.
RgbaPicture SplitPicture(int32_t width, int32_t height, Rgba first, Rgba second, bool across) {
    RgbaPicture picture = FilledPicture(width, height, first);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (across ? x >= width / 2 : y >= height / 2) picture.At(x, y) = second;
    return picture;
}

// Turns samples into the row layout PNG stores: 16-bit samples high byte first, smaller ones
// packed from the top bits of each byte down. Samples must fit the bit depth, or their extra bits
// would spill into a neighbour.
std::vector<uint8_t> PackRow(const std::vector<uint16_t>& samples, int bitDepth) {
    std::vector<uint8_t> row;
    if (bitDepth == 16) {
        for (uint16_t s : samples) {
            row.push_back(static_cast<uint8_t>(s >> 8));
            row.push_back(static_cast<uint8_t>(s));
        }
        return row;
    }
    const size_t perByte = 8 / bitDepth;
    // Rounds up so that a partly used last byte is kept: five 2-bit samples, four to a byte, need
    // (5 + 3) / 4 = 2 bytes. The zero fill matters because the samples are merged with OR.
    row.assign((samples.size() + perByte - 1) / perByte, 0);
    // For 2-bit samples 1, 2, 3, 0, 1 the shifts are 6, 4, 2, 0 and again 6, giving the bytes 0x6C
    // and 0x40.
    for (size_t i = 0; i < samples.size(); ++i)
        row[i / perByte] |= static_cast<uint8_t>(samples[i] << (8 - bitDepth * (i % perByte + 1)));
    return row;
}

// Called by libpng for each piece of output; the I/O pointer is the file vector that WritePng
// registered.
void AppendToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// `scans` replaces the scan script of the kind when it is not empty.
std::vector<uint8_t> EncodeJpegWithScans(const RgbaPicture& picture, JpegKind kind,
                                         const std::vector<jpeg_scan_info>& scans) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates and enlarges the buffer itself, and buffer and size are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    const bool grey = kind == JpegKind::Grey;
    const bool cmyk = kind == JpegKind::Cmyk;
    cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on the input colour space, so that is set before. They also reset
    // quality and scan script, so those are set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
    if (!scans.empty()) {
        // The library keeps only a pointer to the script, so scans must stay alive until
        // compression finishes.
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row;
    for (int32_t y = 0; y < picture.height; ++y) {
        row.clear();
        for (int32_t x = 0; x < picture.width; ++x) {
            const Rgba& c = picture.At(x, y);
            if (grey) row.push_back(c.r);
            // Inverted inks with no black: the stored values are the RGB values themselves.
            else if (cmyk)
                row.insert(row.end(), {c.r, c.g, c.b, 255});
            else
                row.insert(row.end(), {c.r, c.g, c.b});
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> file(buffer, buffer + size);
    // The memory came from the library's malloc, so it is freed by hand once copied.
    std::free(buffer);
    return file;
}

}  // namespace

RgbaPicture FilledPicture(int32_t width, int32_t height, Rgba colour) {
    return RgbaPicture{width, height,
                       std::vector<Rgba>(static_cast<size_t>(width) * height, colour)};
}

RgbaPicture LeftRightPicture(int32_t width, int32_t height, Rgba first, Rgba second) {
    return SplitPicture(width, height, first, second, true);
}

RgbaPicture TopBottomPicture(int32_t width, int32_t height, Rgba first, Rgba second) {
    return SplitPicture(width, height, first, second, false);
}

// Writes a PNG of the content's header (its rows unused) whose row y, packed to the bit
// depth, rowOf(y) gives; `quick` skips libpng's search for the best row filters.
template <typename RowOf>
std::vector<uint8_t> WritePng(const PngContent& content, RowOf rowOf, bool quick = false) {
    std::vector<uint8_t> file;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (const Rgba& c : content.palette) {
        palette.push_back({c.r, c.g, c.b});
        alphas.push_back(c.a);
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where the writer is destroyed before
    // the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG writing failed");
    }
    png_set_write_fn(png, &file, AppendToVector, nullptr);
    png_set_IHDR(png, info, content.width, content.height, content.bitDepth, content.colourType,
                 content.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Each palette entry supplies one colour and one alpha, so both chunks have the same length.
    // Without a palette neither is written.
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    if (quick) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    // Interlaced output takes seven passes, otherwise one. Each pass is handed every full row and
    // libpng picks the pixels it needs, so rowOf must be able to give the same row repeatedly.
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t y = 0; y < content.height; ++y) png_write_row(png, rowOf(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::vector<uint8_t> EncodePng(const PngContent& content) {
    std::vector<std::vector<uint8_t>> rows;
    // All rows are packed before writing because passes may revisit them. There must be at least
    // height rows, as the callback looks them up by y.
    for (const auto& samples : content.rows) rows.push_back(PackRow(samples, content.bitDepth));
    return WritePng(content, [&rows](int32_t y) { return rows[static_cast<size_t>(y)].data(); });
}

std::vector<uint8_t> EncodeTopBottomPng(int32_t width, int32_t height, Rgba first, Rgba second) {
    const PngContent header{width, height, PNG_COLOR_TYPE_RGB, 8, false, {}, {}};
    // One row buffer is refilled for each call, so memory for the raw pixels doesn't grow with the
    // height. Alpha is dropped, as the file is plain RGB.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    return WritePng(
        header,
        [&](int32_t y) {
            const Rgba colour = y < height / 2 ? first : second;
            for (size_t x = 0; x < row.size(); x += 3) {
                row[x] = colour.r;
                row[x + 1] = colour.g;
                row[x + 2] = colour.b;
            }
            return row.data();
        },
        true);
}

std::vector<uint8_t> EncodeRgbaPng(const RgbaPicture& picture) {
    // Four 8-bit samples per pixel go through the general path, where PackRow stores one sample
    // per byte.
    PngContent content{picture.width, picture.height, PNG_COLOR_TYPE_RGBA, 8, false, {}, {}};
    for (int32_t y = 0; y < picture.height; ++y) {
        std::vector<uint16_t> row;
        for (int32_t x = 0; x < picture.width; ++x) {
            const Rgba& c = picture.At(x, y);
            row.insert(row.end(), {c.r, c.g, c.b, c.a});
        }
        content.rows.push_back(row);
    }
    return EncodePng(content);
}

std::vector<uint8_t> EncodeJpeg(const RgbaPicture& picture, JpegKind kind) {
    return EncodeJpegWithScans(picture, kind, {});
}

std::vector<uint8_t> EncodeManyScanJpeg(const RgbaPicture& picture, int refinements) {
    // The first scan carries the DC coefficient alone, as progressive JPEG requires; grey leaves a
    // single component to list.
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k < 64; ++k) {
        scans.push_back({1, {0}, k, k, 0, refinements});
        // Each of the 63 AC coefficients gets a first scan without its lowest bits, then one scan
        // per missing bit. With refinements = 2 the bit positions run 2, then 2 to 1, then 1 to 0,
        // making 1 + 63 · 3 = 190 scans in all.
        for (int bit = refinements; bit > 0; --bit) scans.push_back({1, {0}, k, k, bit, bit - 1});
    }
    return EncodeJpegWithScans(picture, JpegKind::Grey, scans);
}

}  // namespace quenlet_test
