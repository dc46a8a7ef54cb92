#include "render/KeyMath.h"

#include <cmath>

float PowInt(float x, int32_t n) {
    // The magnitude in 64 bits, so that the lowest n has one too.
    uint64_t bits = n < 0 ? uint64_t(-int64_t(n)) : uint64_t(n);
    float result = 1.0f;
    for (; bits != 0; bits >>= 1) {
        if (bits & 1u) result *= x;
        x *= x;
    }
    return n < 0 ? 1.0f / result : result;
}

float HueAngleOfUV(int32_t v, int32_t u) {
    return std::atan2(static_cast<float>(v - 128), static_cast<float>(u - 128));
}

float PowF(float x, float y) { return std::pow(x, y); }
