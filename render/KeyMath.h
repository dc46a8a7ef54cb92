// Small single-precision helpers of the legacy chroma keyer and the colour queries. Hues
// are angles of the chroma vector (U - 128, V - 128), measured from the U axis towards V.
#pragma once

#include <cstdint>

// x raised to n by repeated squaring, 1 / that for a negative n; 1 for n = 0.
float PowInt(float x, int32_t n);

// The hue, -pi..pi, of a pixel's chroma: called with (V, U) as bytes centred on 128.
float HueAngleOfUV(int32_t v, int32_t u);

float PowF(float x, float y);
