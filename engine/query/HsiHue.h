// What the key-colour picker and the background detector share in classing a colour: the
// levels of black and white, and the hue of the HSI colour model, the angle between a colour
// and red around the grey axis.
#pragma once

#include <cstdint>

// A colour darker than this (each channel, or the mean) is black, brighter than this white.
constexpr int32_t kBlackBelow = 35;
constexpr int32_t kWhiteAbove = 240;

// The angle, 0..pi radians in single precision, of the colour (r, g, b) from red, without
// telling the two sides of the red-grey plane apart (a colour with b > g lies on the far
// side; the callers map it to the other half of the circle). 0 for a grey.
float HsiHueArc(int32_t r, int32_t g, int32_t b);
