/*
 * Reduces an area to the byte range from its first pixel to its last, then compares such ranges as
 * integers, against the top of the address space or against each other. The overlap test needs
 * areas that already passed the validity test.
 */
#include "siblings/velmora/PixelArea.h"

namespace velmora {

namespace {

// Bytes from the first pixel to one past the last; the rows between keep their padding.
uint64_t SpanBytes(int32_t width, int32_t height, int64_t pitch,
                   int32_t bytesPerPixel = kBytesPerPixel) {
    return static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height - 1) +
           static_cast<uint64_t>(width) * static_cast<uint64_t>(bytesPerPixel);
}

}  // namespace

bool IsValidArea(const void* pixels, int32_t width, int32_t height, int32_t pitch,
                 int32_t bytesPerPixel) {
    if (!pixels || width <= 0 || height <= 0) return false;
    if (static_cast<int64_t>(pitch) < static_cast<int64_t>(width) * bytesPerPixel) return false;
    const auto start = reinterpret_cast<uintptr_t>(pixels);
    // Compares with the room left above start, because start + span could itself wrap.
    return SpanBytes(width, height, pitch, bytesPerPixel) <= UINTPTR_MAX - start;
}

bool AreasOverlap(const ConstPixelArea& a, const ConstPixelArea& b, int32_t bytesPerPixel) {
    const auto aStart = reinterpret_cast<uintptr_t>(a.pixels);
    const auto bStart = reinterpret_cast<uintptr_t>(b.pixels);
    const uintptr_t aEnd = aStart + SpanBytes(a.width, a.height, a.pitch, bytesPerPixel);
    const uintptr_t bEnd = bStart + SpanBytes(b.width, b.height, b.pitch, bytesPerPixel);
    // Ends are exclusive, so ranges that only touch pass; side-by-side areas of several rows in
    // one picture count as overlapping.
    return aStart < bEnd && bStart < aEnd;
}

}  // namespace velmora
