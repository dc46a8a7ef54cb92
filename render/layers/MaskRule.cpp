/*
 * Scales a picture's alpha by a mask in place and leaves its colour bytes alone.
 */
#include "render/layers/MaskRule.h"

#include <algorithm>
#include <cstdint>

void MultiplyByMask(const PixelView& fitted, const PlaneView& mask) {
    // The picture's sides divide here, so neither may be 0.
    const int64_t sx = (int64_t{mask.Width} << 16) / fitted.Width;
    const int64_t sy = (int64_t{mask.Height} << 16) / fitted.Height;
    const bool sameSize = mask.Width == fitted.Width && mask.Height == fitted.Height;
    const auto at = [&mask](int64_t x, int64_t y) -> int32_t {
        // The second tap can pass the edge: with a mask 2 wide over a picture 4 wide, x = 3 asks
        // for columns 1 and 2, and 2 is held to 1.
        x = std::min<int64_t>(x, mask.Width - 1);
        y = std::min<int64_t>(y, mask.Height - 1);
        return *mask.At(static_cast<int32_t>(x), static_cast<int32_t>(y));
    };
    for (int32_t y = 0; y < fitted.Height; ++y) {
        uint8_t* row = fitted.Row(y);
        const int64_t fy = y * sy;
        for (int32_t x = 0; x < fitted.Width; ++x) {
            uint8_t& alpha = row[x * 4 + 3];
            if (alpha == 0) continue;
            int32_t v;
            if (sameSize) {
                v = at(x, y);
            } else {
                const int64_t fx = x * sx;
                const int64_t x0 = fx >> 16, x1 = (fx + 65536) >> 16;
                const int64_t y0 = fy >> 16, y1 = (fy + 65536) >> 16;
                // The taps weigh equally, whatever the fraction of fx and fy.
                v = (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1)) >> 2;
            }
            alpha = MaskedAlpha(alpha, static_cast<BYTE>(v));
        }
    }
}
