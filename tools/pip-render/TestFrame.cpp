#include "TestFrame.h"

#include <algorithm>
#include <string>

#include "BitmapFont.h"

Image GenerateTestFrame(int32_t width, int32_t height) {
    Image frame(width, height);
    const int32_t cell = std::max(8, height / 9);
    const int32_t lastX = width - 1;
    const int32_t lastY = height - 1;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // 64-bit products: a frame may be wide enough for 176 * x to matter in 32 bits.
            Bgra c{uint8_t(96 + int64_t(64) * (lastX - x) / lastX),
                   uint8_t(32 + int64_t(144) * y / lastY), uint8_t(24 + int64_t(176) * x / lastX),
                   255};
            if (x % cell == 0 || y % cell == 0)
                c = {uint8_t((c.b + 255) / 2), uint8_t((c.g + 255) / 2), uint8_t((c.r + 255) / 2),
                     255};
            frame.Set(x, y, c);
        }
    }
    return frame;
}

void DrawFrameNumber(Image& frame, int32_t index) {
    // About a fortieth of the frame's height per line of text, never below the font's own size.
    const int32_t scale = std::max(1, frame.height / 216);
    const std::string label = "frame " + std::to_string(index);
    const int32_t margin = 2 * scale;
    const int32_t x = 4 * scale;
    const int32_t y = 4 * scale;
    frame.FillRect(x - margin, y - margin, x + font::TextWidth(label, scale) + margin,
                   y + font::kGlyphHeight * scale + margin, {16, 16, 16, 255});
    font::DrawText(frame, x, y, scale, label, {255, 255, 255, 255});
}
