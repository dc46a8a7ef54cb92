// Pictures of known content and their PNG and JPEG files, made with libpng and libjpeg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenlet_test {

struct Rgba {
    uint8_t r, g, b, a;
};

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kYellow{255, 255, 0, 255};

struct RgbaPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgba> pixels;  // rows packed

    Rgba& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

RgbaPicture FilledPicture(int32_t width, int32_t height, Rgba colour);
// `first` in the left half (or top half), `second` in the other.
RgbaPicture LeftRightPicture(int32_t width, int32_t height, Rgba first, Rgba second);
RgbaPicture TopBottomPicture(int32_t width, int32_t height, Rgba first, Rgba second);

// Raw PNG content: rows of samples as the colour type has them (one sample per channel,
// or palette indices), packed by EncodePng to the bit depth.
struct PngContent {
    int32_t width = 0;
    int32_t height = 0;
    int colourType = 0;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<uint16_t>> rows;
    std::vector<Rgba> palette;  // colour type 3: the palette; its alphas become tRNS
};

std::vector<uint8_t> EncodePng(const PngContent& content);
std::vector<uint8_t> EncodeRgbaPng(const RgbaPicture& picture);

// An opaque RGB PNG, `first` in the top half and `second` below, encoded row by row so that
// a picture far larger than memory should hold is never whole.
std::vector<uint8_t> EncodeTopBottomPng(int32_t width, int32_t height, Rgba first, Rgba second);

enum class JpegKind { Baseline, Progressive, Grey, Cmyk };

// Grey pictures keep the red channel; CMYK ones are stored inverted as Adobe's writers do.
std::vector<uint8_t> EncodeJpeg(const RgbaPicture& picture, JpegKind kind);

// A progressive grey JPEG (red channel) that sends each AC coefficient in a scan of its own,
// followed by `refinements` scans of one more bit each: 1 + 63 x (1 + refinements) scans.
std::vector<uint8_t> EncodeManyScanJpeg(const RgbaPicture& picture, int refinements);

}  // namespace quenlet_test
