// Sentinel fills: a buffer filled with a value no operation under test writes, so that any
// pixel an operation should have left alone can be told from one it touched.
#pragma once

#include <cstdint>
#include <cstring>

#include "VOM_Types.h"

// Transparent, with a colour no blend of the tests produces.
constexpr uint32_t kSentinelPixel = 0x00A55AC3u;

inline void FillPixels(BYTE* pixels, int32_t width, int32_t height, int32_t pitch,
                       uint32_t value = kSentinelPixel) {
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) std::memcpy(pixels + y * pitch + x * 4, &value, 4);
}

// Pixels outside [left, right) x [top, bottom) that no longer hold `value`.
inline int32_t CountChangedOutside(const BYTE* pixels, int32_t width, int32_t height, int32_t pitch,
                                   const RECT& inside, uint32_t value = kSentinelPixel) {
    int32_t changed = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom)
                continue;
            uint32_t pixel;
            std::memcpy(&pixel, pixels + y * pitch + x * 4, 4);
            changed += pixel != value;
        }
    return changed;
}
