// The engine's own chroma keyer, kept for pictures saved with it. It classifies the key
// colour as black, white, grey (neutral or tinted) or a colour and keys each pixel by the
// rule of that class, from the key colour and the tolerance alone; the new alpha comes from
// the falloff table. Colour bytes are never written.
//
// A colour key on B, G, R, A pixels, where the module reports level 3, takes the pixels
// four at a time: the module converts them together and their chroma is the single-
// precision root rounded to the nearest integer, where one pixel at a time truncates a
// double-precision root. Pictures keyed there were keyed that way, so both stay.
//
// For speed, B, G, R, A rows are converted by the module a run at a time (its row
// conversion has the matrix of its single-colour one, so the values are the same), the
// chroma roots come from a table, each hue is worked out once per chroma value on a thread,
// and a colour key, which decides by chroma alone, works out its verdict once per chroma
// value and call. A module that cannot convert rows has its pixels converted one or four at
// a time.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>

#include "engine/CPicture.h"
#include "render/keying/KeyMath.h"
#include "render/keying/LegacyFalloff.h"

namespace {

constexpr int32_t kFourPixelLevel = 3;

enum class KeyClass { Black, White, NeutralGrey, TintedGrey, Colour };

// HueAngleOfUV per (U, V), filled as the values turn up: a NaN marks one not seen yet (the
// arc tangent of finite values never is one). The angle depends on nothing else, so the
// table outlives the call. Without memory for it every hue is worked out afresh.
class HueMemo {
public:
    HueMemo() {
        thread_local std::unique_ptr<float[]> table;
        if (!table) {
            table.reset(new (std::nothrow) float[kValues]);
            if (table)
                for (int32_t i = 0; i < kValues; ++i) table[i] = std::nanf("");
        }
        hues_ = table.get();
    }
    float Of(int32_t v, int32_t u) const {
        if (!hues_ || (static_cast<uint32_t>(u) | static_cast<uint32_t>(v)) > 255)
            return HueAngleOfUV(v, u);
        float& hue = hues_[u << 8 | v];
        if (std::isnan(hue)) hue = HueAngleOfUV(v, u);
        return hue;
    }

private:
    static constexpr int32_t kValues = 256 * 256;
    float* hues_;
};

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
    HueMemo hues;
};

KeyClass ClassOf(int32_t r, int32_t g, int32_t b) {
    if (r < 35 && g < 35 && b < 35) return KeyClass::Black;
    if (r > 240 && g > 240 && b > 240) return KeyClass::White;
    const int32_t rg = std::abs(r - g), rb = std::abs(r - b), gb = std::abs(g - b);
    if (rg < 30 && rb < 30 && gb < 30)
        return rg < 8 && rb < 8 && gb < 8 ? KeyClass::NeutralGrey : KeyClass::TintedGrey;
    return KeyClass::Colour;
}

int32_t SquaredChroma(int32_t u, int32_t v) {
    const int32_t du = u - 128, dv = v - 128;
    return du * du + dv * dv;
}

int32_t TruncatedRoot(int32_t squared) {
    return static_cast<int32_t>(std::sqrt(static_cast<double>(squared)));
}

int32_t RoundedRoot(int32_t squared) {
    return static_cast<int32_t>(std::lround(std::sqrt(static_cast<float>(squared))));
}

int32_t TruncatedChroma(int32_t u, int32_t v) { return TruncatedRoot(SquaredChroma(u, v)); }

// Both roots per squared chroma of U and V in 0..255 (at most 2 x 128^2, roots at most
// 182), worked out once.
class ChromaRoots {
public:
    static const ChromaRoots& Get() {
        static const ChromaRoots roots;
        return roots;
    }
    int32_t Truncated(int32_t u, int32_t v) const { return truncated_[SquaredChroma(u, v)]; }
    int32_t Rounded(int32_t u, int32_t v) const { return rounded_[SquaredChroma(u, v)]; }

private:
    static constexpr int32_t kSquares = 2 * 128 * 128 + 1;
    ChromaRoots() {
        for (int32_t s = 0; s < kSquares; ++s) {
            truncated_[s] = static_cast<BYTE>(TruncatedRoot(s));
            rounded_[s] = static_cast<BYTE>(RoundedRoot(s));
        }
    }
    BYTE truncated_[kSquares];
    BYTE rounded_[kSquares];
};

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

// A colour key decides by chroma alone: the factor a pixel's alpha is attenuated by, 0 to
// clear it (the falloff of 0 is 0), or -1 when the pixel does not qualify.
float ColourFactor(const LegacyKey& key, int32_t u, int32_t v, int32_t chroma) {
    if (chroma < 7 || std::abs(chroma - key.chroma) > key.chromaTolerance) return -1.0f;
    const float d = HueDifference(key.hues.Of(v, u), key.hue);
    if (!(d <= key.hueWindow)) return -1.0f;
    // A window of 0 admits the key's own hue only, and clears it.
    if (key.hueWindow == 0.0f) return 0.0f;
    const float r = d / key.hueWindow;
    if (r <= 0.1f) return 0.0f;
    return r <= 0.6f ? PowInt(r, 2) : r;
}

// ColourFactor per (U, V) and chroma rule for one call, filled as the values turn up (a NaN
// marks one not seen yet), so that a colour key does its work once per chroma value. The
// table of the thread is reused from call to call and cleared for each; without memory for
// it every pixel is worked out afresh.
class ColourFactors {
public:
    ColourFactors(const LegacyKey& key, bool rounded) : key_(key) {
        thread_local std::unique_ptr<float[]> table;
        if (!table) table.reset(new (std::nothrow) float[2 * kValues]);
        factors_ = table.get();
        if (!factors_) return;
        std::fill(factors_, factors_ + kValues, std::nanf(""));
        if (rounded) std::fill(factors_ + kValues, factors_ + 2 * kValues, std::nanf(""));
    }
    bool Ready() const { return factors_ != nullptr; }
    // U and V of 0..255, with a table; `rounded` only when the constructor was told so.
    float Of(int32_t u, int32_t v, bool rounded) const {
        float& f = factors_[(rounded ? kValues : 0) + (u << 8 | v)];
        if (std::isnan(f)) {
            const ChromaRoots& roots = ChromaRoots::Get();
            f = ColourFactor(key_, u, v, rounded ? roots.Rounded(u, v) : roots.Truncated(u, v));
        }
        return f;
    }

private:
    static constexpr int32_t kValues = 256 * 256;
    const LegacyKey& key_;
    float* factors_;
};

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
                HueDifference(key.hues.Of(v, u), key.hue) > 1.7952f)
                return -1;
            if (dy <= key.tolerance) return 0;
            const float f = static_cast<float>(dy) / static_cast<float>(2 * key.tolerance);
            return Attenuated(key, alpha, PowInt(f, 2));
        }
        case KeyClass::Colour: {
            const float f = ColourFactor(key, u, v, chroma);
            return f < 0.0f ? -1 : Attenuated(key, alpha, f);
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

// Pixels per call of the module's row conversion: a multiple of four, so that runs keep the
// four-pixel groups of the row.
constexpr int32_t kRun = 256;

// `count` pixels of a row from `first` on, with their V, U, Y, A values at `yuv` (which may
// be the pixels themselves); those before `fourEnd` take the four-pixel chroma.
void KeyConverted(const LegacyKey& key, const ColourFactors* factors, BYTE* pixels, const BYTE* yuv,
                  int32_t first, int32_t count, int32_t fourEnd) {
    if (factors) {
        for (int32_t i = 0; i < count; ++i) {
            BYTE* p = pixels + i * 4;
            const int32_t alpha = p[3];
            if (alpha == 0) continue;
            const BYTE* c = yuv + i * 4;
            const float f = factors->Of(c[1], c[0], first + i < fourEnd);
            if (f >= 0.0f) p[3] = Attenuated(key, alpha, f);
        }
        return;
    }
    const ChromaRoots& roots = ChromaRoots::Get();
    for (int32_t i = 0; i < count; ++i) {
        const BYTE* c = yuv + i * 4;
        const int32_t chroma =
            first + i < fourEnd ? roots.Rounded(c[1], c[0]) : roots.Truncated(c[1], c[0]);
        KeyPixel(key, pixels + i * 4, c[2], c[1], c[0], chroma);
    }
}

// The same through the module's conversions of four pixels and of one.
void KeyConvertingEach(const LegacyKey& key, ::Velmora& module, BYTE* pixels, int32_t first,
                       int32_t count, int32_t fourEnd) {
    int32_t i = 0;
    for (; first + i + 4 <= fourEnd && i + 4 <= count; i += 4) {
        BYTE* four = pixels + i * 4;
        int32_t y[4], u[4], v[4];
        module.RgbToYuv4(four, y, u, v);
        for (int32_t j = 0; j < 4; ++j)
            KeyPixel(key, four + j * 4, y[j], u[j], v[j], RoundedRoot(SquaredChroma(u[j], v[j])));
    }
    for (; i < count; ++i) {
        BYTE* p = pixels + i * 4;
        int32_t y = p[2], u = p[1], v = p[0];
        module.RgbToYuv(p[2], p[1], p[0], &y, &u, &v);
        KeyPixel(key, p, y, u, v, TruncatedChroma(u, v));
    }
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
    const int32_t fourEnd = fourAtATime ? width / 4 * 4 : 0;
    std::optional<ColourFactors> colourFactors;
    if (k.keyClass == KeyClass::Colour) colourFactors.emplace(k, fourAtATime);
    const ColourFactors* factors =
        colourFactors && colourFactors->Ready() ? &*colourFactors : nullptr;
    for (int32_t row = 0; row < height; ++row) {
        BYTE* line = bits + static_cast<ptrdiff_t>(row) * pitch;
        if (ayuv) {
            KeyConverted(k, factors, line, line, 0, width, fourEnd);
            continue;
        }
        for (int32_t x = 0; x < width; x += kRun) {
            const int32_t count = width - x < kRun ? width - x : kRun;
            BYTE* pixels = line + x * 4;
            BYTE converted[kRun * 4];
            if (module.ConvertToAyuv(pixels, count, 1, count * 4, converted, count * 4) == S_OK)
                KeyConverted(k, factors, pixels, converted, x, count, fourEnd);
            else
                KeyConvertingEach(k, module, pixels, x, count, fourEnd);
        }
    }
    return S_OK;
}
