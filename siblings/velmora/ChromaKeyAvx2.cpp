// AVX2 variant of the keyer's row kernel: eight pixels per step, every operation of the
// plain kernel (ChromaKey.cpp) in the same order, so both give the same bytes. Each
// ternary of the plain kernel is a max, min or blend here with the same operand order,
// which keeps even equal operands resolving alike. Groups of transparent pixels are
// skipped, as the plain kernel skips each transparent pixel. Large areas are keyed through
// the table of chroma effects (ChromaKey.h), filled here by the same operations and read
// eight entries at a time with a gather.
#include <immintrin.h>

#include "siblings/velmora/ChromaKey.h"
#include "siblings/velmora/ColourVectorsAvx2.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

VELMORA_AVX2 __m256 Splat(float v) { return _mm256_set1_ps(v); }

VELMORA_AVX2 __m256 Abs(__m256 v) { return _mm256_andnot_ps(Splat(-0.f), v); }

VELMORA_AVX2 __m256 Clamp01(__m256 v) {
    return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), Splat(1.f));
}

// ArcTangent2 of the plain kernel, y >= 0.
VELMORA_AVX2 __m256 ArcTangent2(__m256 y, __m256 x) {
    using A = ArcTangent;
    const __m256 ax = Abs(x);
    const __m256 larger = _mm256_max_ps(ax, y);
    const __m256 smaller = _mm256_min_ps(y, ax);
    const __m256 r = _mm256_div_ps(smaller, _mm256_max_ps(larger, Splat(A::kTiny)));
    const __m256 r2 = _mm256_mul_ps(r, r);
    __m256 poly = _mm256_add_ps(Splat(A::kC9), _mm256_mul_ps(r2, Splat(A::kC11)));
    poly = _mm256_add_ps(Splat(A::kC7), _mm256_mul_ps(r2, poly));
    poly = _mm256_add_ps(Splat(A::kC5), _mm256_mul_ps(r2, poly));
    poly = _mm256_add_ps(Splat(A::kC3), _mm256_mul_ps(r2, poly));
    poly = _mm256_add_ps(Splat(A::kC1), _mm256_mul_ps(r2, poly));
    __m256 angle = _mm256_mul_ps(r, poly);
    angle = _mm256_blendv_ps(angle, _mm256_sub_ps(Splat(A::kHalfPi), angle),
                             _mm256_cmp_ps(y, ax, _CMP_GT_OQ));
    angle = _mm256_blendv_ps(angle, _mm256_sub_ps(Splat(A::kPi), angle),
                             _mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_LT_OQ));
    return angle;
}

VELMORA_AVX2 __m256 ByteAsFloat(__m256i lanes, int byte) {
    return _mm256_cvtepi32_ps(
        _mm256_and_si256(_mm256_srli_epi32(lanes, 8 * byte), _mm256_set1_epi32(0xFF)));
}

// The plain kernel's floor, for the values it meets here: truncation rounds the same way at
// 0 and above, an alpha is never below 0.5 before it, and a colour byte below 0 ends at 0
// either way after the clamp to 0..255 that follows.
VELMORA_AVX2 __m256i FloorToClampedInt(__m256 v) { return _mm256_cvttps_epi32(v); }

// EffectOf of the plain kernel for eight pixels of V, U, Y, A values.
struct Effects {
    __m256 keep;
    __m256 removed;
};

VELMORA_AVX2 Effects EffectsOf(__m256i yuv, const KeyModel& m) {
    const __m256 chromaCentre = Splat(128.f);
    const __m256 cu = _mm256_sub_ps(ByteAsFloat(yuv, 1), chromaCentre);
    const __m256 cv = _mm256_sub_ps(ByteAsFloat(yuv, 0), chromaCentre);
    const __m256 along =
        _mm256_add_ps(_mm256_mul_ps(cu, Splat(m.dirU)), _mm256_mul_ps(cv, Splat(m.dirV)));
    const __m256 across =
        _mm256_sub_ps(_mm256_mul_ps(cv, Splat(m.dirU)), _mm256_mul_ps(cu, Splat(m.dirV)));
    __m256 distance;
    if (m.chromaPlane) {
        const __m256 a =
            _mm256_mul_ps(_mm256_sub_ps(along, Splat(m.keySaturation)), Splat(m.perSat));
        const __m256 b = _mm256_mul_ps(across, Splat(m.lumaKey ? m.perSat : m.perAcross));
        distance = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(a, a), _mm256_mul_ps(b, b)));
    } else {
        const __m256 saturation =
            _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(cu, cu), _mm256_mul_ps(cv, cv)));
        distance =
            _mm256_mul_ps(Abs(_mm256_sub_ps(saturation, Splat(m.keySaturation))), Splat(m.perSat));
        if (!m.lumaKey) {
            const __m256 hue = _mm256_mul_ps(ArcTangent2(Abs(across), along), Splat(m.perHue));
            distance = _mm256_max_ps(hue, distance);
        }
    }
    if (m.lumaKey) {
        const __m256 luma = _mm256_mul_ps(Abs(_mm256_sub_ps(ByteAsFloat(yuv, 2), Splat(m.keyLuma))),
                                          Splat(m.perLuma));
        distance = _mm256_max_ps(luma, distance);
    }
    const __m256 strength =
        Clamp01(_mm256_mul_ps(_mm256_sub_ps(Splat(1.f), distance), Splat(m.perBand)));
    const __m256 keep = _mm256_sub_ps(Splat(1.f), strength);
    if (!m.chromaPlane || m.lumaKey) return {keep, _mm256_setzero_ps()};
    const __m256 share =
        Clamp01(_mm256_mul_ps(_mm256_sub_ps(Splat(m.spillEdge), distance), Splat(m.perBand)));
    return {keep, _mm256_mul_ps(share, _mm256_max_ps(along, _mm256_setzero_ps()))};
}

// ApplyEffect of the plain kernel for eight B, G, R, A or V, U, Y, A pixels. `removing`
// marks the lanes whose removed chroma is not 0; removed() gives it, asked only when a
// visible lane has some.
template <typename Removed>
VELMORA_AVX2 __m256i ApplyEffects(__m256i pixels, __m256 keep, __m256i removing, Removed removed,
                                  const KeyModel& m) {
    const __m256i keptAlpha =
        FloorToClampedInt(_mm256_add_ps(_mm256_mul_ps(ByteAsFloat(pixels, 3), keep), Splat(0.5f)));
    const __m256i colour = _mm256_and_si256(pixels, _mm256_set1_epi32(0x00FFFFFF));
    const __m256i kept = _mm256_or_si256(colour, _mm256_slli_epi32(keptAlpha, 24));
    if (!m.chromaPlane || m.lumaKey) return kept;
    // Nothing removed moves no colour byte (p + 0 + 0.5 rounds down to p), and a pixel keyed
    // away entirely keeps its colour: eight such pixels skip the spill work.
    const __m256i visible = _mm256_cmpgt_epi32(keptAlpha, _mm256_setzero_si256());
    if (_mm256_testz_si256(visible, removing)) return kept;

    const __m256 chroma = removed();
    __m256i moved[3];
    for (int c = 0; c < 3; ++c) {
        const __m256 value = _mm256_add_ps(
            _mm256_add_ps(ByteAsFloat(pixels, c), _mm256_mul_ps(chroma, Splat(m.spill[c]))),
            Splat(0.5f));
        moved[c] = FloorToClampedInt(value);
    }
    // Two saturating packs are the clamp to 0..255 (the first to 16 bits keeps every value
    // inside it as it is); they leave each 128-bit half as B0..B3 G0..G3 R0..R3 A0..A3,
    // which one shuffle puts back in pixel order.
    const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(moved[0], moved[1]),
                                               _mm256_packs_epi32(moved[2], keptAlpha));
    const __m256i pixelOrder =
        _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9,
                         13, 2, 6, 10, 14, 3, 7, 11, 15);
    return _mm256_blendv_epi8(kept, _mm256_shuffle_epi8(packed, pixelOrder), visible);
}

VELMORA_AVX2 __m256i Removing(__m256 removed) {
    return _mm256_castps_si256(_mm256_cmp_ps(removed, _mm256_setzero_ps(), _CMP_NEQ_UQ));
}

VELMORA_AVX2 __m256i YuvOf(__m256i pixels, const KeyModel& m) {
    return m.ayuv ? pixels : colour_avx2::ConvertToAyuv8(pixels);
}

// Eight pixels at `at`, unless all are transparent, through `key`.
template <typename Key>
VELMORA_AVX2 void KeyRow(BYTE* row, int32_t width, Key key) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(row + x * 4);
        const __m256i pixels = _mm256_loadu_si256(at);
        const __m256i alpha = _mm256_srli_epi32(pixels, 24);
        if (_mm256_testz_si256(alpha, alpha)) continue;
        _mm256_storeu_si256(at, key(pixels));
    }
}

}  // namespace

// The row kernels work on a copy of the model: stores through the row may alias it, which
// would have its fields read again for every eight pixels.
__attribute__((target("avx2"))) void KeyRowAvx2(BYTE* row, int32_t width, const KeyModel& key) {
    const KeyModel model = key;
    KeyRow(
        row, width, [&model](__m256i pixels) __attribute__((target("avx2"))) {
            const Effects effects = EffectsOf(YuvOf(pixels, model), model);
            return ApplyEffects(
                pixels, effects.keep, Removing(effects.removed),
                [&effects]() __attribute__((target("avx2"))) { return effects.removed; }, model);
        });
    const int32_t done = width / 8 * 8;
    KeyRowPlain(row + done * 4, width - done, model);
}

__attribute__((target("avx2"))) void FillChromaTableAvx2(const KeyModel& model,
                                                         ChromaTable* table) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int32_t i = 0; i < ChromaTable::kChromas; i += 8) {
        const Effects effects = EffectsOf(_mm256_add_epi32(_mm256_set1_epi32(i), lanes), model);
        const __m256 flag =
            _mm256_and_ps(_mm256_castsi256_ps(Removing(effects.removed)), Splat(-0.f));
        _mm256_storeu_ps(table->keep + i, _mm256_or_ps(effects.keep, flag));
        _mm256_storeu_ps(table->removed + i, effects.removed);
    }
}

__attribute__((target("avx2"))) void KeyRowByTableAvx2(BYTE* row, int32_t width,
                                                       const KeyModel& key,
                                                       const ChromaTable& table) {
    const KeyModel model = key;
    const float* const keeps = table.keep;
    const float* const removeds = table.removed;
    const __m256i chroma = _mm256_set1_epi32(0xFFFF);
    KeyRow(
        row, width, [&](__m256i pixels) __attribute__((target("avx2"))) {
            const __m256i index = _mm256_and_si256(YuvOf(pixels, model), chroma);
            const __m256 flagged = _mm256_i32gather_ps(keeps, index, 4);
            const __m256 keep = Abs(flagged);
            const __m256i removing = _mm256_srai_epi32(_mm256_castps_si256(flagged), 31);
            return ApplyEffects(
                pixels, keep, removing,
                [&]() __attribute__((target("avx2"))) {
                    return _mm256_i32gather_ps(removeds, index, 4);
                },
                model);
        });
    const int32_t done = width / 8 * 8;
    KeyRowByTablePlain(row + done * 4, width - done, model, table);
}

#undef VELMORA_AVX2

}  // namespace velmora
