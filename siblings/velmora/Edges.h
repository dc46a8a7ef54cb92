// The one-pixel ring around a picture area, which lets sampling at the area's edges read
// defined pixels. The area is `width` x `height` pixels of `bytesPerPixel` bytes (4 for
// pixels, 1 for 8-bit masks) with rows `pitch` bytes apart; the ring is the row above and
// below it and the column left and right of it, corners included, inside the same rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

// Whether the ring around the area lies inside memory starting at paddedStart: a supported
// pixel size, a pitch that holds the area and its ring, a ring starting at or after
// paddedStart, and a span that fits the address space.
bool IsRingedArea(const BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                  const BYTE* paddedStart, uint32_t bytesPerPixel);

// Copies the nearest inner pixel into every ring pixel. transparent (4-byte pixels only)
// then clears the alpha byte of every ring pixel, keeping the nearest pixel's colour, so
// that a filter reaching into the ring blends no colour from outside.
void FillRingFromNearest(BYTE* firstPixel, int32_t width, int32_t height, ptrdiff_t pitch,
                         int32_t bytesPerPixel, bool transparent);

}  // namespace velmora
