/*
 * Blends one pixel area over another row by row. BlendArea fetches the row blender for the level
 * once, works out each row's opacity with RowOpacity and passes the row to BlendTintedRow, which
 * tints a copy of the source first when the tint is active. MakeTint must have prepared the tint,
 * since TintRow relies on its channel order matching the layout.
 */
#include "siblings/velmora/Blend.h"

#include <algorithm>

#include "Velmora.h"
#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/Colour.h"

namespace velmora {

void BlendRowPlain(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, bool over) {
    for (int32_t x = 0; x < count; ++x) BlendPixel(dst + x * 4, src + x * 4, opacity, over);
}

// The top byte of the tint is ignored, except that it can make the value nonzero: 0xFF000000 in
// BGRA is an active black tint, while 0 means none.
Tint MakeTint(uint32_t tint, uint32_t layout) {
    Tint t{false, layout == kVelmoraAyuv, {255, 255, 255}};
    if (tint == 0) return t;
    const int32_t b0 = int32_t(tint & 0xFF), b1 = int32_t((tint >> 8) & 0xFF),
                  b2 = int32_t((tint >> 16) & 0xFF);
    if (t.ayuv) {
        // AYUV pixels hold V, U, Y in bytes 0 to 2, hence the reversed arguments. Channel 0 is
        // then red, whereas in BGRA it is blue.
        const Rgb rgb = YuvToRgb(b2, b1, b0);
        t.channel[0] = rgb.r;
        t.channel[1] = rgb.g;
        t.channel[2] = rgb.b;
    } else {
        t.channel[0] = b0;
        t.channel[1] = b1;
        t.channel[2] = b2;
    }
    // White multiplies by one; an AYUV round trip would still move colours by rounding.
    t.active = t.channel[0] != 255 || t.channel[1] != 255 || t.channel[2] != 255;
    return t;
}

void TintRow(const BYTE* src, BYTE* out, int32_t count, const Tint& tint) {
    const int32_t* m = tint.channel;
    for (int32_t x = 0; x < count; ++x, src += 4, out += 4) {
        if (tint.ayuv) {
            const Rgb rgb = YuvToRgb(src[2], src[1], src[0]);
            const Yuv yuv =
                RgbToYuv(Div255(rgb.r * m[0]), Div255(rgb.g * m[1]), Div255(rgb.b * m[2]));
            out[0] = BYTE(yuv.v);
            out[1] = BYTE(yuv.u);
            out[2] = BYTE(yuv.y);
        } else {
            for (int c = 0; c < 3; ++c) out[c] = BYTE(Div255(src[c] * m[c]));
        }
        // Alpha is copied untinted, so a tint changes colour but not coverage.
        out[3] = src[3];
    }
}

void BlendTintedRow(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, const Tint& tint,
                    bool over, BlendRowFn blend) {
    if (!tint.active) return blend(dst, src, count, opacity, over);
    BYTE chunk[kChunkPixels * 4];
    // The source is const, so tinted pixels go through the chunk; a row of 600 runs as 256, 256
    // and 88.
    for (int32_t x = 0; x < count; x += kChunkPixels) {
        const int32_t n = std::min(kChunkPixels, count - x);
        TintRow(src + x * 4, chunk, n, tint);
        blend(dst + x * 4, chunk, n, opacity, over);
    }
}

int32_t RowOpacity(const BlendOptions& options, int32_t row, int32_t rows) {
    const double first = options.firstRowFactor, last = options.lastRowFactor;
    // Dividing by rows, not rows - 1, means the last row stops short of lastRowFactor: opacity 200
    // fading from 1 to 0 over four rows gives 200, 150, 100, 50.
    const double factor = std::clamp(first + (last - first) * (double(row) / rows), 0.0, 1.0);
    return int32_t(options.opacity * factor + 0.5);
}

void BlendArea(const PixelArea& dst, const ConstPixelArea& src, const BlendOptions& options,
               int32_t level) {
    const BlendRowFn blend = BlendRunsFor(level);
    for (int32_t y = 0; y < src.height; ++y) {
        const int32_t opacity = RowOpacity(options, y, src.height);
        if (opacity == 0) continue;
        // Flipping changes the source row alone; the opacity fade still follows the destination
        // from top to bottom.
        const int32_t from = options.flipRows ? src.height - 1 - y : y;
        BlendTintedRow(dst.pixels + y * dst.pitch, src.pixels + from * src.pitch, src.width,
                       opacity, options.tint, options.over, blend);
    }
}

}  // namespace velmora
