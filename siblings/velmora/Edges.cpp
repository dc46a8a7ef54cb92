#include "siblings/velmora/Edges.h"

#include <cstring>

namespace velmora {

bool IsPaddedLayout(const BYTE* firstPixel, int32_t width, int32_t height, const BYTE* paddedStart,
                    uint32_t bytesPerPixel) {
    if (!firstPixel || !paddedStart || width <= 0 || height <= 0) return false;
    if (bytesPerPixel != 1 && bytesPerPixel != 4) return false;
    const auto pixelBytes = static_cast<int32_t>(bytesPerPixel);
    const ptrdiff_t stride = PaddedStride(width, pixelBytes);
    ptrdiff_t blockBytes = 0;
    if (__builtin_mul_overflow(stride, static_cast<ptrdiff_t>(height) + 2, &blockBytes))
        return false;
    const auto start = reinterpret_cast<uintptr_t>(paddedStart);
    if (static_cast<uintptr_t>(blockBytes) > UINTPTR_MAX - start) return false;
    return reinterpret_cast<uintptr_t>(firstPixel) - start ==
           static_cast<uintptr_t>(stride + pixelBytes);
}

void CopyNearestIntoBorder(BYTE* paddedStart, int32_t width, int32_t height,
                           int32_t bytesPerPixel) {
    const ptrdiff_t stride = PaddedStride(width, bytesPerPixel);
    const size_t innerBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    BYTE* lastInnerRow = paddedStart + height * stride;
    // Rows first, columns after, so that the column copies also fill the corners from the
    // rows just copied.
    std::memcpy(paddedStart + bytesPerPixel, paddedStart + stride + bytesPerPixel, innerBytes);
    std::memcpy(lastInnerRow + stride + bytesPerPixel, lastInnerRow + bytesPerPixel, innerBytes);
    const ptrdiff_t lastInnerColumn = static_cast<ptrdiff_t>(width) * bytesPerPixel;
    for (int32_t y = 0; y < height + 2; ++y) {
        BYTE* row = paddedStart + y * stride;
        std::memcpy(row, row + bytesPerPixel, static_cast<size_t>(bytesPerPixel));
        std::memcpy(row + lastInnerColumn + bytesPerPixel, row + lastInnerColumn,
                    static_cast<size_t>(bytesPerPixel));
    }
}

}  // namespace velmora
