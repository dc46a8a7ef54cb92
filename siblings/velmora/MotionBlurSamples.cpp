#include "siblings/velmora/MotionBlurSamples.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// One sample at one destination pixel added to its sums.
void AddSample(const ConstPixelArea& src, const MotionSample& s, float rowX, float rowY, int32_t x,
               const MotionSums& sums) {
    int32_t left, fx, top, fy;
    SplitMotionPosition(rowX + float(x) * s.xx, src.width, &left, &fx);
    SplitMotionPosition(rowY + float(x) * s.yx, src.height, &top, &fy);
    int32_t alpha = 0, colour[3] = {0, 0, 0};
    for (int32_t j = 0; j < 2; ++j) {
        const int32_t row = top + j;
        if (row < 0 || row >= src.height) continue;
        const int32_t wy = j == 0 ? kMotionFractionOne - fy : fy;
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t column = left + i;
            if (column < 0 || column >= src.width) continue;
            const int32_t w = (i == 0 ? kMotionFractionOne - fx : fx) * wy;
            const BYTE* p = src.pixels + row * src.pitch + column * 4;
            const int32_t wa = w * p[3];
            alpha += wa;
            for (int c = 0; c < 3; ++c) colour[c] += wa * p[c];
        }
    }
    sums.alpha[x] += alpha;
    for (int c = 0; c < 3; ++c) sums.colour[c][x] += (colour[c] + 64) >> 7;
}

// The row's pixels from its sums of `count` samples: alpha is the mean, colour the sums'
// quotient, both rounded to nearest.
void FinishRow(const MotionSums& sums, int32_t count, int32_t width, BYTE* out) {
    const int64_t whole = int64_t{count} * kMotionFractionOne * kMotionFractionOne;
    for (int32_t x = 0; x < width; ++x, out += 4) {
        const int64_t alphaSum = sums.alpha[x];
        const int64_t alpha = (alphaSum + whole / 2) / whole;
        if (alpha == 0) {
            std::memset(out, 0, 4);
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            const int64_t value =
                (2 * int64_t{sums.colour[c][x]} * kMotionFractionOne + alphaSum) / (2 * alphaSum);
            out[c] = BYTE(std::min<int64_t>(value, 255));
        }
        out[3] = BYTE(alpha);
    }
}

}  // namespace

void SampleMotionRowPlain(const ConstPixelArea& src, const MotionSample* samples, int32_t count,
                          int32_t y, const MotionSums& sums) {
    for (int32_t k = 0; k < count; ++k) {
        const MotionSample& s = samples[k];
        if (y < s.top || y >= s.bottom) continue;
        const float rowX = s.x0 + float(y) * s.xy;
        const float rowY = s.y0 + float(y) * s.yy;
        for (int32_t x = s.left; x < s.right; ++x) AddSample(src, s, rowX, rowY, x, sums);
    }
}

HRESULT DrawMotionSamples(const PixelArea& dst, const ConstPixelArea& src,
                          const MotionSample* samples, int32_t count, int32_t level) {
    const size_t length = size_t(dst.width) + kMotionSumPadding;
    std::unique_ptr<int32_t[]> sumRows(new (std::nothrow) int32_t[4 * length]);
    if (!sumRows) return E_OUTOFMEMORY;
    const MotionSums sums{
        sumRows.get(),
        {sumRows.get() + length, sumRows.get() + 2 * length, sumRows.get() + 3 * length}};
    const SampleMotionRowFn sample =
        level >= kLevelAvx2 ? SampleMotionRowAvx2 : SampleMotionRowPlain;
    for (int32_t y = 0; y < dst.height; ++y) {
        std::fill_n(sumRows.get(), 4 * length, 0);
        sample(src, samples, count, y, sums);
        FinishRow(sums, count, dst.width, dst.pixels + y * dst.pitch);
    }
    return S_OK;
}

}  // namespace velmora
