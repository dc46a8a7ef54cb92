/*
 * Converts between BGRA images in memory and PNG files with libpng's simplified interface, which
 * reports a failure by its return value and a text in png.message. Both functions pass that text
 * on in *error, which they leave alone on success.
 */
#include "PngFile.h"

#include <png.h>

#include <cstring>
#include <vector>

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    std::vector<uint8_t> rgba(image.bytes.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Swaps blue and red and drops the image's own alpha: the bytes 10, 20, 30, 0 become 30,
        // 20, 10, 255, so the file is opaque throughout.
        rgba[i + 0] = image.bytes[i + 2];
        rgba[i + 1] = image.bytes[i + 1];
        rgba[i + 2] = image.bytes[i + 0];
        rgba[i + 3] = 255;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A run writes many large frames: speed before the last few percent of size.
    png.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), image.Stride(), nullptr)) {
        *error = "cannot write " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

std::optional<Image> ReadPng(const std::string& path, int32_t width, int32_t height,
                             std::string* error) {
    png_image png;
    // libpng expects the structure zeroed, with the version set, before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    // The size is known from the header, so a picture of the wrong size is refused before pixel
    // memory is allocated.
    if (png.width != png_uint_32(width) || png.height != png_uint_32(height)) {
        *error = path + " is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                 ", not " + std::to_string(width) + "x" + std::to_string(height);
        png_image_free(&png);
        return std::nullopt;
    }
    // Must follow the begin call, which stores the file's own format here; this asks for
    // conversion to the layout of Image.
    png.format = PNG_FORMAT_BGRA;
    Image image(width, height);
    if (!png_image_finish_read(&png, nullptr, image.bytes.data(), image.Stride(), nullptr)) {
        *error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}
