// The two-colour gradients of the shadow and border layers, against the formula worked in
// plain integer division, and the shadow's worked example.
#include <gtest/gtest.h>

#include <vector>

#include "render/layers/Gradient.h"

namespace {

// Paints small buffers and checks their bytes against a direct calculation from four corner
// colours, which GradientCornersOf picks by type and PaintGradient blends. Slot 0 is the colour's
// bits 16 to 23 and slot 2 its lowest byte, matching the byte order in a pixel.
int32_t ChannelOf(uint32_t colour, int slot) { return (colour >> (16 - 8 * slot)) & 0xFF; }

TEST(GradientTest, EveryTypeFollowsTheFormula) {
    const uint32_t c1 = 0x00C81E05, c2 = 0x000A64FA;
    // Each channel is averaged by itself and rounded down: 105, 65 and 127.
    const uint32_t mid =
        ((0xC8 + 0x0A) >> 1) << 16 | ((0x1E + 0x64) >> 1) << 8 | (0x05 + 0xFA) >> 1;
    // Each row lists top left, top right, bottom left, bottom right. The last row stands for type
    // 9, which takes the same corners as type 0.
    const uint32_t corners[9][4] = {{c2, c2, c1, c1},   {c1, c1, c2, c2},   {c2, c1, c2, c1},
                                    {c1, c2, c1, c2},   {c2, mid, mid, c1}, {mid, c2, c1, mid},
                                    {mid, c1, c2, mid}, {c1, mid, mid, c2}, {c2, c2, c1, c1}};
    const int32_t w = 5, h = 3;
    for (int32_t type = 0; type <= 8; ++type) {
        std::vector<BYTE> pixels(w * h * 4, 0);
        // Alpha has to be set first, since pixels with alpha 0 take no colour.
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        PaintGradient(pixels.data(), w, h, w * 4, GradientCornersOf(type == 8 ? 9 : type, c1, c2));
        const uint32_t* k = corners[type];
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                for (int slot = 0; slot < 3; ++slot) {
                    const int32_t tl = ChannelOf(k[0], slot), tr = ChannelOf(k[1], slot);
                    const int32_t bl = ChannelOf(k[2], slot), br = ChannelOf(k[3], slot);
                    // Dividing by w and not w - 1 means the last column stops short of the right
                    // colour: from 200 to 10 over five pixels it ends at 48.
                    const int32_t top = tl + x * (tr - tl) / w;
                    const int32_t bottom = bl + x * (br - bl) / w;
                    const int32_t value = top + (bottom - top) * y / h;
                    ASSERT_EQ(pixels[(y * w + x) * 4 + slot], value)
                        << "type " << type << " at " << x << "," << y << " byte " << slot;
                }
    }
}

TEST(GradientTest, RedToBlueAcrossFourPixels) {
    std::vector<BYTE> pixels(16, 255);
    PaintGradient(pixels.data(), 4, 1, 16, GradientCornersOf(3, 0x0000FF, 0xFF0000));
    // Division truncates towards zero: at x = 1, 255 - 255 / 4 gives 192 and 255 / 4 gives 63.
    const int red[4] = {255, 192, 128, 64}, blue[4] = {0, 63, 127, 191};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixels[x * 4 + 2], red[x]) << x;
        EXPECT_EQ(pixels[x * 4 + 0], blue[x]) << x;
        EXPECT_EQ(pixels[x * 4 + 1], 0) << x;
    }
}

TEST(GradientTest, TransparentPixelsTakeNoColour) {
    std::vector<BYTE> pixels = {9, 9, 9, 0, 9, 9, 9, 1};
    PaintSolid(pixels.data(), 2, 1, 8, 0x00332211);
    // The clear pixel's old colour is wiped to 0, while alpha 1 already takes the full colour,
    // unscaled. Neither alpha changes.
    EXPECT_EQ(pixels, (std::vector<BYTE>{0, 0, 0, 0, 0x33, 0x22, 0x11, 1}));
}

}  // namespace
