// The engine's own chroma keyer, kept for pictures saved with it. It classifies the key
// colour as black, white, grey (neutral or tinted) or a colour and keys each pixel by the
// rule of that class, from the key colour and the tolerance alone; the new alpha comes from
// the falloff table. Colour bytes are never written.
//
// A colour key on B, G, R, A pixels, where the module reports level 3, takes the pixels
// four at a time: the module converts them together and their chroma is the single-
// precision root rounded to the nearest integer, where one pixel at a time truncates a
// double-precision root. Pictures keyed there were keyed that way, so both stay.
#include <cmath>
#include <cstdlib>

#include "engine/CPicture.h"
#include "render/KeyMath.h"
#include "render/LegacyFalloff.h"

namespace {

constexpr int32_t kFourPixelLevel = 3;

enum class KeyClass { Black, White, NeutralGrey, TintedGrey, Colour };

struct LegacyKey {
    KeyClass keyClass;
    int32_t tolerance;
    int32_t luma;
    int32_t chroma;
    float hue;
    int32_t blackLimit;       // luma below which a dark pixel is black
    int32_t whiteLimit;       // luma above which a light pixel is white
    float hueWindow;          // radians: 0.9 degree per unit of tolerance
    int32_t chromaTolerance;  // how far a colour pixel's chroma may be from the key's
    BYTE falloff[256];
};

KeyClass ClassOf(int32_t r, int32_t g, int32_t b) {
    if (r < 35 && g < 35 && b < 35) return KeyClass::Black;
    if (r > 240 && g > 240 && b > 240) return KeyClass::White;
    const int32_t rg = std::abs(r - g), rb = std::abs(r - b), gb = std::abs(g - b);
    if (rg < 30 && rb < 30 && gb < 30)
        return rg < 8 && rb < 8 && gb < 8 ? KeyClass::NeutralGrey : KeyClass::TintedGrey;
    return KeyClass::Colour;
}

int32_t TruncatedChroma(int32_t u, int32_t v) {
    const int32_t du = u - 128, dv = v - 128;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(du * du + dv * dv)));
}

// The angle between two hues, 0..pi.
float HueDifference(float hue, float keyHue) {
    const float d = std::fabs(hue - keyHue);
    return d > 3.1415927f ? 6.2831855f - d : d;
}

BYTE Attenuated(const LegacyKey& key, int32_t alpha, float f) {
    return key.falloff[static_cast<int32_t>(static_cast<float>(alpha) * f)];
}

// Dark and light keys soften the pixels near their limit only, and clear the rest fast.
float ShapedNearLimit(float f) { return f <= 0.6f ? PowInt(f, 4) : f; }

// The new alpha of a pixel of alpha > 0, or -1 when it does not qualify under the key's
// class. The hue is worked out only once the cheaper tests have passed.
int32_t KeyedAlpha(const LegacyKey& key, int32_t y, int32_t u, int32_t v, int32_t chroma,
                   int32_t alpha) {
    switch (key.keyClass) {
        case KeyClass::Black: {
            if (chroma > 30 || y >= key.blackLimit) return -1;
            const float f = static_cast<float>(y) / static_cast<float>(key.blackLimit);
            return Attenuated(key, alpha, ShapedNearLimit(f));
        }
        case KeyClass::White: {
            if (chroma > 50 || y <= key.whiteLimit) return -1;
            const float f = static_cast<float>(255 - y) / static_cast<float>(255 - key.whiteLimit);
            return Attenuated(key, alpha, ShapedNearLimit(f));
        }
        case KeyClass::NeutralGrey:
        case KeyClass::TintedGrey: {
            const int32_t dy = std::abs(key.luma - y);
            if (std::abs(chroma - key.chroma) > 50 || y < 30 || y > 220 || dy > 2 * key.tolerance)
                return -1;
            if (key.keyClass == KeyClass::TintedGrey &&
                HueDifference(HueAngleOfUV(v, u), key.hue) > 1.7952f)
                return -1;
            if (dy <= key.tolerance) return 0;
            const float f = static_cast<float>(dy) / static_cast<float>(2 * key.tolerance);
            return Attenuated(key, alpha, PowInt(f, 2));
        }
        case KeyClass::Colour: {
            if (chroma < 7 || std::abs(chroma - key.chroma) > key.chromaTolerance) return -1;
            const float d = HueDifference(HueAngleOfUV(v, u), key.hue);
            if (!(d <= key.hueWindow)) return -1;
            // A window of 0 admits the key's own hue only, and clears it.
            if (key.hueWindow == 0.0f) return 0;
            const float r = d / key.hueWindow;
            if (r <= 0.1f) return 0;
            return Attenuated(key, alpha, r <= 0.6f ? PowInt(r, 2) : r);
        }
    }
    return -1;
}

void KeyPixel(const LegacyKey& key, BYTE* p, int32_t y, int32_t u, int32_t v, int32_t chroma) {
    const int32_t alpha = p[3];
    if (alpha == 0) return;
    const int32_t keyed = KeyedAlpha(key, y, u, v, chroma, alpha);
    if (keyed >= 0) p[3] = static_cast<BYTE>(keyed);
}

}  // namespace

HRESULT CPicture::ApplyLegacyChromaKey(BYTE* bits, int32_t width, int32_t height, int32_t pitch,
                                       COLORREF key, int32_t tolerance) {
    if (!bits || width < 1 || height < 1 || tolerance < 0 ||
        static_cast<int64_t>(pitch) < static_cast<int64_t>(width) * 4)
        return E_INVALIDARG;
    if (!Velmora) return E_FAIL;
    ::Velmora& module = *Velmora;
    const int32_t level = module.GetCapabilityLevel();

    LegacyKey k{};
    const int32_t r = key & 0xFF, g = (key >> 8) & 0xFF, b = (key >> 16) & 0xFF;
    int32_t keyU = 128, keyV = 128;
    module.RgbToYuv(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                    &k.luma, &keyU, &keyV);
    k.keyClass = ClassOf(r, g, b);
    k.tolerance = tolerance;
    k.chroma = TruncatedChroma(keyU, keyV);
    k.hue = HueAngleOfUV(keyV, keyU);
    k.blackLimit = tolerance < 50 ? tolerance : 50;
    k.whiteLimit = 255 - tolerance > 200 ? 255 - tolerance : 200;
    k.hueWindow = static_cast<float>(tolerance) * 2.8274333f / 180.0f;
    k.chromaTolerance = static_cast<int32_t>(static_cast<float>(tolerance) * 0.90509665f);
    BuildLegacyFalloff(k.falloff);

    const bool ayuv = Output.YUVFormat == 1;
    const bool fourAtATime = !ayuv && k.keyClass == KeyClass::Colour && level >= kFourPixelLevel;
    for (int32_t row = 0; row < height; ++row) {
        BYTE* line = bits + static_cast<ptrdiff_t>(row) * pitch;
        int32_t x = 0;
        if (fourAtATime) {
            for (; x + 4 <= width; x += 4) {
                BYTE* four = line + x * 4;
                int32_t y[4], u[4], v[4];
                module.RgbToYuv4(four, y, u, v);
                for (int32_t i = 0; i < 4; ++i) {
                    const int32_t du = u[i] - 128, dv = v[i] - 128;
                    const float squared = static_cast<float>(du * du + dv * dv);
                    const auto chroma = static_cast<int32_t>(std::lround(std::sqrt(squared)));
                    KeyPixel(k, four + i * 4, y[i], u[i], v[i], chroma);
                }
            }
        }
        for (; x < width; ++x) {
            BYTE* p = line + x * 4;
            int32_t y = p[2], u = p[1], v = p[0];
            if (!ayuv) module.RgbToYuv(p[2], p[1], p[0], &y, &u, &v);
            KeyPixel(k, p, y, u, v, TruncatedChroma(u, v));
        }
    }
    return S_OK;
}
