// Random test pictures for the kernel tests that compare two ways to the same bytes, and
// the kernels' view of a test picture.
#pragma once

#include <cstdint>
#include <random>

#include "siblings/velmora/PixelArea.h"
#include "siblings/velmora/TestPicture.h"

// Random bytes, or random colours whose alpha is 255 in blocks `blockWidth` pixels wide, 0
// in others and random in the rest, so that every path of the vector loops is taken
// (blocks of 32 hold whole groups of opaque and of transparent pixels). Odd row padding.
inline TestPicture Noise(int32_t width, int32_t height, uint32_t seed, int32_t blockWidth = 0) {
    TestPicture picture(width, height, 4 * int32_t(seed % 3) + 3);
    std::mt19937 random(seed);
    for (BYTE& b : picture.bytes) b = BYTE(random());
    if (blockWidth > 0)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t block = (x / blockWidth + y / 4) % 3;
                if (block < 2) picture.at(x, y)[3] = block == 0 ? 255 : 0;
            }
    return picture;
}

inline velmora::PixelArea Area(TestPicture& p) { return {p.data(), p.width, p.height, p.pitch}; }
inline velmora::ConstPixelArea Area(const TestPicture& p) {
    return {p.data(), p.width, p.height, p.pitch};
}
