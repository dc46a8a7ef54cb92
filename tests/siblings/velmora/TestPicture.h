// A 32-bit picture for the tests, in bytes B, G, R, A, with optional bytes after each row
// that the operations must leave alone. Pixels are read and written as 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "VOM_Types.h"
#include "Velmora.h"

struct TestPicture {
    static constexpr BYTE kRowPadding = 0xA5;

    TestPicture(int32_t w, int32_t h, int32_t paddingBytes = 0)
        : width(w),
          height(h),
          pitch(w * 4 + paddingBytes),
          bytes(static_cast<size_t>(pitch) * h, kRowPadding) {}

    BYTE* data() { return bytes.data(); }
    const BYTE* data() const { return bytes.data(); }
    BYTE* at(int32_t x, int32_t y) { return bytes.data() + y * pitch + x * 4; }
    const BYTE* at(int32_t x, int32_t y) const { return bytes.data() + y * pitch + x * 4; }

    uint32_t Pixel(int32_t x, int32_t y) const {
        uint32_t value;
        std::memcpy(&value, at(x, y), 4);
        return value;
    }
    void SetPixel(int32_t x, int32_t y, uint32_t value) { std::memcpy(at(x, y), &value, 4); }
    void Fill(uint32_t value) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) SetPixel(x, y, value);
    }

    int32_t width;
    int32_t height;
    int32_t pitch;
    std::vector<BYTE> bytes;
};

// The same value in all four channels.
constexpr uint32_t Grey4(uint32_t level) { return level * 0x01010101u; }
// An opaque grey: colours weighted by alpha average like plain bytes only where alpha is 255.
constexpr uint32_t OpaqueGrey(uint32_t level) { return 0xFF000000u | level * 0x010101u; }

// The module's descriptor of a test picture.
inline VelmoraImage ImageOf(TestPicture& picture) {
    VelmoraImage image{};
    image.Pixels = picture.data();
    image.Width = picture.width;
    image.Height = picture.height;
    image.Pitch = picture.pitch;
    image.BytesPerPixel = 4;
    return image;
}
