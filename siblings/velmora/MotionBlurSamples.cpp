/*
 * Averages the samples of a moving picture one destination row at a time. DrawMotionSamples first
 * marks which tiles of the picture hold any alpha, then for each row clears the shared sums, lets
 * the plain or AVX2 row function add the samples, and has FinishRow turn the sums into pixels. The
 * sums carry a fixed scale from AddSample to FinishRow, so a change to either one's shifts must be
 * matched in the other and in the AVX2 variant.
 */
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
        // A tap outside the picture is skipped without sharing out its weight, so it counts as
        // transparent and the edge fades.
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
    // Rounded per sample, not once for the total, as the AVX2 variant does; changing that would
    // make their bytes differ. One opaque sample of colour 200 exactly on a pixel adds 16384 * 255
    // = 4177920 to alpha and 6528000 here.
    for (int c = 0; c < 3; ++c) sums.colour[c][x] += (colour[c] + 64) >> 7;
}

// floor(numerator / denominator) for whole numbers below 2^53, denominator > 0, from a
// reciprocal in double: the estimate is within one of the quotient, and the remainder's sign
// puts it right, so this is exactly the integer quotient without a 64-bit division.
int64_t QuotientBy(int64_t numerator, int64_t denominator, double reciprocal) {
    auto q = int64_t(double(numerator) * reciprocal);
    if (q * denominator > numerator) --q;
    if ((q + 1) * denominator <= numerator) ++q;
    return q;
}

// The row's pixels from its sums of `count` samples: alpha is the mean, colour the sums'
// quotient, both rounded to nearest.
void FinishRow(const MotionSums& sums, int32_t count, int32_t width, BYTE* out) {
    constexpr int32_t kWholeShift = 14;  // kMotionFractionOne squared
    static_assert(kMotionFractionOne * kMotionFractionOne == 1 << kWholeShift);
    // (sum + whole / 2) / whole, whole = count << 14, taken as the 14-bit shift and then the
    // division by count, which floors alike.
    const uint32_t half = uint32_t(count) << (kWholeShift - 1);
    for (int32_t x = 0; x < width; ++x, out += 4) {
        const int64_t alphaSum = sums.alpha[x];
        const uint32_t alpha = ((uint32_t(alphaSum) + half) >> kWholeShift) / uint32_t(count);
        // This also catches faint sums whose mean rounds to zero, and it keeps a zero alphaSum
        // from reaching the reciprocal.
        if (alpha == 0) {
            std::memset(out, 0, 4);
            continue;
        }
        const double reciprocal = 1.0 / double(2 * alphaSum);
        for (int c = 0; c < 3; ++c) {
            // The factor 128 undoes the 7-bit shift of the colour sums, and alphaSum, half the
            // divisor, rounds to nearest. For the sums 6528000 and 4177920 this is 200.5, floored
            // to 200.
            const int64_t value =
                QuotientBy(2 * int64_t{sums.colour[c][x]} * kMotionFractionOne + alphaSum,
                           2 * alphaSum, reciprocal);
            out[c] = BYTE(std::min<int64_t>(value, 255));
        }
        out[3] = BYTE(alpha);
    }
}

}  // namespace

void SampleMotionRowPlain(const MotionSource& src, const MotionSample* samples, int32_t count,
                          int32_t y, const MotionSums& sums) {
    for (int32_t k = 0; k < count; ++k) {
        const MotionSample& s = samples[k];
        if (y < s.top || y >= s.bottom) continue;
        const float rowX = s.x0 + float(y) * s.xy;
        const float rowY = s.y0 + float(y) * s.yy;
        for (int32_t run = s.left; run < s.right; run += kMotionRunPixels) {
            int32_t left0, top0, left1, top1, f;
            // Testing the two ends is enough: positions run one way along a row, so the first taps
            // in between lie between theirs. The last position may pass s.right, which only widens
            // the tested span.
            const auto last = float(run + kMotionRunPixels - 1);
            SplitMotionPosition(rowX + float(run) * s.xx, src.pixels.width, &left0, &f);
            SplitMotionPosition(rowY + float(run) * s.yx, src.pixels.height, &top0, &f);
            SplitMotionPosition(rowX + last * s.xx, src.pixels.width, &left1, &f);
            SplitMotionPosition(rowY + last * s.yx, src.pixels.height, &top1, &f);
            if (RunIsEmpty(src, left0, top0, left1, top1)) continue;
            const int32_t end = std::min(run + kMotionRunPixels, s.right);
            for (int32_t x = run; x < end; ++x) AddSample(src.pixels, s, rowX, rowY, x, sums);
        }
    }
}

HRESULT DrawMotionSamples(const PixelArea& dst, const ConstPixelArea& src,
                          const MotionSample* samples, int32_t count, int32_t level) {
    // One block holds four rows, alpha and then three colours, each with its own padding because a
    // vector step starting near the row's end writes past it.
    const size_t length = size_t(dst.width) + kMotionSumPadding;
    std::unique_ptr<int32_t[]> sumRows(new (std::nothrow) int32_t[4 * length]);
    if (!sumRows) return E_OUTOFMEMORY;
    const MotionSums sums{
        sumRows.get(),
        {sumRows.get() + length, sumRows.get() + 2 * length, sumRows.get() + 3 * length}};
    // Tile counts round up, so a partial tile at the right or bottom edge gets its own entry.
    MotionSource source{src, nullptr, ((src.width - 1) >> kMotionTileShift) + 1,
                        ((src.height - 1) >> kMotionTileShift) + 1};
    const size_t tileCount = size_t(source.tileColumns) * size_t(source.tileRows);
    std::unique_ptr<uint8_t[]> tiles(new (std::nothrow) uint8_t[tileCount]);
    // Both allocations come before the first write to dst, which is why a failure leaves it
    // untouched.
    if (!tiles) return E_OUTOFMEMORY;
    std::fill_n(tiles.get(), tileCount, 0);
    for (int32_t y = 0; y < src.height; ++y) {
        const BYTE* row = src.pixels + y * src.pitch;
        uint8_t* tileRow = tiles.get() + size_t(y >> kMotionTileShift) * source.tileColumns;
        for (int32_t x = 0; x < src.width; ++x)
            if (row[x * 4 + 3] != 0) tileRow[x >> kMotionTileShift] = 1;
    }
    source.tiles = tiles.get();
    const SampleMotionRowFn sample =
        level >= kLevelAvx2 ? SampleMotionRowAvx2 : SampleMotionRowPlain;
    for (int32_t y = 0; y < dst.height; ++y) {
        // The row functions only add, so old sums must go first; a row that no sample reaches then
        // comes out transparent black.
        std::fill_n(sumRows.get(), 4 * length, 0);
        sample(source, samples, count, y, sums);
        // Divides by the full count, so samples that miss a pixel still weigh in as transparent.
        FinishRow(sums, count, dst.width, dst.pixels + y * dst.pitch);
    }
    return S_OK;
}

}  // namespace velmora
