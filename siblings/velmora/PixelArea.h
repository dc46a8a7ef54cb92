// A rectangle of 32-bit pixels in caller memory, and the checks every entry point makes
// before it touches one. Pitches are bytes between row starts; sizes are computed in 64 bits
// because width * 4 and pitch * height overflow 32 bits at sizes a caller can pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

constexpr int32_t kBytesPerPixel = 4;

struct PixelArea {
    BYTE* pixels;  // first pixel of the first row
    int32_t width;
    int32_t height;
    ptrdiff_t pitch;
};

struct ConstPixelArea {
    const BYTE* pixels;
    int32_t width;
    int32_t height;
    ptrdiff_t pitch;
};

// Non-null, a positive size, rows that hold their pixels, and a span that does not wrap
// around the address space. bytesPerPixel 1 checks an 8-bit mask.
bool IsValidArea(const void* pixels, int32_t width, int32_t height, int32_t pitch,
                 int32_t bytesPerPixel = kBytesPerPixel);

// Whether the bytes two valid areas may touch, from first pixel to last, share any byte.
// bytesPerPixel 1 compares 8-bit masks.
bool AreasOverlap(const ConstPixelArea& a, const ConstPixelArea& b,
                  int32_t bytesPerPixel = kBytesPerPixel);

}  // namespace velmora
