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

HRESULT DrawMotionTranslation(const TranslationView& view, int32_t level) {
    const SteppedPixels<BYTE>& dst = view.dst;
    const int32_t width = dst.width;
    // The whole rows R and fractions phi of every destination column.
    std::unique_ptr<int64_t[]> rows(new (std::nothrow) int64_t[size_t(width)]);
    std::unique_ptr<float[]> mix(new (std::nothrow) float[size_t(width)]);
    std::unique_ptr<int64_t[]> offsets(new (std::nothrow) int64_t[2 * size_t(width)]);
    std::unique_ptr<BYTE[]> row(new (std::nothrow) BYTE[size_t(width) * 4]);
    Shear shear;
    if (!rows || !mix || !offsets || !row || !MakeShear(view, &shear)) return E_OUTOFMEMORY;
    for (int32_t x = 0; x < width; ++x) {
        int32_t f;
        SplitRow(double(view.offsetY) - view.slope * double(int64_t{x} + view.offsetX), &rows[x],
                 &f);
        mix[x] = float(f) * (1.f / kSteps);
    }
    // Destination row y reads rows y + lowest .. y + highest + 1 of H, a ring of `depth`.
    const int64_t lowest = std::min(rows[0], rows[width - 1]);
    const int64_t highest = std::max(rows[0], rows[width - 1]);
    const auto depth = uint64_t(highest - lowest + 2);
    const ptrdiff_t rowFloats = ptrdiff_t(width) * kLanes;
    const int32_t gLength = width + view.units / kSteps + 2;
    if (depth > SIZE_MAX / sizeof(float) / uint64_t(rowFloats)) return E_OUTOFMEMORY;
    std::unique_ptr<float[]> h(new (std::nothrow) float[size_t(depth * uint64_t(rowFloats))]);
    std::unique_ptr<double[]> g(new (std::nothrow) double[size_t(gLength) * kLanes]);
    if (!h || !g) return E_OUTOFMEMORY;

    const bool avx2 = level >= kLevelAvx2;
    const MotionWindowRowFn window = avx2 ? MotionWindowRowAvx2 : MotionWindowRowPlain;
    const MotionCombineRowFn combine = avx2 ? MotionCombineRowAvx2 : MotionCombineRowPlain;
    int64_t* upper = offsets.get();
    int64_t* lower = offsets.get() + width;
    const auto slot = [&](int64_t k) { return int64_t(uint64_t(k) % depth) * rowFloats; };
    for (int64_t k = 0; k < int64_t(depth) - 1 + dst.height; ++k) {
        float* out = h.get() + slot(k);
        if (ShearedRow(view, shear, lowest + k, view.offsetX, gLength, g.get()))
            window(g.get(), width, view.units, out);
        else
            std::fill_n(out, size_t(rowFloats), 0.f);
        // Row k of H is the last that destination row k - depth + 1 needs.
        const int64_t y = k - int64_t(depth) + 1;
        if (y < 0) continue;
        for (int32_t x = 0; x < width; ++x) {
            upper[x] = slot(y + rows[x] - lowest) + x * kLanes;
            lower[x] = slot(y + rows[x] - lowest + 1) + x * kLanes;
        }
        combine(h.get(), upper, lower, mix.get(), width, row.get());
        BYTE* to = dst.origin + y * dst.yStep;
        if (dst.xStep == 4) {
            std::memcpy(to, row.get(), size_t(width) * 4);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) std::memcpy(to + x * dst.xStep, row.get() + x * 4, 4);
    }
    return S_OK;
}

}  // namespace velmora
