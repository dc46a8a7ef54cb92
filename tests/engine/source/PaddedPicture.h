// Pictures for the import tests: a decoded frame or host buffer in test-owned memory, and
// reading the padded working picture by padded coordinates (border row and column 0).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"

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
    std::memcpy(&v, b.Aligned + static_cast<ptrdiff_t>(py) * b.RowBytes() + px * 4, 4);
    return v;
}

// What an import makes of a source: a w x h view (half 2: the one starting w pixels into
// each source row), forced opaque or not, flipped (1 vertical, 2 horizontal), and for YUV
// output of a grey pixel V = U = 128 with Y the grey level.
struct ImportRule {
    int32_t w, h;
    uint32_t half;
    bool forceOpaque;
    int32_t flip;
    bool greyToYuv;
};

// A padded pixel worked out from the rule: border pixels repeat the nearest inner pixel and
// a flip mirrors the whole padded picture.
inline uint32_t ExpectedPadded(const TestPixels& src, const ImportRule& r, int32_t px, int32_t py) {
    int32_t sx = std::clamp(px - 1, 0, r.w - 1);
    int32_t sy = std::clamp(py - 1, 0, r.h - 1);
    if (r.flip == 1) sy = r.h - 1 - sy;
    if (r.flip == 2) sx = r.w - 1 - sx;
    uint32_t v = src.At(sx + (r.half == 2 ? r.w : 0), sy);
    if (r.forceOpaque) v |= 0xFF000000u;
    if (r.greyToYuv) v = Bgra(128, 128, v & 0xFF, v >> 24);
    return v;
}

// The layout of the padded picture and every pixel of it, border included.
inline void ExpectImportedPicture(const PaddedBuffer& b, const TestPixels& src,
                                  const ImportRule& r) {
    ASSERT_EQ(b.Width, r.w);
    ASSERT_EQ(b.Height, r.h);
    ASSERT_EQ(b.RowBytes(), r.w * 4 + 8);
    EXPECT_EQ(b.Capacity, (r.h + 2) * (r.w * 4 + 8) + 32);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Aligned) % 32, 0u);
    EXPECT_EQ(b.FirstPixel(), b.Aligned + b.RowBytes() + 4);
    for (int32_t py = 0; py < r.h + 2; ++py)
        for (int32_t px = 0; px < r.w + 2; ++px)
            EXPECT_EQ(PaddedAt(b, px, py), ExpectedPadded(src, r, px, py))
                << "at padded " << px << ", " << py;
}
