// PNG files of the sample host, through libpng. Frames are written as 8-bit RGBA with an
// opaque alpha and without a modification-time chunk, so that two runs give the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Image.h"

// Writes `image` (B, G, R, A bytes) as an RGBA PNG; the alpha channel is written as 255
// whatever the image holds. False, with the reason in `error`, when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error);

// Reads a PNG of exactly width x height pixels into B, G, R, A bytes. A file of another size is
// refused before its pixels are read, so a large file costs no memory. None, with the reason
// in `error`, when the file cannot be read or has another size.
std::optional<Image> ReadPng(const std::string& path, int32_t width, int32_t height,
                             std::string* error);
