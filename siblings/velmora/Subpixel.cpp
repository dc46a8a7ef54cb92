#include "siblings/velmora/Subpixel.h"

#include <cmath>

#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/SubpixelRuns.h"

namespace velmora {

namespace {

// Beyond this a float no longer holds every 1/128 of a pixel.
constexpr double kMaxCoordinate = double(1 << 16);

struct Span {
    int64_t begin;
    int64_t end;
};

Span Intersect(Span a, Span b) { return {std::max(a.begin, b.begin), std::min(a.end, b.end)}; }

// One axis of the placement: the source's first pixel in whole pixels and the 1/128
// fraction, and the span of destination pixels that the drawing may touch.
struct Axis {
    int64_t origin;
    int32_t fraction;
    Span span;
};

Axis PlaceAxis(float position, float size, int32_t sourceSize, int32_t destSize, int32_t clipBegin,
               int32_t clipEnd) {
    const int64_t scaled = std::llround(double(position) * kFractionOne);
    Axis axis;
    axis.origin =
        scaled >= 0 ? scaled / kFractionOne : -((-scaled + kFractionOne - 1) / kFractionOne);
    axis.fraction = int32_t(scaled - axis.origin * kFractionOne);
    const Span box{int64_t(std::floor(double(position))),
                   int64_t(std::ceil(double(position) + double(size)))};
    const Span footprint{axis.origin, axis.origin + sourceSize + (axis.fraction > 0 ? 1 : 0)};
    axis.span =
        Intersect(Intersect(box, footprint), Intersect({0, destSize}, {clipBegin, clipEnd}));
    return axis;
}

// A narrow strip (a shadow's side beside the picture that covers the rest) reads a few
// bytes of each row of the frame and of the layer, far apart, which the processor's
// prefetcher does not follow: each row would wait for memory. So the rows a few ahead are
// asked for early; a wide row starts a stream that the prefetcher follows by itself.
constexpr int64_t kPrefetchRows = 4;
constexpr int64_t kNarrowBytes = 256;

// Every cache line of [begin, begin + bytes), bytes > 0.
void PrefetchBytes(const BYTE* begin, int64_t bytes) {
    for (int64_t at = 0; at < bytes; at += 64) __builtin_prefetch(begin + at);
    __builtin_prefetch(begin + bytes - 1);
}

}  // namespace

void SampleRowPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                    int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* out) {
    for (int32_t i = 0; i < count; ++i)
        SamplePixel(rowA, rowB, weightA, weightB, first + i, width, fraction, out + i * 4);
}

bool IsValidPlacement(const float rect[4]) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(rect[i]) || std::fabs(rect[i]) > kMaxCoordinate) return false;
    return rect[2] > 0 && rect[3] > 0;
}

void BlendSubpixel(const PixelArea& dst, const ConstPixelArea& src, const float rect[4],
                   const RECT* clip, int32_t opacity, const Tint& tint, bool over, int32_t level) {
    const RECT whole{0, 0, dst.width, dst.height};
    const RECT& limit = clip ? *clip : whole;
    const Axis x = PlaceAxis(rect[0], rect[2], src.width, dst.width, limit.left, limit.right);
    const Axis y = PlaceAxis(rect[1], rect[3], src.height, dst.height, limit.top, limit.bottom);
    if (x.span.begin >= x.span.end || y.span.begin >= y.span.end) return;
    if (x.fraction == 0 && y.fraction == 0) {
        // Each sample is then its source pixel, or zeros where that is transparent, which
        // blend to nothing as the transparent pixel does.
        const auto width = int32_t(x.span.end - x.span.begin);
        const auto height = int32_t(y.span.end - y.span.begin);
        const BYTE* from =
            src.pixels + (y.span.begin - y.origin) * src.pitch + (x.span.begin - x.origin) * 4;
        BlendArea(
            {dst.pixels + y.span.begin * dst.pitch + x.span.begin * 4, width, height, dst.pitch},
            {from, width, height, src.pitch}, {opacity, tint, over, false, 1.0, 1.0}, level);
        return;
    }

    const SampleRowFn sample = SampleRunsFor(level);
    const BlendRowFn blend = BlendRunsFor(level);
    // Without tint at full opacity opaque samples need no row of their own.
    const bool direct = opacity == 255 && !tint.active;
    const SampleBlendRowFn sampleBlend = SampleBlendRunsFor(level);
    BYTE chunk[kChunkPixels * 4];
    for (int64_t py = y.span.begin; py < y.span.end; ++py) {
        // Destination row py takes source rows j - 1 (weight fraction) and j.
        const int64_t j = py - y.origin;
        const int64_t bytes = (x.span.end - x.span.begin) * 4;
        if (bytes <= kNarrowBytes && py + kPrefetchRows < y.span.end) {
            PrefetchBytes(dst.pixels + (py + kPrefetchRows) * dst.pitch + x.span.begin * 4, bytes);
            // Columns x.span.begin - x.origin - 1 .. x.span.end - x.origin, inside the source.
            const int64_t column = std::max<int64_t>(x.span.begin - x.origin - 1, 0);
            const int64_t columns =
                std::min<int64_t>(x.span.end - x.origin + 1, src.width) - column;
            if (j + kPrefetchRows >= 0 && j + kPrefetchRows < src.height && columns > 0)
                PrefetchBytes(src.pixels + (j + kPrefetchRows) * src.pitch + column * 4,
                              columns * 4);
        }
        const bool hasA = y.fraction > 0 && j - 1 >= 0 && j - 1 < src.height;
        const bool hasB = j >= 0 && j < src.height;
        if (!hasA && !hasB) continue;
        const BYTE* rowB = hasB ? src.pixels + j * src.pitch : nullptr;
        const BYTE* rowA = hasA ? src.pixels + (j - 1) * src.pitch : rowB;
        if (!rowB) rowB = rowA;
        const int32_t weightA = hasA ? y.fraction : 0;
        const int32_t weightB = hasB ? kFractionOne - y.fraction : 0;
        BYTE* out = dst.pixels + py * dst.pitch;
        if (direct) {
            sampleBlend(rowA, rowB, weightA, weightB, int32_t(x.span.begin - x.origin),
                        int32_t(x.span.end - x.span.begin), src.width, x.fraction,
                        out + x.span.begin * 4, over);
            continue;
        }
        for (int64_t px = x.span.begin; px < x.span.end; px += kChunkPixels) {
            const auto n = int32_t(std::min<int64_t>(kChunkPixels, x.span.end - px));
            sample(rowA, rowB, weightA, weightB, int32_t(px - x.origin), n, src.width, x.fraction,
                   chunk);
            BlendTintedRow(out + px * 4, chunk, n, opacity, tint, over, blend);
        }
    }
}

}  // namespace velmora
