// The passes of the separable resampler, run once per output row, in integers. Either axis
// may go first (see Resample.cpp); the first pass turns source pixels into a line of
// weighted values and the second turns lines into finished output pixels.
//
// Colours are weighted by alpha: each source pixel enters as its premultiplied colours
// c * a and its alpha as a * 255, so all four values share the scale 0..65025 and a colour
// keeps the weight of its coverage. Values are held less 32768, in 16 signed bits, so that
// the vector variants multiply them by the 16-bit weights in pairs (pmaddwd); every run's
// weights add up to exactly 2^bits, so the offset passes through a pass unchanged. Each pass
// rounds its sums back to that scale (halves up); a line holds values clamped to 0..65535
// (only a cubic's lobes reach beyond 0..65025), and FinishPixel divides the colours by the
// alpha with exact rounding. On an opaque picture this is plain averaging; a white picture
// stays white wherever it is not fully transparent.
//
// Weight tables hold each output's run padded to an even length with a zero weight, and
// every line one pixel beyond its width, so a pair of taps never reads outside either. The
// horizontal pass's table has kWeightTablePadding zero weights beyond its end, so that
// the vector variant can read a group of outputs' weights in one load.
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

constexpr int32_t kFullAlpha = 255 * 255;
constexpr int32_t kValueOffset = 32768;
constexpr size_t kWeightTablePadding = 16;

// The padded run length of `taps` taps.
constexpr int32_t PairedTaps(int32_t taps) { return (taps + 1) & ~1; }

// Vertical pass first: line[4 x + c] = the rounded sum over k < taps of weights[k] times the
// weighted value of channel c of pixel x of source row k (rows `pitch` bytes apart).
using BlendRowsFn = void (*)(const BYTE* src, ptrdiff_t pitch, const int16_t* weights, int32_t taps,
                             int32_t weightBits, int32_t width, bool ignoreAlpha, int16_t* line);
// Vertical pass second: output pixel x from the rounded sums over k < taps of weights[k]
// times pixel x of lines[k].
using BlendLinesFn = void (*)(const int16_t* const* lines, const int16_t* weights, int32_t taps,
                              int32_t weightBits, int32_t width, BYTE* out);
// Horizontal pass: output position d from the rounded sums over k < taps of
// weights[d * PairedTaps(taps) + k] times line pixel first[d] + k, written as a line value
// (the pass that goes first) or as a finished pixel (second).
using FilterToLineFn = void (*)(const int16_t* line, const int32_t* first, const int16_t* weights,
                                int32_t taps, int32_t weightBits, int32_t width, int16_t* out);
using FilterToPixelsFn = void (*)(const int16_t* line, const int32_t* first, const int16_t* weights,
                                  int32_t taps, int32_t weightBits, int32_t width, BYTE* out);
// The weighted values of `width` source pixels, for the horizontal pass that goes first.
using WeighRowFn = void (*)(const BYTE* src, int32_t width, bool ignoreAlpha, int16_t* line);
// One output row of an exact 2x reduction both ways: what the two general passes give with
// their weights of one half, each block's two rows averaged first, then its two columns.
using HalveRowFn = void (*)(const BYTE* src, ptrdiff_t pitch, int32_t width, bool ignoreAlpha,
                            BYTE* out);

struct ResampleRowKernels {
    BlendRowsFn blendRows;
    BlendLinesFn blendLines;
    FilterToLineFn filterToLine;
    FilterToPixelsFn filterToPixels;
    WeighRowFn weighRow;
    HalveRowFn halveRow;
};

void BlendRowsPlain(const BYTE* src, ptrdiff_t pitch, const int16_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, bool ignoreAlpha, int16_t* line);
void BlendLinesPlain(const int16_t* const* lines, const int16_t* weights, int32_t taps,
                     int32_t weightBits, int32_t width, BYTE* out);
void FilterToLinePlain(const int16_t* line, const int32_t* first, const int16_t* weights,
                       int32_t taps, int32_t weightBits, int32_t width, int16_t* out);
void FilterToPixelsPlain(const int16_t* line, const int32_t* first, const int16_t* weights,
                         int32_t taps, int32_t weightBits, int32_t width, BYTE* out);
void WeighRowPlain(const BYTE* src, int32_t width, bool ignoreAlpha, int16_t* line);
void HalveRowPlain(const BYTE* src, ptrdiff_t pitch, int32_t width, bool ignoreAlpha, BYTE* out);

void BlendRowsAvx2(const BYTE* src, ptrdiff_t pitch, const int16_t* weights, int32_t taps,
                   int32_t weightBits, int32_t width, bool ignoreAlpha, int16_t* line);
void BlendLinesAvx2(const int16_t* const* lines, const int16_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, BYTE* out);
void FilterToLineAvx2(const int16_t* line, const int32_t* first, const int16_t* weights,
                      int32_t taps, int32_t weightBits, int32_t width, int16_t* out);
void FilterToPixelsAvx2(const int16_t* line, const int32_t* first, const int16_t* weights,
                        int32_t taps, int32_t weightBits, int32_t width, BYTE* out);
void WeighRowAvx2(const BYTE* src, int32_t width, bool ignoreAlpha, int16_t* line);
void HalveRowAvx2(const BYTE* src, ptrdiff_t pitch, int32_t width, bool ignoreAlpha, BYTE* out);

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

// The four weighted values of one source pixel, less the offset.
inline void WeighPixel(const BYTE* pixel, bool ignoreAlpha, int32_t* values) {
    const int32_t alpha = ignoreAlpha ? 255 : pixel[3];
    for (int c = 0; c < 3; ++c) values[c] = pixel[c] * alpha - kValueOffset;
    values[3] = alpha * 255 - kValueOffset;
}

// The sums of one pass over k < taps of weights[k] times the four values `valuesOf(k, v)`
// gives, rounded back to the values' scale (still offset).
template <typename ValuesOf>
inline void PassSums(const int16_t* weights, int32_t taps, int32_t weightBits, ValuesOf valuesOf,
                     int32_t* sum) {
    for (int c = 0; c < 4; ++c) sum[c] = 0;
    for (int32_t k = 0; k < taps; ++k) {
        int32_t values[4];
        valuesOf(k, values);
        for (int c = 0; c < 4; ++c) sum[c] += weights[k] * values[c];
    }
    for (int c = 0; c < 4; ++c) sum[c] = RoundShift(sum[c], weightBits);
}

inline void ReadLinePixel(const int16_t* pixel, int32_t* values) {
    for (int c = 0; c < 4; ++c) values[c] = pixel[c];
}

inline void StoreLinePixel(const int32_t* sums, int16_t* out) {
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<int16_t>(std::clamp(sums[c], -kValueOffset, kValueOffset - 1));
}

inline void StoreFinishedPixel(const int32_t* sums, BYTE* out) {
    int32_t values[4];
    for (int c = 0; c < 4; ++c) values[c] = sums[c] + kValueOffset;
    FinishPixel(values, out);
}

// Pixel x of the vertical passes, for the variants' loops to finish their rows with.
inline void BlendRowsPixel(const BYTE* src, ptrdiff_t pitch, const int16_t* weights, int32_t taps,
                           int32_t weightBits, bool ignoreAlpha, int16_t* out) {
    int32_t sums[4];
    PassSums(
        weights, taps, weightBits,
        [=](int32_t k, int32_t* v) { WeighPixel(src + k * pitch, ignoreAlpha, v); }, sums);
    StoreLinePixel(sums, out);
}

inline void BlendLinesPixel(const int16_t* const* lines, const int16_t* weights, int32_t taps,
                            int32_t weightBits, int32_t x, BYTE* out) {
    int32_t sums[4];
    PassSums(
        weights, taps, weightBits,
        [=](int32_t k, int32_t* v) { ReadLinePixel(lines[k] + x * 4, v); }, sums);
    StoreFinishedPixel(sums, out);
}

// Output position d of the horizontal pass; Store is StoreLinePixel or StoreFinishedPixel.
template <typename Out, typename Store>
inline void FilterPixel(const int16_t* line, const int32_t* first, const int16_t* weights,
                        int32_t taps, int32_t weightBits, int32_t d, Store store, Out* out) {
    const int16_t* run = line + static_cast<ptrdiff_t>(first[d]) * 4;
    int32_t sums[4];
    PassSums(
        weights + static_cast<ptrdiff_t>(d) * PairedTaps(taps), taps, weightBits,
        [run](int32_t k, int32_t* v) { ReadLinePixel(run + k * 4, v); }, sums);
    store(sums, out + d * 4);
}

// One output pixel of a 2x reduction: the rows' values averaged (halves up), then the two
// columns' averages averaged, as the general passes do with weights of one half.
inline void HalvePixel(const BYTE* src, ptrdiff_t pitch, bool ignoreAlpha, BYTE* out) {
    int32_t columns[2][4];
    for (int32_t x = 0; x < 2; ++x) {
        int32_t top[4], bottom[4];
        WeighPixel(src + x * 4, ignoreAlpha, top);
        WeighPixel(src + pitch + x * 4, ignoreAlpha, bottom);
        for (int c = 0; c < 4; ++c) columns[x][c] = (top[c] + bottom[c] + 1) >> 1;
    }
    int32_t sums[4];
    for (int c = 0; c < 4; ++c) sums[c] = (columns[0][c] + columns[1][c] + 1) >> 1;
    StoreFinishedPixel(sums, out);
}

}  // namespace velmora
