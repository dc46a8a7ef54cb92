// The 32-bit images a host hands to the colour queries: `bits` at the top-left pixel, rows
// `pitch` bytes apart, 4 bytes a pixel. The queries read nothing of an image they refuse, so
// every bound is checked before the first byte is touched, and offsets are worked out in
// size_t: the largest accepted image spans more bytes than an int32 holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"
#include "base/PictureBounds.h"

// An image whose size lies within the picture bound and whose rows hold their pixels.
inline bool IsReadableHostImage(const BYTE* bits, int32_t width, int32_t height, int64_t pitch) {
    return bits != nullptr && IsAcceptedPictureSize(width, height) && pitch >= int64_t{4} * width;
}

inline bool IsInsideImage(int32_t x, int32_t y, int32_t width, int32_t height) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

inline size_t PixelOffset(int32_t x, int32_t y, size_t pitch) {
    return static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
}

struct Rgb {
    int32_t r, g, b;
};

// Bytes 2, 1 and 0 of a B, G, R, A pixel.
inline Rgb ColourOfBgra(const BYTE* pixel) { return {pixel[2], pixel[1], pixel[0]}; }

// 0x00BBGGRR.
inline COLORREF PackColour(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
