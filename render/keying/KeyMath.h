// Small single-precision helpers of the legacy chroma keyer and the colour queries. Hues
// are angles of the chroma vector (U - 128, V - 128), measured from the U axis towards V.
#pragma once

#include <cstdint>

// x raised to n by repeated squaring, 1 / that for a negative n; 1 for n = 0. Inline: the
// keyer calls it per pixel.
inline float PowInt(float x, int32_t n) {
    // The magnitude in 64 bits, so that the lowest n has one too.
    uint64_t bits = n < 0 ? uint64_t(-int64_t(n)) : uint64_t(n);
    float result = 1.0f;
    for (; bits != 0; bits >>= 1) {
        if (bits & 1u) result *= x;
        x *= x;
    }
    return n < 0 ? 1.0f / result : result;
}

// The hue, -pi..pi, of a pixel's chroma: called with (V, U) as bytes centred on 128.
float HueAngleOfUV(int32_t v, int32_t u);

float PowF(float x, float y);
