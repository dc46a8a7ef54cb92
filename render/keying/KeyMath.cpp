/*
 * Computes chroma hue angles and powers through the standard single-precision math functions.
 */
#include "render/keying/KeyMath.h"

#include <cmath>

float HueAngleOfUV(int32_t v, int32_t u) {
    return std::atan2(static_cast<float>(v - 128), static_cast<float>(u - 128));
}

float PowF(float x, float y) { return std::pow(x, y); }
