/*
 * ImagesMatch scans two images byte by byte and, when any channel is beyond the tolerance, hands
 * both to WriteComparisonPng and puts the outcome in the failure text. The writer builds all three
 * panels in memory first and only then opens the file and passes the rows to libpng. A failed
 * write changes only the message, never the verdict.
 */
#include "tests/support/ImageCompare.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// A difference of 1 shows as 16 and one of 15 as 240; from 16 upwards the product passes 255 and
// is clamped.
constexpr int32_t kDifferenceGain = 16;

// Bytes B, G, R, A (or V, U, Y, A) as a PNG's R, G, B, A, opaque so that colour under zero
// alpha stays visible.
void PutPixel(const BYTE* from, BYTE* to) {
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    to[3] = 255;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

// Both images are walked with actual's width and height, so the caller must pass equal sizes; the
// pitches may differ.
bool WriteComparisonPng(const ImageView& actual, const ImageView& expected,
                        const std::string& path) {
    const int32_t w = actual.width, h = actual.height, panels = 3;
    std::vector<BYTE> rgba(size_t(w) * panels * h * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const BYTE* a = actual.pixels + ptrdiff_t(y) * actual.pitch + x * 4;
            const BYTE* e = expected.pixels + ptrdiff_t(y) * expected.pitch + x * 4;
            // Each output row holds three panels of w pixels. With w = 2, pixel (1, 1) of actual
            // lands at byte (1 * 2 * 3 + 1) * 4 = 28, expected at 36 and the difference at 44.
            BYTE* row = rgba.data() + (size_t(y) * w * panels + x) * 4;
            PutPixel(a, row);
            PutPixel(e, row + size_t(w) * 4);
            BYTE difference[4];
            for (int c = 0; c < 4; ++c)
                difference[c] = BYTE(std::min(255, std::abs(a[c] - e[c]) * kDifferenceGain));
            PutPixel(difference, row + size_t(w) * 8);
            // Alpha differences show as white in the third panel.
            if (difference[3]) std::fill(row + size_t(w) * 8, row + size_t(w) * 8 + 3, BYTE(255));
        }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp, so a failure in any later png call
    // lands in this cleanup. The file and the pixel buffer are created before it, so their
    // destructors still run on the return.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(w * panels), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < h; ++y) png_write_row(png, rgba.data() + size_t(y) * w * panels * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

::testing::AssertionResult ImagesMatch(const ImageView& actual, const ImageView& expected,
                                       int32_t tolerance, const std::string& name) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << name << ": sizes differ";
    // firstX doubles as the "nothing found" flag: it stays -1 until a channel exceeds the
    // tolerance. The scan goes on after that, because worst has to cover the whole image.
    int32_t worst = 0, firstX = -1, firstY = -1;
    for (int32_t y = 0; y < actual.height; ++y)
        for (int32_t x = 0; x < actual.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int32_t d =
                    std::abs(actual.pixels[ptrdiff_t(y) * actual.pitch + x * 4 + c] -
                             expected.pixels[ptrdiff_t(y) * expected.pitch + x * 4 + c]);
                if (d > tolerance && firstX < 0) {
                    firstX = x;
                    firstY = y;
                }
                worst = std::max(worst, d);
            }
    if (firstX < 0) return ::testing::AssertionSuccess();
    const std::string path = name + ".png";
    const bool written = WriteComparisonPng(actual, expected, path);
    return ::testing::AssertionFailure()
           << name << ": first pixel beyond " << tolerance << " at (" << firstX << ", " << firstY
           << "), largest difference " << worst << "; "
           << (written ? "comparison written to " + path : "could not write " + path);
}
