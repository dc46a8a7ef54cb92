// Pictures for the import tests: a decoded frame or host buffer in test-owned memory, and
// reading the padded working picture by padded coordinates (border row and column 0).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/SourceRecords.h"
#include "render/RenderBuffers.h"

// B, G, R, A from the low byte up, as the pixels lie in memory.
constexpr uint32_t Bgra(uint32_t b, uint32_t g, uint32_t r, uint32_t a) {
    return b | g << 8 | r << 16 | a << 24;
}

using PixelRule = std::function<uint32_t(int32_t x, int32_t y)>;

// rowPixels x rows pixels, rowPixels apart, filled by rule.
class TestPixels {
public:
    TestPixels(int32_t rowPixels, int32_t rows, const PixelRule& rule)
        : rowPixels_(rowPixels), pixels_(static_cast<size_t>(rowPixels) * rows) {
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < rowPixels; ++x)
                pixels_[static_cast<size_t>(y) * rowPixels + x] = rule(x, y);
    }
    BYTE* Bits() { return reinterpret_cast<BYTE*>(pixels_.data()); }
    int32_t Pitch() const { return rowPixels_ * 4; }
    uint32_t At(int32_t x, int32_t y) const {
        return pixels_[static_cast<size_t>(y) * rowPixels_ + x];
    }

    // A decoded frame of views `viewWidth` wide over these pixels.
    FrameBuffer Frame(int32_t viewWidth, int32_t viewHeight) {
        FrameBuffer f{};
        f.Bits = Bits();
        f.ViewWidth = viewWidth;
        f.ViewHeight = viewHeight;
        f.BufferWidth = rowPixels_;
        f.Rows = viewHeight;
        f.Pitch = Pitch();
        return f;
    }

private:
    int32_t rowPixels_;
    std::vector<uint32_t> pixels_;
};

// The pixel at padded column px, row py (1, 1 is the first inner pixel).
inline uint32_t PaddedAt(const PaddedBuffer& b, int32_t px, int32_t py) {
    uint32_t v;
    std::memcpy(&v, b.Aligned + static_cast<ptrdiff_t>(py) * b.Stride + px * 4, 4);
    return v;
}

// A padded pixel worked out from the import rules: border pixels repeat the nearest inner
// pixel, a flip (1 vertical, 2 horizontal) mirrors the whole padded picture, the right view
// (half 2) starts w pixels into each source row, and YUV output of a grey pixel is
// V = U = 128 with Y the grey level.
inline uint32_t ExpectedPadded(const TestPixels& src, int32_t w, int32_t h, uint32_t half,
                               bool forceOpaque, int32_t flip, bool greyToYuv, int32_t px,
                               int32_t py) {
    int32_t sx = std::clamp(px - 1, 0, w - 1);
    int32_t sy = std::clamp(py - 1, 0, h - 1);
    if (flip == 1) sy = h - 1 - sy;
    if (flip == 2) sx = w - 1 - sx;
    uint32_t v = src.At(sx + (half == 2 ? w : 0), sy);
    if (forceOpaque) v |= 0xFF000000u;
    if (greyToYuv) v = Bgra(128, 128, v & 0xFF, v >> 24);
    return v;
}
