#include "engine/query/HsiHue.h"

#include <algorithm>
#include <cmath>

float HsiHueArc(int32_t r, int32_t g, int32_t b) {
    // (r - g)^2 + (r - b)(g - b) is 0 only for a grey and a whole number below 2^18, so
    // exact in single precision.
    const int32_t spread = (r - g) * (r - g) + (r - b) * (g - b);
    if (spread == 0) return 0.0f;
    const float cosine =
        static_cast<float>(2 * r - g - b) / (2.0f * std::sqrt(static_cast<float>(spread)));
    // Rounding can carry the cosine of a hue near red just past 1, whose arc is NaN.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}
