// Conversions of host-supplied floating-point values to integers. A plain cast of a NaN,
// an infinity or an out-of-range value is undefined behaviour; these saturate instead.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero, clamping to the int32 range; NaN gives 0.
inline int32_t SaturatingTruncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Rounds half away from zero, clamping like SaturatingTruncate.
inline int32_t SaturatingRound(double value) { return SaturatingTruncate(std::round(value)); }
