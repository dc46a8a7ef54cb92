/*
 * Walks rows by byte strides and touches only the pixel bytes of each, so any padding between rows
 * keeps its content.
 */
#include "engine/source/PixelRows.h"

#include <algorithm>
#include <cstring>

void CopyPixelRows(BYTE* dst, ptrdiff_t dstStride, const BYTE* src, ptrdiff_t srcStride,
                   int32_t pixels, int32_t rows, bool forceOpaque) {
    // Widened before the multiplication, so a large count cannot overflow 32 bits; a negative
    // count would become a huge length.
    const size_t rowBytes = static_cast<size_t>(pixels) * 4;
    for (int32_t y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
        if (!forceOpaque) {
            std::memcpy(dst, src, rowBytes);
            continue;
        }
        // Byte-wise so that the loop vectorises and reads any alignment.
        for (size_t i = 0; i < rowBytes; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
}

void ReverseRowOrder(BYTE* first, ptrdiff_t stride, size_t rowBytes, int32_t rows) {
    BYTE* top = first;
    BYTE* bottom = first + stride * (rows - 1);
    // The ends move inwards until they meet: of 5 rows, 0 swaps with 4 and 1 with 3, and row 2
    // stays. This needs a positive stride; with a negative one nothing is swapped.
    for (; top < bottom; top += stride, bottom -= stride)
        std::swap_ranges(top, top + rowBytes, bottom);
}

void ReversePixelsInRows(BYTE* first, ptrdiff_t stride, int32_t pixels, int32_t rows) {
    for (int32_t y = 0; y < rows; ++y) {
        BYTE* row = first + stride * y;
        for (int32_t left = 0, right = pixels - 1; left < right; ++left, --right) {
            uint32_t a;
            uint32_t b;
            std::memcpy(&a, row + left * 4, 4);
            std::memcpy(&b, row + right * 4, 4);
            std::memcpy(row + left * 4, &b, 4);
            std::memcpy(row + right * 4, &a, 4);
        }
    }
}
