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

// The premultiplied lanes of picture pixel (x, y), zero beyond the picture.
void Lanes(const SteppedPixels<const BYTE>& src, int64_t x, int64_t y, int32_t* lanes) {
    if (x < 0 || y < 0 || x >= src.width || y >= src.height) {
        std::fill_n(lanes, kLanes, 0);
        return;
    }
    const BYTE* p = src.origin + x * src.xStep + y * src.yStep;
    for (int c = 0; c < 3; ++c) lanes[c] = p[c] * p[3];
    lanes[3] = p[3] * 255;
}

// Row r of G over the `length` picture columns from `first` on; false when it is all zero.
bool ShearedRow(const TranslationView& view, int64_t r, int64_t first, int32_t length, double* g) {
    const SteppedPixels<const BYTE>& src = view.src;
    bool any = false;
    for (int32_t e = 0; e < length; ++e, g += kLanes) {
        const int64_t i = first + e;
        if (i < 0 || i >= src.width) {
            std::fill_n(g, kLanes, 0.0);
            continue;
        }
        int64_t top;
        int32_t f;
        SplitRow(double(r) + view.slope * double(i), &top, &f);
        int32_t a[kLanes], b[kLanes];
        Lanes(src, i, top, a);
        Lanes(src, i, top + 1, b);
        for (int c = 0; c < kLanes; ++c) {
            const int32_t value = (kSteps - f) * a[c] + f * b[c];
            g[c] = double(value);
            any = any || value != 0;
        }
    }
    return any;
}

// The pixel of a premultiplied mean: alpha rounded, colour divided back, rounded.
void FinishPixel(const float* v, BYTE* out) {
    const auto alpha = int32_t(v[3] * (1.f / 255.f) + 0.5f);
    if (alpha <= 0) {
        std::memset(out, 0, 4);
        return;
    }
    const float toColour = 255.f / v[3];
    for (int c = 0; c < 3; ++c) out[c] = BYTE(std::min(int32_t(v[c] * toColour + 0.5f), 255));
    out[3] = BYTE(std::min(alpha, 255));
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

HRESULT DrawMotionTranslation(const TranslationView& view, int32_t level) {
    const SteppedPixels<BYTE>& dst = view.dst;
    const int32_t width = dst.width;
    // The whole rows R and fractions phi of every destination column.
    std::unique_ptr<int64_t[]> rows(new (std::nothrow) int64_t[size_t(width)]);
    std::unique_ptr<float[]> mix(new (std::nothrow) float[size_t(width)]);
    if (!rows || !mix) return E_OUTOFMEMORY;
    for (int32_t x = 0; x < width; ++x) {
        int32_t f;
        SplitRow(double(view.offsetY) - view.slope * double(int64_t{x} + view.offsetX), &rows[x],
                 &f);
        mix[x] = float(f) * (1.f / kSteps);
    }
    const int64_t lowest = std::min(rows[0], rows[width - 1]);
    const int64_t highest = std::max(rows[0], rows[width - 1]) + dst.height;
    const auto hRows = uint64_t(highest - lowest + 1);
    const uint64_t hFloats = hRows * uint64_t(width) * kLanes;
    const int32_t gLength = width + view.units / kSteps + 2;
    if (hFloats > SIZE_MAX / sizeof(float)) return E_OUTOFMEMORY;
    std::unique_ptr<float[]> h(new (std::nothrow) float[size_t(hFloats)]);
    std::unique_ptr<double[]> g(new (std::nothrow) double[size_t(gLength) * kLanes]);
    if (!h || !g) return E_OUTOFMEMORY;

    const MotionWindowRowFn window =
        level >= kLevelAvx2 ? MotionWindowRowAvx2 : MotionWindowRowPlain;
    for (uint64_t k = 0; k < hRows; ++k) {
        float* out = h.get() + k * uint64_t(width) * kLanes;
        if (ShearedRow(view, lowest + int64_t(k), view.offsetX, gLength, g.get()))
            window(g.get(), width, view.units, out);
        else
            std::fill_n(out, size_t(width) * kLanes, 0.f);
    }
    for (int32_t y = 0; y < dst.height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const float* h0 =
                h.get() + (uint64_t(y + rows[x] - lowest) * uint64_t(width) + x) * kLanes;
            const float* h1 = h0 + size_t(width) * kLanes;
            const float w1 = mix[x], w0 = 1.f - w1;
            float v[kLanes];
            for (int c = 0; c < kLanes; ++c) v[c] = w0 * h0[c] + w1 * h1[c];
            FinishPixel(v, dst.origin + x * dst.xStep + y * dst.yStep);
        }
    return S_OK;
}

}  // namespace velmora
