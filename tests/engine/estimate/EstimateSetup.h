// Setting an engine up for the memory estimate through the interface (an output frame with
// square pixels and a quality), and the closed forms of the buffer sizes the expectations
// are worked out with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "VOM_Picture.h"
#include "tests/engine/source/SourceEngine.h"
#include "tests/support/EngineSetup.h"

namespace estimate_test {

// A frame of width x height with square pixels (the aspect of the frame's own shape).
inline void SetSquareOutput(IVOM_Picture* engine, int32_t width, int32_t height,
                            int32_t quality = 0) {
    SetOutputSize(engine, width, height, width, height, quality);
}

// A picture in a one-pixel ring, rows of 4 x width + 8 bytes, and 32 bytes of alignment.
constexpr int64_t PaddedBytes(int64_t w, int64_t h) { return (w * 4 + 8) * (h + 2) + 32; }
// An effect layer's pixels with its margin, 32 bytes of alignment, and an 8-bit plane of one
// byte a pixel after another 32 when it has one.
constexpr int64_t LayerBytes(int64_t w, int64_t h, int64_t m, bool plane) {
    const int64_t pixels = (w + 2 * m) * (h + 2 * m);
    return pixels * 4 + 32 + (plane ? pixels + 32 : 0);
}

constexpr float kBytesToMegabytes = 9.5367431640625e-07f;  // 2^-20
inline float Megabytes(int64_t bytes) { return static_cast<float>(bytes) * kBytesToMegabytes; }

}  // namespace estimate_test
