#include "siblings/velmora/ChromaKey.h"

#include <cmath>
#include <memory>
#include <new>

#include "siblings/velmora/Colour.h"
#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// The inverse of a range; a range of 0 or less admits no difference along it, and a huge
// finite factor (never infinity, which would meet a zero distance as a NaN) says so.
float PerRange(float range) { return range > 0.f ? 1.f / range : 1e30f; }

float Clamp01(float v) {
    const float low = v > 0.f ? v : 0.f;
    return low < 1.f ? low : 1.f;
}

// The angle between (x, y) and the positive x axis for y >= 0: 0..pi.
float ArcTangent2(float y, float x) {
    using A = ArcTangent;
    const float ax = std::fabs(x);
    const float larger = ax > y ? ax : y;
    const float smaller = ax > y ? y : ax;
    const float r = smaller / (larger > A::kTiny ? larger : A::kTiny);
    const float r2 = r * r;
    float angle =
        r * (A::kC1 + r2 * (A::kC3 + r2 * (A::kC5 + r2 * (A::kC7 + r2 * (A::kC9 + r2 * A::kC11)))));
    if (y > ax) angle = A::kHalfPi - angle;
    if (x < 0.f) angle = A::kPi - angle;
    return angle;
}

// The pixel's distance from the key in units of its ranges, and its chroma's component
// along the key's direction.
struct KeyDistance {
    float distance;
    float along;
};

KeyDistance Measure(const KeyModel& m, int32_t y, int32_t u, int32_t v) {
    const float cu = static_cast<float>(u - 128), cv = static_cast<float>(v - 128);
    const float along = cu * m.dirU + cv * m.dirV;
    const float across = cv * m.dirU - cu * m.dirV;
    float chroma;
    if (m.chromaPlane) {
        const float a = (along - m.keySaturation) * m.perSat;
        const float b = across * (m.lumaKey ? m.perSat : m.perAcross);
        chroma = std::sqrt(a * a + b * b);
    } else {
        const float saturation = std::sqrt(cu * cu + cv * cv);
        chroma = std::fabs(saturation - m.keySaturation) * m.perSat;
        if (!m.lumaKey) {
            const float hue = ArcTangent2(std::fabs(across), along) * m.perHue;
            chroma = hue > chroma ? hue : chroma;
        }
    }
    if (!m.lumaKey) return {chroma, along};
    const float luma = std::fabs(static_cast<float>(y) - m.keyLuma) * m.perLuma;
    return {luma > chroma ? luma : chroma, along};
}

// What a pixel's colour does under the key: the share of its alpha kept, and the chroma
// taken out along the key's direction (0 but for a chroma-plane key with chroma).
struct KeyEffect {
    float keep;
    float removed;
};

void ApplyEffect(BYTE* p, int32_t alpha, KeyEffect effect, const KeyModel& m) {
    const int32_t keptAlpha =
        static_cast<int32_t>(std::floor(static_cast<float>(alpha) * effect.keep + 0.5f));
    p[3] = static_cast<BYTE>(keptAlpha);
    if (!m.chromaPlane || m.lumaKey || keptAlpha == 0) return;
    for (int c = 0; c < 3; ++c) {
        const float moved = static_cast<float>(p[c]) + effect.removed * m.spill[c] + 0.5f;
        p[c] = static_cast<BYTE>(ClampToByte(static_cast<int32_t>(std::floor(moved))));
    }
}

Yuv YuvOf(const BYTE* p, const KeyModel& m) {
    return m.ayuv ? Yuv{p[2], p[1], p[0]} : RgbToYuv(p[2], p[1], p[0]);
}

KeyEffect EffectOf(const KeyModel& m, int32_t y, int32_t u, int32_t v) {
    const KeyDistance d = Measure(m, y, u, v);
    const float strength = Clamp01((1.f - d.distance) * m.perBand);
    if (!m.chromaPlane || m.lumaKey) return {1.f - strength, 0.f};
    const float share = Clamp01((m.spillEdge - d.distance) * m.perBand);
    return {1.f - strength, share * (d.along > 0.f ? d.along : 0.f)};
}

void KeyPixel(BYTE* p, const KeyModel& m) {
    const int32_t alpha = p[3];
    // Nothing lowers a transparent pixel, and spill is taken only out of visible ones.
    if (alpha == 0) return;
    const Yuv yuv = YuvOf(p, m);
    ApplyEffect(p, alpha, EffectOf(m, yuv.y, yuv.u, yuv.v), m);
}

void KeyPixelByTable(BYTE* p, const KeyModel& m, const ChromaTable& table) {
    const int32_t alpha = p[3];
    if (alpha == 0) return;
    const Yuv yuv = YuvOf(p, m);
    const int32_t i = ChromaTable::Index(yuv.u, yuv.v);
    ApplyEffect(p, alpha, {std::fabs(table.keep[i]), table.removed[i]}, m);
}

// Tables pay for themselves on areas of a few times their size.
constexpr int64_t kTableFromPixels = 4 * int64_t(ChromaTable::kChromas);

}  // namespace

bool MakeKeyModel(const VelmoraChromaKey& key, bool ayuv, KeyModel* model) {
    if (key.Algorithm != kVelmoraKeyHueSaturation && key.Algorithm != kVelmoraKeyChromaPlane)
        return false;
    KeyModel& m = *model;
    m.chromaPlane = key.Algorithm == kVelmoraKeyChromaPlane;
    m.lumaKey = key.KeyClass == 0;
    m.ayuv = ayuv;
    const float hue = std::isfinite(key.KeyHue) ? key.KeyHue : 0.f;
    m.dirU = std::cos(hue);
    m.dirV = std::sin(hue);
    m.keySaturation = static_cast<float>(key.KeySaturation);
    m.keyLuma = static_cast<float>(key.KeyLuma);
    const float hueRange = std::isfinite(key.RangeHRadians) ? key.RangeHRadians : 0.f;
    m.perHue = PerRange(hueRange);
    m.perSat = PerRange(static_cast<float>(key.RangeS));
    m.perLuma = PerRange(static_cast<float>(key.Range));
    m.perAcross = PerRange(m.keySaturation * hueRange);
    // The band is 1 / (1 + sharpness) of the range: all of it at sharpness 0, and ever
    // narrower, never empty, as the sharpness grows.
    const float sharpness =
        std::isfinite(key.EdgeSharpness) && key.EdgeSharpness > 0.f ? key.EdgeSharpness : 0.f;
    m.perBand = 1.f + sharpness;
    m.spillEdge = 1.f + 1.f / m.perBand;
    // Taking `removed` of chroma along the key's direction moves U and V by -removed times
    // that direction; in B, G, R the inverse matrix turns that into these steps, and luma
    // stays where it was.
    if (ayuv) {
        m.spill[0] = -m.dirV;
        m.spill[1] = -m.dirU;
        m.spill[2] = 0.f;
    } else {
        m.spill[0] = -1.772f * m.dirU;
        m.spill[1] = 0.344136f * m.dirU + 0.714136f * m.dirV;
        m.spill[2] = -1.402f * m.dirV;
    }
    return true;
}

void KeyRowPlain(BYTE* row, int32_t width, const KeyModel& model) {
    for (int32_t x = 0; x < width; ++x) KeyPixel(row + x * 4, model);
}

void FillChromaTablePlain(const KeyModel& model, ChromaTable* table) {
    for (int32_t u = 0; u < 256; ++u)
        for (int32_t v = 0; v < 256; ++v) {
            const int32_t i = ChromaTable::Index(u, v);
            const KeyEffect effect = EffectOf(model, 0, u, v);
            table->keep[i] = effect.removed != 0.f ? -effect.keep : effect.keep;
            table->removed[i] = effect.removed;
        }
}

void KeyRowByTablePlain(BYTE* row, int32_t width, const KeyModel& model, const ChromaTable& table) {
    for (int32_t x = 0; x < width; ++x) KeyPixelByTable(row + x * 4, model, table);
}

void ApplyChromaKey(const PixelArea& area, const KeyModel& model, int32_t level) {
    const bool avx2 = level >= kLevelAvx2;
    if (!model.lumaKey && int64_t(area.width) * area.height >= kTableFromPixels) {
        // The thread's table, kept from call to call so that frames allocate nothing.
        thread_local std::unique_ptr<ChromaTable> kept;
        if (!kept) kept.reset(new (std::nothrow) ChromaTable);
        if (kept) {
            ApplyChromaKeyByTable(area, model, level, kept.get());
            return;
        }
    }
    const auto row = avx2 ? KeyRowAvx2 : KeyRowPlain;
    for (int32_t y = 0; y < area.height; ++y) row(area.pixels + y * area.pitch, area.width, model);
}

void ApplyChromaKeyByTable(const PixelArea& area, const KeyModel& model, int32_t level,
                           ChromaTable* table) {
    const bool avx2 = level >= kLevelAvx2;
    (avx2 ? FillChromaTableAvx2 : FillChromaTablePlain)(model, table);
    const auto row = avx2 ? KeyRowByTableAvx2 : KeyRowByTablePlain;
    for (int32_t y = 0; y < area.height; ++y)
        row(area.pixels + y * area.pitch, area.width, model, *table);
}

}  // namespace velmora
