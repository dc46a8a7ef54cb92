/*
 * Clips a rectangle to the image before filling it, so an empty, reversed or outside one draws
 * nothing.
 */
#include "Image.h"

#include <algorithm>

void Image::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Bgra c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) Set(x, y, c);
}
