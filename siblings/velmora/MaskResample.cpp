#include "siblings/velmora/MaskResample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/ResamplePasses.h"

namespace velmora {

namespace {

constexpr int64_t kOriginOne = 65536;
// Fraction bits of the lines between the passes: enough that a copy and a constant come
// back exact, few enough that a cubic's overshooting sums of both passes stay in 31 bits.
constexpr int32_t kLineBits = 8;

struct Span {
    int32_t first = 0;
    int32_t end = 0;

    int32_t count() const { return end - first; }
};

// The destination positions d whose centre, origin + (d + 0.5) * mapped / dstCount, lies
// in [0, readable). Counted in 1 / (2 * 65536 * dstCount) of a pixel every term is an
// integer, so a centre on the rectangle's edge is decided exactly; the centres only
// increase, so the positions form one run.
Span WrittenSpan(int64_t origin, int32_t mapped, int32_t dstCount, int32_t readable) {
    const __int128 step = __int128{2} * mapped * kOriginOne;
    const __int128 end = __int128{2} * readable * kOriginOne * dstCount;
    __int128 centre = __int128{2} * origin * dstCount + __int128{mapped} * kOriginOne;
    Span span;
    bool inside = false;
    for (int32_t d = 0; d < dstCount && centre < end; ++d, centre += step) {
        if (centre < 0) continue;
        if (!inside) span.first = d;
        inside = true;
        span.end = d + 1;
    }
    return span;
}

// How the written run of an axis lies over the readable rectangle: output d of the run
// covers [origin + d * scale, origin + (d + 1) * scale).
AxisMapping RunMapping(int64_t origin, int32_t mapped, int32_t dstCount, Span span) {
    const double scale = static_cast<double>(mapped) / dstCount;
    return {static_cast<double>(origin) / kOriginOne + span.first * scale, scale};
}

void NearestWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table) {
    table->taps = 1;
    table->bits = kWeightBits;
    table->first.resize(static_cast<size_t>(dstCount));
    table->weights.assign(static_cast<size_t>(dstCount), 1 << kWeightBits);
    for (int32_t d = 0; d < dstCount; ++d) {
        const double centre = std::floor(map.origin + (d + 0.5) * map.scale);
        table->first[static_cast<size_t>(d)] =
            static_cast<int32_t>(std::clamp(centre, 0.0, static_cast<double>(srcCount - 1)));
    }
}

void TabulateAxis(MaskFilter filter, int32_t readable, int32_t mapped, int32_t dstCount, Span span,
                  AxisMapping map, AxisWeights* table) {
    switch (filter) {
        case MaskFilter::Nearest:
            return NearestWeights(readable, span.count(), map, table);
        case MaskFilter::Smooth:
            return Tabulate(AreaOrLinear(mapped, dstCount), readable, span.count(), map, table);
        case MaskFilter::Cubic:
            return Tabulate(AxisFilter::Cubic, readable, span.count(), map, table);
    }
}

// One readable row filtered across into a line of values in 1 / 2^kLineBits.
void FilterAcross(const BYTE* row, const AxisWeights& columns, int32_t* line) {
    const int32_t shift = columns.bits - kLineBits;
    const int32_t half = 1 << (shift - 1);
    const auto taps = static_cast<size_t>(columns.taps);
    const size_t count = columns.first.size();
    for (size_t d = 0; d < count; ++d) {
        const BYTE* in = row + columns.first[d];
        const int32_t* weights = columns.weights.data() + d * taps;
        int32_t sum = half;
        for (size_t k = 0; k < taps; ++k) sum += weights[k] * in[k];
        line[d] = sum >> shift;
    }
}

// At the mask's own size and a whole-pixel origin every filter reads one pixel at weight 1,
// so the written pixels are a copy.
bool MovesWholePixels(const MaskTarget& dst, const MaskSampling& src) {
    return src.mappedWidth == dst.width && src.mappedHeight == dst.height &&
           src.originX % kOriginOne == 0 && src.originY % kOriginOne == 0;
}

void CopyWholePixels(const MaskTarget& dst, const MaskSampling& src, Span across, Span down) {
    const int64_t dx = src.originX / kOriginOne;
    const int64_t dy = src.originY / kOriginOne;
    const auto bytes = static_cast<size_t>(across.count());
    for (int32_t y = down.first; y < down.end; ++y)
        std::memcpy(dst.pixels + y * dst.pitch + across.first,
                    src.readable + (y + dy) * src.pitch + across.first + dx, bytes);
}

// The tables and lines of the last mask resize on this thread, resized rather than made
// anew, so fitting masks of one size again and again allocates nothing.
struct MaskScratch {
    AxisWeights columns;
    AxisWeights rows;
    std::vector<int32_t> lines;  // one line per vertical tap, by readable row modulo taps
    std::vector<int32_t> held;   // the readable row each line holds
    std::vector<const int32_t*> taps;
};

MaskScratch& ThisThreadsScratch() {
    thread_local MaskScratch scratch;
    return scratch;
}

}  // namespace

void BlendMaskLinesPlain(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                         int32_t count, int32_t shift, BYTE* out) {
    for (int32_t x = 0; x < count; ++x) out[x] = BlendMaskPixel(lines, weights, taps, x, shift);
}

BlendMaskLinesFn BlendMaskLinesFor(int32_t level) {
    return level >= kLevelAvx2 ? BlendMaskLinesAvx2 : BlendMaskLinesPlain;
}

HRESULT ResampleMaskBytes(const MaskTarget& dst, const MaskSampling& src, MaskFilter filter,
                          int32_t level) {
    const Span across = WrittenSpan(src.originX, src.mappedWidth, dst.width, src.readableWidth);
    const Span down = WrittenSpan(src.originY, src.mappedHeight, dst.height, src.readableHeight);
    if (across.count() <= 0 || down.count() <= 0) return S_OK;
    if (MovesWholePixels(dst, src)) {
        CopyWholePixels(dst, src, across, down);
        return S_OK;
    }
    try {
        MaskScratch& s = ThisThreadsScratch();
        TabulateAxis(filter, src.readableWidth, src.mappedWidth, dst.width, across,
                     RunMapping(src.originX, src.mappedWidth, dst.width, across), &s.columns);
        TabulateAxis(filter, src.readableHeight, src.mappedHeight, dst.height, down,
                     RunMapping(src.originY, src.mappedHeight, dst.height, down), &s.rows);
        const auto width = static_cast<size_t>(across.count());
        const int32_t taps = s.rows.taps;
        s.lines.resize(static_cast<size_t>(taps) * width);
        s.held.assign(static_cast<size_t>(taps), -1);
        s.taps.resize(static_cast<size_t>(taps));
        const BlendMaskLinesFn blend = BlendMaskLinesFor(level);
        const int32_t shift = s.rows.bits + kLineBits;
        for (int32_t y = 0; y < down.count(); ++y) {
            // The rows read only move down, so a line is filtered once and kept in its slot
            // until a row `taps` further on needs the slot.
            const int32_t first = s.rows.first[static_cast<size_t>(y)];
            for (int32_t k = 0; k < taps; ++k) {
                const int32_t row = first + k;
                const auto slot = static_cast<size_t>(row % taps);
                int32_t* line = s.lines.data() + slot * width;
                if (s.held[slot] != row) {
                    FilterAcross(src.readable + row * src.pitch, s.columns, line);
                    s.held[slot] = row;
                }
                s.taps[static_cast<size_t>(k)] = line;
            }
            blend(s.taps.data(), s.rows.weights.data() + static_cast<size_t>(y) * taps, taps,
                  across.count(), shift, dst.pixels + (down.first + y) * dst.pitch + across.first);
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace velmora
