// PrepareEdges mode 1 copies the nearest inner pixel into every border pixel of a padded
// buffer, corners included, for 4-byte pixels (stride w * 4 + 8) and 8-bit masks (stride
// w + 2), and touches nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"

namespace {

// The three sources of bytes must be told apart after the call: an untouched border keeps 0xEE,
// the memory around the block keeps 0x3C, and picture bytes come from InnerByte.
constexpr BYTE kBorder = 0xEE;
constexpr BYTE kOutside = 0x3C;
constexpr size_t kGuard = 32;  // bytes before and after the padded block

struct Layout {
    int32_t width, height, bytesPerPixel;
};

// Steps of 7 per column, 29 per row and 61 per channel give neighbouring pixels different bytes,
// so a copy from the wrong neighbour shows. Large sums wrap modulo 256, which does no harm as the
// same function gives the expected value.
BYTE InnerByte(int32_t x, int32_t y, int32_t channel) {
    return BYTE(1 + x * 7 + y * 29 + channel * 61);
}

class PrepareEdgesTest : public VelmoraTest {};

TEST_F(PrepareEdgesTest, BorderTakesTheNearestInnerPixel) {
    const Layout layouts[] = {{1, 1, 4}, {1, 1, 1}, {3, 2, 4}, {5, 3, 1}, {2, 7, 4},
                              {7, 1, 1}, {1, 7, 4}, {4, 4, 1}, {9, 5, 4}, {8, 6, 1}};
    for (const Layout& l : layouts) {
        const int32_t bpp = l.bytesPerPixel;
        // One border pixel on each side: 3 x 2 at 4 bytes gives a stride of 20 and a block of 80
        // bytes.
        const int32_t stride = (l.width + 2) * bpp;
        const size_t blockBytes = size_t(stride) * size_t(l.height + 2);
        std::vector<BYTE> memory(kGuard + blockBytes + kGuard, kOutside);
        BYTE* padded = memory.data() + kGuard;
        std::fill(padded, padded + blockBytes, kBorder);
        // Takes padded coordinates, so inner pixel (0, 0) is at(1, 1).
        auto at = [&](int32_t px, int32_t py) { return padded + py * stride + px * bpp; };
        for (int32_t y = 0; y < l.height; ++y)
            for (int32_t x = 0; x < l.width; ++x)
                for (int32_t c = 0; c < bpp; ++c) at(x + 1, y + 1)[c] = InnerByte(x, y, c);

        // The inner pixels already lie in place inside the padded block; both pointers refer to
        // the same buffer.
        ASSERT_EQ(
            velmora().PrepareEdges(at(1, 1), l.width, l.height, stride, padded, 1, uint32_t(bpp)),
            S_OK);

        for (int32_t py = 0; py < l.height + 2; ++py)
            for (int32_t px = 0; px < l.width + 2; ++px) {
                // For width 3, px 0..4 reads x 0, 0, 1, 2, 2. Inner pixels map to themselves, so
                // this also checks that they are unchanged.
                const int32_t x = std::clamp(px - 1, 0, l.width - 1);
                const int32_t y = std::clamp(py - 1, 0, l.height - 1);
                for (int32_t c = 0; c < bpp; ++c)
                    ASSERT_EQ(at(px, py)[c], InnerByte(x, y, c))
                        << l.width << "x" << l.height << "x" << bpp << " at " << px << "," << py;
            }
        for (size_t i = 0; i < kGuard; ++i) {
            ASSERT_EQ(memory[i], kOutside) << "before the block";
            ASSERT_EQ(memory[kGuard + blockBytes + i], kOutside) << "after the block";
        }
    }
}

// The reveal picture's ring: mode 2 on the area inside a picture's own outer pixels makes
// those pixels transparent, keeping the colour of their nearest inner pixel.
TEST_F(PrepareEdgesTest, TransparentRingKeepsTheNearestColour) {
    const int32_t w = 6, h = 4, stride = w * 4 + 8;
    std::vector<BYTE> block(size_t(stride) * (h + 2), kBorder);
    // Here (0, 0) is the picture's own first pixel, and -1 reaches the border.
    auto at = [&](int32_t x, int32_t y) { return block.data() + (y + 1) * stride + (x + 1) * 4; };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t c = 0; c < 4; ++c) at(x, y)[c] = InnerByte(x, y, c);

    // The area passed is the inner 4 x 2, so its ring lies inside the picture, while the stride
    // and block start stay those of the whole buffer.
    ASSERT_EQ(velmora().PrepareEdges(at(1, 1), w - 2, h - 2, stride, block.data(), 2, 4), S_OK);

    for (int32_t py = -1; py <= h; ++py)
        for (int32_t px = -1; px <= w; ++px) {
            const bool outside = px < 0 || py < 0 || px >= w || py >= h;
            const bool ring = !outside && (px == 0 || py == 0 || px == w - 1 || py == h - 1);
            // Ring pixel (0, 0) takes its colour from (1, 1), and (5, 3) from (4, 2).
            const int32_t x = std::clamp(px, 1, w - 2), y = std::clamp(py, 1, h - 2);
            for (int32_t c = 0; c < 4; ++c) {
                const BYTE expected = outside ? kBorder
                                      : ring  ? (c == 3 ? 0 : InnerByte(x, y, c))
                                              : InnerByte(px, py, c);
                ASSERT_EQ(at(px, py)[c], expected) << px << "," << py << " channel " << c;
            }
        }
}

}  // namespace
