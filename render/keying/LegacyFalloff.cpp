#include "render/keying/LegacyFalloff.h"

#include "render/keying/KeyMath.h"

void BuildLegacyFalloff(BYTE table[256]) {
    // 0.78431374 is 200 / 255 in single precision; the curve is scaled so that it ends at 255.
    const float c = PowF(0.78431374f, 2.5f);
    const float g = 1.0f / (c + 1.0f);
    table[0] = 0;
    for (int32_t v = 1; v < 256; ++v) {
        const float value = (255.0f / (PowF(200.0f / static_cast<float>(v), 2.5f) + 1.0f)) / g;
        table[v] = static_cast<BYTE>(static_cast<int32_t>(value));
    }
    // The end of the curve is 255 by construction; the rounding of powf must not take a
    // step off a fully opaque pixel.
    table[255] = 255;
}
