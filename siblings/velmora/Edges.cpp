/*
 * Decides by address arithmetic alone whether a one-pixel ring fits around a picture, and fills
 * that ring from the picture's outermost pixels. The fill tests nothing itself, so it needs a
 * layout the check would accept.
 */
#include "siblings/velmora/Edges.h"

#include <cstring>

namespace velmora {

bool IsRingedArea(const BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                  const BYTE* paddedStart, uint32_t bytesPerPixel) {
    if (!firstPixel || !paddedStart || width <= 0 || height <= 0) return false;
    if (bytesPerPixel != 1 && bytesPerPixel != 4) return false;
    const auto pixelBytes = static_cast<int64_t>(bytesPerPixel);
    // Widened before adding 2, so a width near the 32-bit limit cannot overflow. A negative pitch
    // also fails here, which keeps the unsigned casts below valid.
    if (pitch < (static_cast<int64_t>(width) + 2) * pixelBytes) return false;
    const auto first = reinterpret_cast<uintptr_t>(firstPixel);
    const auto start = reinterpret_cast<uintptr_t>(paddedStart);
    const uint64_t before = static_cast<uint64_t>(pitch) + static_cast<uint64_t>(pixelBytes);
    // The order matters: with first below start, the unsigned difference would wrap to a huge
    // value and pass.
    if (first < start || first - start < before) return false;
    // From the first inner pixel to one past the ring's last pixel.
    const uint64_t after = static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height) +
                           (static_cast<uint64_t>(width) + 1) * static_cast<uint64_t>(pixelBytes);
    return after <= UINTPTR_MAX - first;
}

void FillRingFromNearest(BYTE* firstPixel, int32_t width, int32_t height, ptrdiff_t pitch,
                         int32_t bytesPerPixel, bool transparent) {
    BYTE* top = firstPixel - pitch - bytesPerPixel;
    const size_t innerBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    // Rows first, columns after, so that the column copies also fill the corners from the
    // rows just copied.
    std::memcpy(top + bytesPerPixel, firstPixel, innerBytes);
    BYTE* lastInnerRow = firstPixel + (height - 1) * pitch;
    std::memcpy(lastInnerRow + pitch, lastInnerRow, innerBytes);
    const ptrdiff_t lastInnerColumn = static_cast<ptrdiff_t>(width) * bytesPerPixel;
    for (int32_t y = 0; y < height + 2; ++y) {
        BYTE* row = top + y * pitch;
        std::memcpy(row, row + bytesPerPixel, static_cast<size_t>(bytesPerPixel));
        // row starts at the left ring pixel: with 3 pixels of 4 bytes, the last inner pixel is
        // bytes 12 to 15 and its copy fills 16 to 19.
        std::memcpy(row + lastInnerColumn + bytesPerPixel, row + lastInnerColumn,
                    static_cast<size_t>(bytesPerPixel));
    }
    if (!transparent) return;
    BYTE* bottom = top + (height + 1) * pitch;
    for (int32_t x = 0; x < width + 2; ++x) {
        top[x * 4 + 3] = 0;
        bottom[x * 4 + 3] = 0;
    }
    // Rows 0 and height + 1 are already cleared, corners included.
    for (int32_t y = 1; y <= height; ++y) {
        BYTE* row = top + y * pitch;
        row[3] = 0;
        row[lastInnerColumn + bytesPerPixel + 3] = 0;
    }
}

}  // namespace velmora
