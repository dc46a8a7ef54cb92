// Blending source pixels over destination pixels, the integer arithmetic of every blend
// operation. Pixels have straight alpha in byte 3. A source pixel's effective alpha is its
// alpha times the row's opacity (0..255), rounded; a pixel whose effective alpha is 0
// leaves its destination exactly as it was.
//
// Two ways to lay a pixel down:
// - mix: the colour moves toward the source by the effective alpha, the destination keeps
//   its alpha (a host's video frame is opaque and stays so);
// - over: straight-alpha "over", alpha s + d (1 - s) and colour weighted by both alphas,
//   so onto a transparent destination the source comes out exactly.
// The blends run rows by runs of source alpha (BlendRuns.h), plain or with AVX2; every
// form evaluates these integer and float expressions per pixel (the quotient of "over" is
// one IEEE division of exact integers), so all give identical bytes.
#pragma once

#include <cstdint>

#include "siblings/velmora/PixelArea.h"

namespace velmora {

// x / 255 rounded to nearest, for 0 <= x <= 255 * 255.
constexpr int32_t Div255(int32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline void BlendPixel(BYTE* dst, const BYTE* src, int32_t opacity, bool over) {
    const int32_t alpha = Div255(src[3] * opacity);
    if (alpha == 0) return;
    if (!over) {
        for (int c = 0; c < 3; ++c) dst[c] = BYTE(Div255(src[c] * alpha + dst[c] * (255 - alpha)));
        return;
    }
    const int32_t under = dst[3] * (255 - alpha);
    const int32_t total = alpha * 255 + under;
    for (int c = 0; c < 3; ++c) {
        const int32_t sum = src[c] * alpha * 255 + dst[c] * under;
        dst[c] = BYTE(int32_t(float(sum) / float(total) + 0.5f));
    }
    dst[3] = BYTE(Div255(total));
}

// `count` source pixels over as many destination pixels.
using BlendRowFn = void (*)(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, bool over);
void BlendRowPlain(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, bool over);

// A colour whose channels multiply the source's colour channels before the blend. AYUV
// pixels are multiplied in RGB, through the module's one matrix and back.
struct Tint {
    bool active;  // false for no tint and for white
    bool ayuv;
    int32_t channel[3];  // multipliers of bytes 0, 1, 2 (BGRA) or of R, G, B (AYUV)
};

// tint: 0 for none, else a pixel value in `layout` (a VelmoraPixelLayout).
Tint MakeTint(uint32_t tint, uint32_t layout);
void TintRow(const BYTE* src, BYTE* out, int32_t count, const Tint& tint);

// Pixels per tinted chunk: the tinted copy of the source lives on the stack.
constexpr int32_t kChunkPixels = 256;

// One row: tinted through a stack chunk when the tint is active, then blended by `blend`.
void BlendTintedRow(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, const Tint& tint,
                    bool over, BlendRowFn blend);

struct BlendOptions {
    int32_t opacity;  // 0..255
    Tint tint;
    bool over;
    bool flipRows;  // source rows bottom-up
    // Row factors, finite; row i of h is scaled by first + (last - first) * i / h, held to
    // 0..1.
    double firstRowFactor;
    double lastRowFactor;
};

// The opacity of row `row` of `rows`, rounded to 0..255.
int32_t RowOpacity(const BlendOptions& options, int32_t row, int32_t rows);

// src over dst, both of src's size; the caller has checked the areas.
void BlendArea(const PixelArea& dst, const ConstPixelArea& src, const BlendOptions& options,
               int32_t level);

}  // namespace velmora
