// Key-colour statistics of the chroma keyer, derived whenever the key settings change.
#include <cmath>

#include "engine/CPicture.h"

namespace {

// Classes the keyer tunes itself for.
enum KeyColorClass : int32_t { KeyGrey = 0, KeyBlue = 1, KeyGreen = 2, KeyRed = 3, KeyOther = 4 };

}  // namespace

void CPicture::DeriveKeyStatistics() {
    // Without the image utilities the colour cannot be analysed; the last statistics stay.
    if (!Velmora) return;
    const MetaShape& shape = ChromaKeyAndMask;
    const int32_t r = shape.ColorKey & 0xFF;
    const int32_t g = (shape.ColorKey >> 8) & 0xFF;
    const int32_t b = (shape.ColorKey >> 16) & 0xFF;
    int32_t y = 0, u = 128, v = 128;
    Velmora->RgbToYuv(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), &y,
                      &u, &v);
    const int32_t du = u - 128;
    const int32_t dv = v - 128;

    KeyStatistics& stats = KeyStats;
    stats.KeyColor = shape.ColorKey;
    stats.KeyHue = std::atan2(static_cast<float>(dv), static_cast<float>(du));
    stats.KeySaturation = static_cast<int32_t>(std::sqrt(static_cast<double>(du * du + dv * dv)));
    stats.KeyLuma = y;
    stats.RangeHRadians = static_cast<float>(shape.ColorKeyRangeH) / 180.0f * 3.1415927f;
    stats.RangeS = shape.ColorKeyRangeS;
    stats.Range = shape.ColorKeyRange;
    stats.EdgeSharpness = shape.ColorKeyEdgeSharpness;

    const float hue = stats.KeyHue;
    if (stats.KeySaturation <= 5)
        stats.KeyClass = KeyGrey;
    else if ((b - r >= 120 && b - g >= 120) || (-1.2f < hue && static_cast<double>(hue) <= 0.23))
        stats.KeyClass = KeyBlue;
    else if (hue <= -1.2f || hue >= 3.0f)
        stats.KeyClass = KeyGreen;
    else if (1.65f <= hue && hue <= 2.1f && r - g > 90 && r - b > 90)
        stats.KeyClass = KeyRed;
    else
        stats.KeyClass = KeyOther;
}
