#include "render/layers/Gradient.h"

#include <bit>
#include <cstring>

namespace {

// The channel that lands in pixel byte `slot` (0, 1, 2).
int32_t Channel(uint32_t colour, int slot) {
    return static_cast<int32_t>((colour >> (16 - 8 * slot)) & 0xFF);
}

uint32_t Mean(uint32_t a, uint32_t b) {
    uint32_t mean = 0;
    for (int shift = 0; shift < 24; shift += 8)
        mean |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) >> 1) << shift;
    return mean;
}

// start + step * i / count for i = 0, 1, ..., the quotient truncated toward zero, by
// carrying the remainder instead of dividing each time.
class TruncatedRamp {
public:
    TruncatedRamp(int32_t start, int32_t step, int32_t count)
        : start_(start),
          negative_(step < 0),
          whole_((negative_ ? -step : step) / count),
          part_((negative_ ? -step : step) % count),
          count_(count) {}
    int32_t value() const { return negative_ ? start_ - quotient_ : start_ + quotient_; }
    void Advance() {
        quotient_ += whole_;
        remainder_ += part_;
        if (remainder_ >= count_) {
            remainder_ -= count_;
            ++quotient_;
        }
    }

private:
    int32_t start_;
    bool negative_;
    int32_t whole_, part_, count_;
    int32_t quotient_ = 0, remainder_ = 0;
};

}  // namespace

GradientCorners GradientCornersOf(int32_t gradType, uint32_t c1, uint32_t c2) {
    const uint32_t mid = Mean(c1, c2);
    switch (gradType) {
        case 1:
            return {c1, c1, c2, c2};
        case 2:
            return {c2, c1, c2, c1};
        case 3:
            return {c1, c2, c1, c2};
        case 4:
            return {c2, mid, mid, c1};
        case 5:
            return {mid, c2, c1, mid};
        case 6:
            return {mid, c1, c2, mid};
        case 7:
            return {c1, mid, mid, c2};
        default:
            return {c2, c2, c1, c1};
    }
}

void PaintGradient(BYTE* firstPixel, int32_t width, int32_t height, ptrdiff_t pitch,
                   const GradientCorners& c) {
    if (width <= 0 || height <= 0) return;
    // Column by column: each column's top and bottom come from the ramps along the top and
    // bottom edges, and the column's own ramp runs down between them.
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t tl = Channel(c.topLeft, slot), tr = Channel(c.topRight, slot);
        const int32_t bl = Channel(c.bottomLeft, slot), br = Channel(c.bottomRight, slot);
        TruncatedRamp top(tl, tr - tl, width), bottom(bl, br - bl, width);
        for (int32_t x = 0; x < width; ++x, top.Advance(), bottom.Advance()) {
            TruncatedRamp down(top.value(), bottom.value() - top.value(), height);
            BYTE* p = firstPixel + x * 4 + slot;
            for (int32_t y = 0; y < height; ++y, down.Advance(), p += pitch)
                *p = p[3 - slot] ? static_cast<BYTE>(down.value()) : 0;
        }
    }
}

// A whole pixel at a time as one little-endian word, with no branch, so the compiler can
// paint several pixels per instruction.
void PaintSolid(BYTE* firstPixel, int32_t width, int32_t height, ptrdiff_t pitch, uint32_t colour) {
    static_assert(std::endian::native == std::endian::little);
    const uint32_t colourBytes = static_cast<uint32_t>(Channel(colour, 0)) |
                                 static_cast<uint32_t>(Channel(colour, 1)) << 8 |
                                 static_cast<uint32_t>(Channel(colour, 2)) << 16;
    for (int32_t y = 0; y < height; ++y) {
        BYTE* row = firstPixel + y * pitch;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            const uint32_t alpha = pixel & 0xFF000000u;
            pixel = alpha != 0 ? alpha | colourBytes : 0;
            std::memcpy(row + x * 4, &pixel, 4);
        }
    }
}
