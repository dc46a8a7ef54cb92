#include "siblings/velmora/MotionBlurTranslate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

constexpr int32_t kLanes = 4;
constexpr int32_t kSteps = 256;
constexpr int32_t kStripColumns = 256;

// A position cut into its whole part and a fraction in 1/256, rounded half up.
void SplitRow(double position, int64_t* whole, int32_t* fraction) {
    const double base = std::floor(position);
    auto f = int32_t(std::floor((position - base) * kSteps + 0.5));
    auto w = int64_t(base);
    if (f == kSteps) ++w, f = 0;
    *whole = w;
    *fraction = f;
}

// How far down the shear takes each picture column: column i of sheared row r is the
// picture's column at row r + shift[i] + fraction[i] / 256, m i cut once per column, whose
// upper tap lies r rows of the picture past columns[i] bytes from its origin.
struct Shear {
    std::unique_ptr<int64_t[]> shift;
    std::unique_ptr<int32_t[]> fraction;
    std::unique_ptr<ptrdiff_t[]> columns;
};

bool MakeShear(const TranslationView& view, Shear* shear) {
    const int32_t width = view.src.width;
    shear->shift.reset(new (std::nothrow) int64_t[size_t(width)]);
    shear->fraction.reset(new (std::nothrow) int32_t[size_t(width)]);
    shear->columns.reset(new (std::nothrow) ptrdiff_t[size_t(width)]);
    if (!shear->shift || !shear->fraction || !shear->columns) return false;
    for (int32_t i = 0; i < width; ++i) {
        SplitRow(view.slope * double(i), &shear->shift[i], &shear->fraction[i]);
        shear->columns[i] = shear->shift[i] * view.src.yStep + i * view.src.xStep;
    }
    return true;
}

}  // namespace

void MotionShearColumnsPlain(const BYTE* origin, ptrdiff_t row, const ptrdiff_t* columns,
                             ptrdiff_t below, const int32_t* fraction, int32_t count,
                             int32_t* out) {
    for (int32_t i = 0; i < count; ++i) {
        const BYTE* p = origin + (row + columns[i]);
        ShearPixel(p, p + below, fraction[i], out + i * kLanes);
    }
}

void MotionWindowRowPlain(const int32_t* g, int32_t count, int32_t units, float* out) {
    const int32_t whole = units / kSteps, fraction = units % kSteps;
    const int64_t head = 512 * fraction, square = int64_t{fraction} * fraction;
    const double scale = WindowScale(units);
    int64_t sum[kLanes] = {0, 0, 0, 0};
    for (int32_t e = 0; e < whole; ++e)
        for (int c = 0; c < kLanes; ++c) sum[c] += g[e * kLanes + c] + g[(e + 1) * kLanes + c];
    for (int32_t x = 0; x < count; ++x) {
        const int32_t* leaving = g + x * kLanes;
        const int32_t* end = g + (x + whole) * kLanes;
        for (int c = 0; c < kLanes; ++c) {
            const int64_t tail = head * end[c] + square * (end[kLanes + c] - end[c]);
            out[x * kLanes + c] = float(double(sum[c] * 65536 + tail) * scale);
            sum[c] += (end[c] + end[kLanes + c]) - (leaving[c] + leaving[kLanes + c]);
        }
    }
}

void MotionCombineRowPlain(const float* h, const int64_t* upper, ptrdiff_t below, const float* mix,
                           int32_t count, BYTE* out) {
    for (int32_t x = 0; x < count; ++x)
        CombinePixel(h + upper[x], h + upper[x] + below, mix[x], out + x * 4);
}

namespace {

// Working rows for strips of destination columns: H is kept per strip, so the sheared rows a
// strip reads stay near each other in the picture and the ring stays small.
struct StripRows {
    std::unique_ptr<int64_t[]> rows;  // R of every destination column
    std::unique_ptr<float[]> mix;     // phi of every destination column
    std::unique_ptr<int64_t[]> inRing;
    std::unique_ptr<int64_t[]> offsets;
    std::unique_ptr<int32_t[]> runs;  // first picture column of each run, then the strip's end
    std::unique_ptr<BYTE[]> row;
    std::unique_ptr<float[]> h;
    std::unique_ptr<int32_t[]> g;
};

// The picture columns from `first` on that a strip's sheared rows read, cut into runs that
// share one shift: run k is columns runs[k] .. runs[k + 1] - 1. Returns the number of runs.
int32_t CutRuns(const TranslationView& view, const Shear& shear, int64_t first, int32_t length,
                int32_t* runs) {
    const auto begin = int32_t(std::clamp<int64_t>(first, 0, view.src.width));
    const auto end = int32_t(std::clamp<int64_t>(first + length, 0, view.src.width));
    int32_t count = 0;
    for (int32_t i = begin; i < end; ++i)
        if (i == begin || shear.shift[i] != shear.shift[i - 1]) runs[count++] = i;
    runs[count] = end;
    return count;
}

// Asks for the picture bytes a run of both taps inside will read a few sheared rows later
// (its upper tap at `upper` now): the runs of one row lie on as many picture rows as the
// shear spans, too many streams for the processor to foresee. A run along a picture row is
// fetched a cache line at a time; one across rows (transposed view) reads one pixel a row
// and a new line every 64 bytes further on.
void Prefetch(const SteppedPixels<const BYTE>& src, const BYTE* upper, int32_t length) {
    constexpr int64_t kLine = 64, kAhead = 4;
    const bool alongRows = src.xStep == 4 || src.xStep == -4;
    const int64_t ahead = alongRows ? kAhead : kLine / std::max<int64_t>(std::abs(src.yStep), 1);
    const int32_t every = alongRows ? int32_t(kLine / 4) : 1;
    // Prefetches of bytes beyond the picture are harmless hints, but their addresses are
    // formed as integers.
    const auto at = reinterpret_cast<uintptr_t>(upper) + uintptr_t((1 + ahead) * src.yStep);
    for (int32_t i = 0; i < length; i += every)
        __builtin_prefetch(reinterpret_cast<const void*>(at + uintptr_t(i * src.xStep)));
    if (alongRows)
        __builtin_prefetch(reinterpret_cast<const void*>(at + uintptr_t((length - 1) * src.xStep)));
}

// Sheared row r over the picture columns from `first` on into g (whose columns outside the
// picture stay zero): the runs with both taps inside the picture in one stretch, those with
// one tap on its first or last row pixel by pixel; false when every run misses the
// picture's rows.
bool ShearedRow(const TranslationView& view, const Shear& shear, const int32_t* runs,
                int32_t runCount, int64_t r, int64_t first, MotionShearColumnsFn shearColumns,
                int32_t* g) {
    // Rows beyond the picture read a transparent pixel, which adds nothing.
    static constexpr BYTE kNothing[4] = {0, 0, 0, 0};
    const SteppedPixels<const BYTE>& src = view.src;
    const ptrdiff_t row = r * src.yStep;
    int32_t stretch = -1;  // the first column of the stretch not yet built
    const auto build = [&](int32_t end) {
        if (stretch < 0) return;
        shearColumns(src.origin, row, shear.columns.get() + stretch, src.yStep,
                     shear.fraction.get() + stretch, end - stretch, g + (stretch - first) * kLanes);
        stretch = -1;
    };
    bool any = false;
    for (int32_t k = 0; k < runCount; ++k) {
        const int32_t begin = runs[k], end = runs[k + 1];
        const int64_t top = r + shear.shift[begin];
        if (top >= 0 && top + 1 < src.height) {
            Prefetch(src, src.origin + (row + shear.columns[begin]), end - begin);
            stretch = stretch < 0 ? begin : stretch;
            any = true;
            continue;
        }
        build(begin);
        int32_t* out = g + (begin - first) * kLanes;
        if (top < -1 || top >= src.height) {
            std::fill_n(out, size_t(end - begin) * kLanes, 0);
            continue;
        }
        for (int32_t i = begin; i < end; ++i, out += kLanes) {
            const ptrdiff_t at = row + shear.columns[i];
            ShearPixel(top >= 0 ? src.origin + at : kNothing,
                       top >= 0 ? kNothing : src.origin + (at + src.yStep), shear.fraction[i], out);
        }
        any = true;
    }
    build(runs[runCount]);
    return any;
}

// Columns first .. first + count - 1 of the destination.
void DrawStrip(const TranslationView& view, const Shear& shear, const StripRows& work,
               int32_t first, int32_t count, int32_t level) {
    const SteppedPixels<BYTE>& dst = view.dst;
    const int64_t* rows = work.rows.get() + first;
    const int64_t lowest = std::min(rows[0], rows[count - 1]);
    const int64_t highest = std::max(rows[0], rows[count - 1]);
    // Destination row y reads rows y + lowest .. y + highest + 1 of H, a ring of `depth`.
    const int64_t depth = highest - lowest + 2;
    const ptrdiff_t rowFloats = ptrdiff_t(count) * kLanes;
    const int32_t gLength = count + view.units / kSteps + 2;
    const bool avx2 = level >= kLevelAvx2;
    const MotionShearColumnsFn shearColumns =
        avx2 ? MotionShearColumnsAvx2 : MotionShearColumnsPlain;
    const MotionWindowRowFn window = avx2 ? MotionWindowRowAvx2 : MotionWindowRowPlain;
    const MotionCombineRowFn combine = avx2 ? MotionCombineRowAvx2 : MotionCombineRowPlain;
    const int64_t firstColumn = int64_t{view.offsetX} + first;
    int32_t* runs = work.runs.get();
    const int32_t runCount = CutRuns(view, shear, firstColumn, gLength, runs);
    int32_t* g = work.g.get();
    std::fill_n(g, size_t(gLength) * kLanes, 0);
    // Where each column's upper row of H lies when ring row 0 holds row lowest.
    int64_t* inRing = work.inRing.get();
    for (int32_t x = 0; x < count; ++x) inRing[x] = (rows[x] - lowest) * rowFloats + x * kLanes;
    int64_t* upper = work.offsets.get();
    float* h = work.h.get();
    float* repeat = h + depth * rowFloats;
    for (int64_t k = 0; k < depth - 1 + dst.height; ++k) {
        float* out = h + (k % depth) * rowFloats;
        if (ShearedRow(view, shear, runs, runCount, lowest + k, firstColumn, shearColumns, g))
            window(g, count, view.units, out);
        else
            std::fill_n(out, size_t(rowFloats), 0.f);
        if (out == h) std::memcpy(repeat, h, size_t(rowFloats) * sizeof(float));
        // Row k of H is the last that destination row k - depth + 1 needs.
        const int64_t y = k - depth + 1;
        if (y < 0) continue;
        // Ring row start is destination row y's row lowest of H; a column whose row lies
        // past the ring's end wraps to its start (rows[x] - lowest + 1 < depth, so once).
        const int64_t start = y % depth;
        const ptrdiff_t shift = start * rowFloats, wrapped = shift - depth * rowFloats;
        const ptrdiff_t threshold = (depth - start) * rowFloats;
        for (int32_t x = 0; x < count; ++x)
            upper[x] = inRing[x] + (inRing[x] >= threshold ? wrapped : shift);
        combine(h, upper, rowFloats, work.mix.get() + first, count, work.row.get());
        BYTE* to = dst.origin + y * dst.yStep + first * dst.xStep;
        if (dst.xStep == 4) {
            std::memcpy(to, work.row.get(), size_t(count) * 4);
            continue;
        }
        for (int32_t x = 0; x < count; ++x)
            std::memcpy(to + x * dst.xStep, work.row.get() + x * 4, 4);
    }
}

}  // namespace

HRESULT DrawMotionTranslation(const TranslationView& view, int32_t level) {
    const int32_t width = view.dst.width;
    // Strips at least as wide as the segment, so its first window of each row is no more
    // work than the strip's own.
    const int32_t strip = std::min(width, std::max(kStripColumns, view.units / kSteps));
    const size_t gLength = size_t(strip) + size_t(view.units / kSteps) + 2;
    StripRows work;
    work.rows.reset(new (std::nothrow) int64_t[size_t(width)]);
    work.mix.reset(new (std::nothrow) float[size_t(width)]);
    work.inRing.reset(new (std::nothrow) int64_t[size_t(strip)]);
    work.offsets.reset(new (std::nothrow) int64_t[size_t(strip)]);
    work.runs.reset(new (std::nothrow) int32_t[gLength + 1]);
    work.row.reset(new (std::nothrow) BYTE[size_t(strip) * 4]);
    Shear shear;
    if (!work.rows || !work.mix || !work.inRing || !work.offsets || !work.runs || !work.row ||
        !MakeShear(view, &shear))
        return E_OUTOFMEMORY;
    for (int32_t x = 0; x < width; ++x) {
        int32_t f;
        SplitRow(double(view.offsetY) - view.slope * double(int64_t{x} + view.offsetX),
                 &work.rows[x], &f);
        work.mix[x] = float(f) * (1.f / kSteps);
    }
    int64_t depth = 0;
    for (int32_t first = 0; first < width; first += strip) {
        const int32_t last = std::min(first + strip, width) - 1;
        depth = std::max(depth, std::abs(work.rows[last] - work.rows[first]) + 2);
    }
    // The ring and the repeat of its first row.
    const uint64_t hFloats = uint64_t(depth + 1) * uint64_t(strip) * kLanes;
    if (hFloats > SIZE_MAX / sizeof(float)) return E_OUTOFMEMORY;
    work.h.reset(new (std::nothrow) float[size_t(hFloats)]);
    work.g.reset(new (std::nothrow) int32_t[gLength * kLanes]);
    if (!work.h || !work.g) return E_OUTOFMEMORY;
    for (int32_t first = 0; first < width; first += strip)
        DrawStrip(view, shear, work, first, std::min(strip, width - first), level);
    return S_OK;
}

}  // namespace velmora
