// The size rules of the engine's pixel buffers, apart from their allocation, so that the
// allocators, the bounds checks and any estimate of the memory a picture needs all count
// the same bytes. Every count is 64-bit and a size is accepted only within the picture
// bound (base/PictureBounds.h); an accepted size keeps every count below INT32_MAX, which
// the records' 32-bit byte counts rely on.
#pragma once

#include <cstdint>
#include <limits>

#include "base/PictureBounds.h"

// A picture inside a margin of transparent pixels on every side (an effect layer), with,
// when asked for, an 8-bit plane of one byte a buffer pixel after the pixels.
struct LayerSize {
    bool Accepted;
    int64_t StridePixels;  // width plus both margins
    int64_t Rows;          // height plus both margins
    int64_t PixelBytes;    // of the 32-bit pixels
    int64_t PlaneBytes;    // of the 8-bit plane; 0 without one
    // The block: the pixels after up to 32 bytes of alignment slack, and the plane after
    // as much again.
    int64_t BlockBytes;
};

// A buffer of no pixels (an empty picture without a margin) holds nothing to overflow; any
// other must be a picture the render road accepts.
inline LayerSize LayerSizeOf(int64_t width, int64_t height, int64_t margin, bool withPlane) {
    LayerSize size{};
    if (width < 0 || height < 0 || margin < 0 || width > kMaxPictureSide ||
        height > kMaxPictureSide || margin > kMaxPictureSide)
        return size;
    size.StridePixels = width + 2 * margin;
    size.Rows = height + 2 * margin;
    size.Accepted = (size.StridePixels == 0 && size.Rows == 0) ||
                    IsAcceptedPictureSize(size.StridePixels, size.Rows);
    if (!size.Accepted) return size;
    const int64_t pixels = size.StridePixels * size.Rows;
    size.PixelBytes = pixels * 4;
    size.PlaneBytes = withPlane ? pixels : 0;
    size.BlockBytes = size.PixelBytes + 32 + (withPlane ? size.PlaneBytes + 32 : 0);
    return size;
}

// A 32-bit picture inside a one-pixel ring (the working copy of the source, the fitted
// source): rows of width + 2 pixels, height + 2 rows, the block 32 bytes more so that
// the ring can start on a 32-byte boundary.
struct PaddedSize {
    bool Accepted;
    int64_t RowBytes;
    int64_t BlockBytes;
};

inline PaddedSize PaddedSizeOf(int64_t width, int64_t height) {
    if (!IsAcceptedPictureSize(width, height)) return {};
    const int64_t rowBytes = width * 4 + 8;
    const int64_t blockBytes = rowBytes * (height + 2) + 32;
    const bool fits = rowBytes <= std::numeric_limits<int32_t>::max() &&
                      blockBytes <= std::numeric_limits<int32_t>::max();
    return fits ? PaddedSize{true, rowBytes, blockBytes} : PaddedSize{};
}

// A 32-bit picture without a border (an image record), from the heap below `heapThreshold`
// pixels, else from virtual memory with 32 bytes of alignment slack.
struct ImageSize {
    bool Accepted;
    bool FromHeap;
    int64_t RowBytes;
    int64_t BlockBytes;
};

inline ImageSize ImageSizeOf(int64_t width, int64_t height, int64_t heapThreshold,
                             int64_t bytesPerPixel = 4) {
    if (!IsAcceptedPictureSize(width, height) || bytesPerPixel < 1 || bytesPerPixel > 4) return {};
    const int64_t pixels = width * height;
    const bool fromHeap = pixels < (heapThreshold < 0 ? 0 : heapThreshold);
    return {true, fromHeap, width * bytesPerPixel, pixels * bytesPerPixel + (fromHeap ? 0 : 32)};
}
