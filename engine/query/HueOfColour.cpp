// The hue of a colour in whole degrees as the chroma keyer measures it: the angle of its
// chroma vector (U - 128, V - 128) from the U axis. A colour this close to grey has no hue
// the keyer could hold on to.
#include <cmath>

#include "engine/CPicture.h"
#include "render/keying/KeyMath.h"

namespace {

constexpr int32_t kMaxChromaWithoutHue = 5;
constexpr int32_t kNoHue = -1;

}  // namespace

int32_t CPicture::GetHueOfColor(COLORREF color) {
    // Without the image utilities the colour cannot be converted.
    if (!Velmora) return kNoHue;
    int32_t y = 0, u = 128, v = 128;
    Velmora->RgbToYuv(static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>(color >> 8 & 0xFF),
                      static_cast<uint8_t>(color >> 16 & 0xFF), &y, &u, &v);
    const int32_t du = u - 128, dv = v - 128;
    const auto chroma = static_cast<int32_t>(std::sqrt(static_cast<double>(du * du + dv * dv)));
    if (chroma <= kMaxChromaWithoutHue) return kNoHue;
    const auto degrees = static_cast<int32_t>(HueAngleOfUV(v, u) * 180.0f / 3.1415927f);
    return degrees < 0 ? degrees + 360 : degrees;
}
