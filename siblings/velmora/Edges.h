// The one-pixel border of a padded buffer, which lets sampling at a picture's edges read
// defined pixels. The layout: height + 2 rows of width + 2 pixels, `bytesPerPixel` 4 for
// pixels or 1 for 8-bit masks, no padding between rows, so the stride follows from the
// width; rows 0 and height + 1 and columns 0 and width + 1 are the border.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

// Bytes between padded rows.
constexpr ptrdiff_t PaddedStride(int32_t width, int32_t bytesPerPixel) {
    return (static_cast<ptrdiff_t>(width) + 2) * bytesPerPixel;
}

// Whether firstPixel is inner pixel (0, 0) of a padded block of that size starting at
// paddedStart, with a supported pixel size and a block that fits the address space.
bool IsPaddedLayout(const BYTE* firstPixel, int32_t width, int32_t height, const BYTE* paddedStart,
                    uint32_t bytesPerPixel);

// Copies the nearest inner pixel into every border pixel, the corners included.
void CopyNearestIntoBorder(BYTE* paddedStart, int32_t width, int32_t height, int32_t bytesPerPixel);

}  // namespace velmora
