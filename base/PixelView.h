// How any pixel buffer of the engine is read: its first pixel, its size and the bytes from
// one row to the next. A view owns nothing; it is valid while the record it came from keeps
// its block. Every buffer record gives one through an accessor, so a step that reads
// pixels takes a view and never needs to know which record, or which stride convention,
// the pixels came from.
#pragma once

#include <cstddef>
#include <cstdint>

// Width x Height pixels of `BytesPerPixel` bytes, rows RowBytes apart.
template <int32_t BytesPerPixel>
struct BufferView {
    uint8_t* First = nullptr;  // pixel (0, 0); null for a buffer that holds no pixels
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t RowBytes = 0;

    uint8_t* Row(int32_t y) const { return First + static_cast<ptrdiff_t>(y) * RowBytes; }
    uint8_t* At(int32_t x, int32_t y) const {
        return Row(y) + static_cast<ptrdiff_t>(x) * BytesPerPixel;
    }
    bool Empty() const { return !First || Width <= 0 || Height <= 0; }
};

// 32-bit pixels.
using PixelView = BufferView<4>;
// One byte a pixel: masks and alpha planes.
using PlaneView = BufferView<1>;
