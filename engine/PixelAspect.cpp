/*
 * Derives the factor by which a frame width is divided to express it in square pixels: 720 x 576
 * at 4:3 gives 2160 / 2304 = 0.9375, and 720 / 0.9375 = 768.
 */
#include "engine/PixelAspect.h"

#include <cmath>

bool PixelAspectOf(const MetaOutput& output, float* aspect) {
    const int64_t numerator = int64_t{output.OutputAspectRatioY} * output.Width;
    const int64_t denominator = int64_t{output.OutputAspectRatioX} * output.Height;
    if (numerator == 0 || denominator == 0) return false;
    const float quotient = static_cast<float>(numerator) / static_cast<float>(denominator);
    if (!std::isfinite(quotient) || quotient <= 0.0f) return false;
    *aspect = quotient;
    return true;
}
