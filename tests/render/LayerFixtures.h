// Layers filled by hand for the render tests, and the measures the tests read off a frame:
// where its alpha lies and which pixels a draw changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/RenderBuffers.h"

// Makes layer a width x height buffer of `pixel`, without a blur margin, its content the
// whole buffer, as a builder leaves an unblurred layer.
inline void FillLayer(LayerBuffer* layer, int32_t width, int32_t height, uint32_t pixel) {
    layer->Base = platform::VirtualBlock::Allocate(size_t(width) * height * 4 + 32);
    layer->Bits = platform::AlignUp(layer->Base.Get(), 32);
    layer->Width = width;
    layer->Height = height;
    layer->Margin = 0;
    layer->Rect = RECT{0, 0, width, height};
    for (int32_t i = 0; i < width * height; ++i) std::memcpy(layer->Bits + i * 4, &pixel, 4);
}

// A width x height picture inside a one-pixel ring, in test memory (the record owns no
// block).
class PaddedPicture {
public:
    PaddedPicture(int32_t width, int32_t height)
        : memory_(size_t(width * 4 + 8) * size_t(height + 2) + 32, 0) {
        buffer_.Width = width;
        buffer_.Height = height;
        buffer_.Aligned = memory_.data();
    }
    const PaddedBuffer& buffer() const { return buffer_; }
    BYTE* at(int32_t x, int32_t y) { return buffer_.Pixels().At(x, y); }
    uint32_t Pixel(int32_t x, int32_t y) {
        uint32_t v;
        std::memcpy(&v, at(x, y), 4);
        return v;
    }
    void SetPixel(int32_t x, int32_t y, uint32_t v) { std::memcpy(at(x, y), &v, 4); }
    void Fill(uint32_t v) {
        for (int32_t y = 0; y < buffer_.Height; ++y)
            for (int32_t x = 0; x < buffer_.Width; ++x) SetPixel(x, y, v);
    }

private:
    std::vector<BYTE> memory_;
    PaddedBuffer buffer_{};
};

inline uint32_t PixelAt(const BYTE* frame, int32_t pitch, int32_t x, int32_t y) {
    uint32_t v;
    std::memcpy(&v, frame + ptrdiff_t(y) * pitch + x * 4, 4);
    return v;
}

// Whether exactly rect of a width x height frame holds `inside` and every other pixel
// `outside`; the first pixel that does not, when not.
inline testing::AssertionResult ExactlyIn(const BYTE* frame, int32_t width, int32_t height,
                                          int32_t pitch, const RECT& rect, uint32_t inside,
                                          uint32_t outside) {
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (PixelAt(frame, pitch, x, y) != (in ? inside : outside))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
        }
    return testing::AssertionSuccess();
}

struct Centroid {
    double X, Y, Mass;
};

// The alpha-weighted centre of the pixels of a frame that was transparent before, in frame
// coordinates (pixel x covers [x, x + 1)).
inline Centroid AlphaCentroid(const BYTE* frame, int32_t width, int32_t height, int32_t pitch,
                              int32_t fromX = 0) {
    double sx = 0, sy = 0, mass = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = fromX; x < width; ++x) {
            const double a = frame[ptrdiff_t(y) * pitch + x * 4 + 3];
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            mass += a;
        }
    return {mass > 0 ? sx / mass : 0, mass > 0 ? sy / mass : 0, mass};
}

inline testing::AssertionResult SameRect(const RECT& actual, const RECT& expected) {
    if (actual.left == expected.left && actual.top == expected.top &&
        actual.right == expected.right && actual.bottom == expected.bottom)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
           << actual.bottom << ") instead of (" << expected.left << ", " << expected.top << ", "
           << expected.right << ", " << expected.bottom << ")";
}

// The opaque AYUV pixel of an RGB colour (full-range BT.601), bytes V, U, Y, A.
inline uint32_t AyuvPixel(double r, double g, double b) {
    const auto byte = [](double v) {
        return uint32_t(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
    };
    const uint32_t y = byte(0.299 * r + 0.587 * g + 0.114 * b);
    const uint32_t u = byte(-0.168736 * r - 0.331264 * g + 0.5 * b + 128);
    const uint32_t v = byte(0.5 * r - 0.418688 * g - 0.081312 * b + 128);
    return 0xFF000000u | y << 16 | u << 8 | v;
}
