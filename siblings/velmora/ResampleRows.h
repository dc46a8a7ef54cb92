// The passes of the separable resampler, run once per output row, in integers. Either axis
// may go first (see Resample.cpp); the first pass turns source bytes into a line of
// weighted values and the second turns lines into finished output bytes.
//
// Colours are weighted by alpha: each source pixel enters as its premultiplied colours
// c * a and its alpha as a * 255, so all four values share the scale 0..65025 and a colour
// keeps the weight of its coverage. The vertical pass blends the source rows of an output
// row into one line of such values (keeping two fraction bits); the horizontal pass filters
// that line into the output pixels and rounds back to the 0..65025 scale, and FinishPixel
// divides the colours by the alpha with exact rounding. On an opaque picture this is plain
// averaging; a white picture stays white wherever it is not fully transparent.
//
// ignoreAlpha reads every source alpha as 255 (a picture whose alpha means nothing); the
// output alpha is then 255 as well.
//
// Both variants compute exactly the same integers, so they give identical bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

// The line keeps two bits below the 0..65025 scale, so that the exact 2x and 4x box
// sums pass through it without rounding.
constexpr int32_t kLineFractionBits = 2;
constexpr int32_t kFullAlpha = 255 * 255;

// line[4 x + c] = sum over k < taps of weights[k] times the weighted value of channel c of
// pixel x of source row k (rows `pitch` bytes apart), shifted right by weightBits - 2 with
// rounding, for x < width.
using BlendRowsFn = void (*)(const BYTE* src, ptrdiff_t pitch, const int32_t* weights, int32_t taps,
                             int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line);
// Output pixel d of `width` = sum over k < taps of weights[d * taps + k] times line pixel
// first[d] + k, shifted right by weightBits + 2 with rounding, then finished.
using FilterLineFn = void (*)(const int32_t* line, const int32_t* first, const int32_t* weights,
                              int32_t taps, int32_t weightBits, int32_t width, BYTE* out);
// The same two passes the other way round. FilterRow: line value d = sum over k < taps of
// weights[d * taps + k] times the weighted value of source pixel first[d] + k, shifted right
// by weightBits - 2 with rounding. BlendLines: output pixel x = sum over k < taps of
// weights[k] times pixel x of lines[k], shifted right by weightBits + 2, then finished.
using FilterRowFn = void (*)(const BYTE* src, const int32_t* first, const int32_t* weights,
                             int32_t taps, int32_t weightBits, int32_t width, bool ignoreAlpha,
                             int32_t* line);
using BlendLinesFn = void (*)(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                              int32_t weightBits, int32_t width, BYTE* out);
// One output row of an exact `factor` x `factor` box reduction (factor 2 or 4): output pixel
// d averages the block of source pixels at columns factor d .. and rows 0 .. factor - 1.
using BoxRowFn = void (*)(const BYTE* src, ptrdiff_t pitch, int32_t factor, int32_t width,
                          bool ignoreAlpha, BYTE* out);

struct ResampleRowKernels {
    BlendRowsFn blendRows;
    FilterLineFn filterLine;
    BoxRowFn boxRow;
    FilterRowFn filterRow;
    BlendLinesFn blendLines;
};

void BlendRowsPlain(const BYTE* src, ptrdiff_t pitch, const int32_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line);
void FilterLinePlain(const int32_t* line, const int32_t* first, const int32_t* weights,
                     int32_t taps, int32_t weightBits, int32_t width, BYTE* out);
void BoxRowPlain(const BYTE* src, ptrdiff_t pitch, int32_t factor, int32_t width, bool ignoreAlpha,
                 BYTE* out);
void FilterRowPlain(const BYTE* src, const int32_t* first, const int32_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line);
void BlendLinesPlain(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                     int32_t weightBits, int32_t width, BYTE* out);
void BlendRowsAvx2(const BYTE* src, ptrdiff_t pitch, const int32_t* weights, int32_t taps,
                   int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line);
void FilterLineAvx2(const int32_t* line, const int32_t* first, const int32_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, BYTE* out);
void BoxRowAvx2(const BYTE* src, ptrdiff_t pitch, int32_t factor, int32_t width, bool ignoreAlpha,
                BYTE* out);

void FilterRowAvx2(const BYTE* src, const int32_t* first, const int32_t* weights, int32_t taps,
                   int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line);
void BlendLinesAvx2(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, BYTE* out);

// The kernels of the highest variant `level` allows.
ResampleRowKernels RowKernelsFor(int32_t level);

// Rounds to nearest (halves up) while dropping `bits` low bits; exact for negative sums too.
inline int32_t RoundShift(int32_t value, int32_t bits) {
    return (value + (int32_t{1} << (bits - 1))) >> bits;
}

// One output pixel from its three premultiplied colours and its alpha on the 0..65025
// scale. The alpha is held to that scale and each colour to 0..alpha (a cubic's lobes can
// leave either), so colour / alpha * 255 rounds into 0..255. A pixel whose alpha rounds to
// 0 is transparent black.
inline void FinishPixel(const int32_t* values, BYTE* out) {
    const int32_t alpha = std::clamp(values[3], 0, kFullAlpha);
    const int32_t alphaByte = (alpha + 127) / 255;
    for (int c = 0; c < 3; ++c) {
        const int32_t colour = std::clamp(values[c], 0, alpha);
        out[c] = alphaByte == 0 ? 0 : static_cast<BYTE>((510 * colour + alpha) / (2 * alpha));
    }
    out[3] = static_cast<BYTE>(alphaByte);
}

// The four weighted values of one source pixel.
inline void WeighPixel(const BYTE* pixel, bool ignoreAlpha, int32_t* values) {
    const int32_t alpha = ignoreAlpha ? 255 : pixel[3];
    for (int c = 0; c < 3; ++c) values[c] = pixel[c] * alpha;
    values[3] = alpha * 255;
}

// The four sums over k < taps of weights[k] times the values `valuesOf(k, values)` gives.
template <typename ValuesOf>
inline void WeightedSums(const int32_t* weights, int32_t taps, ValuesOf valuesOf, int32_t* sum) {
    for (int c = 0; c < 4; ++c) sum[c] = 0;
    for (int32_t k = 0; k < taps; ++k) {
        int32_t values[4];
        valuesOf(k, values);
        for (int c = 0; c < 4; ++c) sum[c] += weights[k] * values[c];
    }
}

inline void CopyValues(const int32_t* from, int32_t* values) {
    for (int c = 0; c < 4; ++c) values[c] = from[c];
}

// One output pixel of the second pass from lines (`line(k)` gives the pixel of tap k); the
// variants' loops finish their rows with these.
template <typename LinePixel>
inline void FinishFromLines(const int32_t* weights, int32_t taps, int32_t weightBits,
                            LinePixel line, BYTE* out) {
    int32_t sum[4];
    WeightedSums(weights, taps, [&line](int32_t k, int32_t* v) { CopyValues(line(k), v); }, sum);
    for (int32_t& value : sum) value = RoundShift(value, weightBits + kLineFractionBits);
    FinishPixel(sum, out);
}

// One line pixel of the first pass from source pixels (`pixel(k)` gives tap k).
template <typename SourcePixel>
inline void LineFromSource(const int32_t* weights, int32_t taps, int32_t weightBits,
                           bool ignoreAlpha, SourcePixel pixel, int32_t* out) {
    WeightedSums(
        weights, taps,
        [&pixel, ignoreAlpha](int32_t k, int32_t* v) { WeighPixel(pixel(k), ignoreAlpha, v); },
        out);
    for (int c = 0; c < 4; ++c) out[c] = RoundShift(out[c], weightBits - kLineFractionBits);
}

// One output pixel of the horizontal pass that runs second.
inline void FilterPixel(const int32_t* line, int32_t first, const int32_t* weights, int32_t taps,
                        int32_t weightBits, BYTE* out) {
    const int32_t* run = line + static_cast<ptrdiff_t>(first) * 4;
    FinishFromLines(weights, taps, weightBits, [run](int32_t k) { return run + k * 4; }, out);
}

// One line pixel of the vertical pass that runs first.
inline void BlendPixel(const BYTE* src, ptrdiff_t pitch, const int32_t* weights, int32_t taps,
                       int32_t weightBits, bool ignoreAlpha, int32_t* out) {
    LineFromSource(weights, taps, weightBits, ignoreAlpha,
                   [src, pitch](int32_t k) { return src + k * pitch; }, out);
}

// One output pixel of a box reduction. The block's sum divided by its size, rounded, is
// what the general passes give for the same block: their weights are then exact powers of
// two and the line drops no bits.
inline void BoxPixel(const BYTE* src, ptrdiff_t pitch, int32_t factor, bool ignoreAlpha,
                     BYTE* out) {
    int32_t sum[4] = {0, 0, 0, 0};
    for (int32_t y = 0; y < factor; ++y)
        for (int32_t x = 0; x < factor; ++x) {
            int32_t values[4];
            WeighPixel(src + y * pitch + x * 4, ignoreAlpha, values);
            for (int c = 0; c < 4; ++c) sum[c] += values[c];
        }
    const int32_t blockBits = factor == 2 ? 2 : 4;
    for (int32_t& value : sum) value = RoundShift(value, blockBits);
    FinishPixel(sum, out);
}

}  // namespace velmora
