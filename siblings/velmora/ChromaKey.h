// The chroma keyer. Each pixel's distance from the key is measured in units of the key's
// ranges, so that 1 is the edge of the range; the key strength is 1 up to the inner edge
// of the soft band, falls linearly to 0 at the range's edge, and alpha is scaled by one
// minus it, which never raises it. Two ways to measure:
//   - hue and saturation: the larger of the angle between the pixel's chroma and the key's
//     over the hue range and the difference of their lengths over the saturation range;
//   - chroma plane: the elliptical distance from the key's chroma, with the saturation
//     range along the key's direction and the arc the hue range spans at the key's
//     saturation across it. The key's share of the chroma (its component along the key's
//     direction) is then taken out of every pixel that stays partly visible, fully up to
//     the range's edge and fading out over one band width beyond it, so that the key's
//     colour does not tint the edges and the reflections it leaves behind.
// A key without chroma is keyed by luma over its range and by saturation.
//
// Everything is single precision with only additions, multiplications, divisions, square
// roots and comparisons, each rounded by IEEE rules, and the arc tangent is a polynomial of
// those: the plain and the vector kernel do the same operations in the same order and give
// the same bytes.
#pragma once

#include <cstdint>

#include "Velmora.h"
#include "siblings/velmora/PixelArea.h"

namespace velmora {

// The per-call constants of a key, worked out once from its record.
struct KeyModel {
    bool chromaPlane;  // the chroma-plane distance and spill suppression
    bool lumaKey;      // a key without chroma
    bool ayuv;         // pixels are V, U, Y, A (else B, G, R, A)
    float dirU, dirV;  // unit vector of the key's hue
    float keySaturation;
    float keyLuma;
    float perHue;     // 1 / hue range (radians)
    float perSat;     // 1 / saturation range
    float perLuma;    // 1 / luma range
    float perAcross;  // 1 / (key saturation x hue range)
    float perBand;    // 1 / width of the soft band
    float spillEdge;  // where spill suppression ends: one band width beyond the range
    float spill[3];   // change of bytes 0..2 per unit of the key's chroma taken out
};

// False for an unknown algorithm. Ranges of 0 or less key only an exact match; a negative
// or non-finite sharpness counts as 0, a non-finite hue as 0.
bool MakeKeyModel(const VelmoraChromaKey& key, bool ayuv, KeyModel* model);

// Unless the key is by luma, what the key does to a pixel depends on its chroma alone: the
// share of alpha kept and the chroma taken out along the key's direction (0 but for a
// chroma-plane key). Worked out once per call for every (U, V), for an area large enough to
// repay it, they take the place of the arc tangent and the roots per pixel. Entries are the
// very values the per-pixel kernels compute, so the pixels come out the same either way.
struct ChromaTable {
    static constexpr int32_t kChromas = 256 * 256;
    // U in the high byte, V in the low: the low half of a V, U, Y, A pixel.
    static constexpr int32_t Index(int32_t u, int32_t v) { return u << 8 | v; }
    // Non-negative, with the sign bit set where `removed` is not 0, so that eight pixels
    // that remove nothing are seen without reading `removed`.
    float keep[kChromas];
    float removed[kChromas];
};

// Row kernels: `width` pixels keyed in place.
void KeyRowPlain(BYTE* row, int32_t width, const KeyModel& model);
void KeyRowAvx2(BYTE* row, int32_t width, const KeyModel& model);

// The table of a key that is not by luma, and the row kernels that read it.
void FillChromaTablePlain(const KeyModel& model, ChromaTable* table);
void FillChromaTableAvx2(const KeyModel& model, ChromaTable* table);
void KeyRowByTablePlain(BYTE* row, int32_t width, const KeyModel& model, const ChromaTable& table);
void KeyRowByTableAvx2(BYTE* row, int32_t width, const KeyModel& model, const ChromaTable& table);

// Keys every pixel of the area with the kernels of `level`: through the thread's table when
// the key and the area's size allow (and its memory can be had), else pixel by pixel.
void ApplyChromaKey(const PixelArea& area, const KeyModel& model, int32_t level);

// The same through `table`, filled first; a key that is not by luma only.
void ApplyChromaKeyByTable(const PixelArea& area, const KeyModel& model, int32_t level,
                           ChromaTable* table);

// The arc tangent's polynomial on 0..1, shared by both kernels (odd powers up to 11).
struct ArcTangent {
    static constexpr float kC1 = 0.99997726f, kC3 = -0.33262347f, kC5 = 0.19354346f,
                           kC7 = -0.11643287f, kC9 = 0.05265332f, kC11 = -0.01172120f;
    static constexpr float kHalfPi = 1.5707964f, kPi = 3.1415927f;
    // Keeps 0 / 0 out of the ratio for a pixel without chroma.
    static constexpr float kTiny = 1e-30f;
};

}  // namespace velmora
