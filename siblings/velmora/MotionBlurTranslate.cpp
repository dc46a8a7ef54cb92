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
// picture's column at row r + shift[i] + fraction[i] / 256, m i cut once per column.
struct Shear {
    std::unique_ptr<int64_t[]> shift;
    std::unique_ptr<int32_t[]> fraction;
    int64_t lowest, highest;  // of the shifts
};

bool MakeShear(const TranslationView& view, Shear* shear) {
    const int32_t width = view.src.width;
    shear->shift.reset(new (std::nothrow) int64_t[size_t(width)]);
    shear->fraction.reset(new (std::nothrow) int32_t[size_t(width)]);
    if (!shear->shift || !shear->fraction) return false;
    for (int32_t i = 0; i < width; ++i)
        SplitRow(view.slope * double(i), &shear->shift[i], &shear->fraction[i]);
    shear->lowest = std::min(shear->shift[0], shear->shift[width - 1]);
    shear->highest = std::max(shear->shift[0], shear->shift[width - 1]);
    return true;
}

// The premultiplied lanes of picture pixel p, times `weight`, added to g.
void AddLanes(const BYTE* p, int32_t weight, int32_t* g) {
    const int32_t wa = weight * p[3];
    for (int c = 0; c < 3; ++c) g[c] += wa * p[c];
    g[3] += wa * 255;
}

// Sheared row r over the `length` picture columns from `first` on; false when it is all
// zero.
bool ShearedRow(const TranslationView& view, const Shear& shear, int64_t r, int64_t first,
                int32_t length, double* g) {
    const SteppedPixels<const BYTE>& src = view.src;
    std::fill_n(g, size_t(length) * kLanes, 0.0);
    if (r + shear.highest < -1 || r + shear.lowest >= src.height) return false;
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(first + length, src.width);
    bool any = false;
    for (int64_t i = begin; i < end; ++i) {
        const int64_t top = r + shear.shift[i];
        if (top < -1 || top >= src.height) continue;
        const int32_t f = shear.fraction[i];
        int32_t lanes[kLanes] = {0, 0, 0, 0};
        const BYTE* column = src.origin + i * src.xStep;
        if (top >= 0) AddLanes(column + top * src.yStep, kSteps - f, lanes);
        if (top + 1 < src.height && f > 0) AddLanes(column + (top + 1) * src.yStep, f, lanes);
        double* out = g + (i - first) * kLanes;
        for (int c = 0; c < kLanes; ++c) out[c] = double(lanes[c]);
        any = any || lanes[3] != 0;
    }
    return any;
}

}  // namespace

void MotionWindowRowPlain(const double* g, int32_t count, int32_t units, float* out) {
    const int32_t whole = units / kSteps, fraction = units % kSteps;
    const double head = 512.0 * fraction, square = double(fraction) * fraction;
    const double scale = WindowScale(units);
    double sum[kLanes] = {0, 0, 0, 0};
    for (int32_t e = 0; e < whole; ++e)
        for (int c = 0; c < kLanes; ++c) sum[c] += g[e * kLanes + c] + g[(e + 1) * kLanes + c];
    for (int32_t x = 0; x < count; ++x) {
        const double* leaving = g + x * kLanes;
        const double* end = g + (x + whole) * kLanes;
        for (int c = 0; c < kLanes; ++c) {
            const double tail = head * end[c] + square * (end[kLanes + c] - end[c]);
            out[x * kLanes + c] = float((65536.0 * sum[c] + tail) * scale);
            sum[c] = (sum[c] - (leaving[c] + leaving[kLanes + c])) + (end[c] + end[kLanes + c]);
        }
    }
}

void MotionCombineRowPlain(const float* h, const int64_t* upper, const int64_t* lower,
                           const float* mix, int32_t count, BYTE* out) {
    for (int32_t x = 0; x < count; ++x)
        CombinePixel(h + upper[x], h + lower[x], mix[x], out + x * 4);
}

namespace {

// Working rows for strips of destination columns: H is kept per strip, so the sheared rows a
// strip reads stay near each other in the picture and the ring stays small.
struct StripRows {
    std::unique_ptr<int64_t[]> rows;  // R of every destination column
    std::unique_ptr<float[]> mix;     // phi of every destination column
    std::unique_ptr<int64_t[]> offsets;
    std::unique_ptr<BYTE[]> row;
    std::unique_ptr<float[]> h;
    std::unique_ptr<double[]> g;
};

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
    const MotionWindowRowFn window = avx2 ? MotionWindowRowAvx2 : MotionWindowRowPlain;
    const MotionCombineRowFn combine = avx2 ? MotionCombineRowAvx2 : MotionCombineRowPlain;
    int64_t* upper = work.offsets.get();
    int64_t* lower = upper + count;
    float* h = work.h.get();
    for (int64_t k = 0; k < depth - 1 + dst.height; ++k) {
        float* out = h + (k % depth) * rowFloats;
        if (ShearedRow(view, shear, lowest + k, view.offsetX + first, gLength, work.g.get()))
            window(work.g.get(), count, view.units, out);
        else
            std::fill_n(out, size_t(rowFloats), 0.f);
        // Row k of H is the last that destination row k - depth + 1 needs.
        const int64_t y = k - depth + 1;
        if (y < 0) continue;
        const int64_t start = y % depth;
        for (int32_t x = 0; x < count; ++x) {
            // rows[x] - lowest + 1 < depth, so one wrap at most.
            int64_t above = start + rows[x] - lowest;
            if (above >= depth) above -= depth;
            const int64_t below = above + 1 == depth ? 0 : above + 1;
            upper[x] = above * rowFloats + x * kLanes;
            lower[x] = below * rowFloats + x * kLanes;
        }
        combine(h, upper, lower, work.mix.get() + first, count, work.row.get());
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
    StripRows work;
    work.rows.reset(new (std::nothrow) int64_t[size_t(width)]);
    work.mix.reset(new (std::nothrow) float[size_t(width)]);
    work.offsets.reset(new (std::nothrow) int64_t[2 * size_t(strip)]);
    work.row.reset(new (std::nothrow) BYTE[size_t(strip) * 4]);
    Shear shear;
    if (!work.rows || !work.mix || !work.offsets || !work.row || !MakeShear(view, &shear))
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
    const uint64_t hFloats = uint64_t(depth) * uint64_t(strip) * kLanes;
    if (hFloats > SIZE_MAX / sizeof(float)) return E_OUTOFMEMORY;
    work.h.reset(new (std::nothrow) float[size_t(hFloats)]);
    work.g.reset(new (std::nothrow) double[size_t(strip + view.units / kSteps + 2) * kLanes]);
    if (!work.h || !work.g) return E_OUTOFMEMORY;
    for (int32_t first = 0; first < width; first += strip)
        DrawStrip(view, shear, work, first, std::min(strip, width - first), level);
    return S_OK;
}

}  // namespace velmora
