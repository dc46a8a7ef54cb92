// A frame or picture of the sample host: 32-bit pixels in the engine's byte order B, G, R, A,
// rows packed without padding, so that a frame can be handed to RenderFrame as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Bgra {
    uint8_t b, g, r, a;
};

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;  // width * height * 4

    Image() = default;
    Image(int32_t w, int32_t h) : width(w), height(h), bytes(size_t(w) * size_t(h) * 4) {}

    int32_t Stride() const { return width * 4; }
    uint8_t* Row(int32_t y) { return bytes.data() + size_t(y) * size_t(Stride()); }
    const uint8_t* Row(int32_t y) const { return bytes.data() + size_t(y) * size_t(Stride()); }

    void Set(int32_t x, int32_t y, Bgra c) {
        uint8_t* p = Row(y) + size_t(x) * 4;
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
        p[3] = c.a;
    }
    // Fills the part of [x0, x1) x [y0, y1) that lies inside the image.
    void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Bgra c);
};
