// Row kernels of the source import: copying 32-bit pixel rows, optionally forcing them
// opaque, and the two flips. They work in place on caller buffers and allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

// Copies rows of `pixels` 32-bit pixels; forceOpaque sets every alpha byte to 255.
void CopyPixelRows(BYTE* dst, ptrdiff_t dstStride, const BYTE* src, ptrdiff_t srcStride,
                   int32_t pixels, int32_t rows, bool forceOpaque);

// Reverses the order of `rows` rows of `rowBytes` bytes each (a vertical flip).
void ReverseRowOrder(BYTE* first, ptrdiff_t stride, size_t rowBytes, int32_t rows);

// Reverses the order of the `pixels` 32-bit pixels within each of `rows` rows (a
// horizontal flip).
void ReversePixelsInRows(BYTE* first, ptrdiff_t stride, int32_t pixels, int32_t rows);
