// The two passes of the separable resampler, run once per output row. The vertical pass
// blends the source rows of the output row's run into one line of floats (all four channels
// of every source pixel, alike: pixels are not premultiplied); the horizontal pass filters
// that line into the output pixels. Floats keep fractional coverage exact enough that a
// uniform area stays uniform and exact averages come out exact.
//
// Both variants add the terms of every sum in the same order and round the same way
// (clamp to 0..255, add one half, truncate), so they give identical bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

namespace velmora {

// out[i] = sum over k < taps of weights[k] * src[k * pitch + i], for i < count.
using BlendRowsFn = void (*)(const BYTE* src, ptrdiff_t pitch, const float* weights, int32_t taps,
                             int32_t count, float* out);
// Output pixel d of `width` = sum over k < taps of weights[d * taps + k] times line pixel
// first[d] + k, rounded to bytes; forceOpaque writes alpha 255 instead.
using FilterLineFn = void (*)(const float* line, const int32_t* first, const float* weights,
                              int32_t taps, int32_t width, bool forceOpaque, BYTE* out);

struct ResampleRowKernels {
    BlendRowsFn blendRows;
    FilterLineFn filterLine;
};

void BlendRowsPlain(const BYTE* src, ptrdiff_t pitch, const float* weights, int32_t taps,
                    int32_t count, float* out);
void FilterLinePlain(const float* line, const int32_t* first, const float* weights, int32_t taps,
                     int32_t width, bool forceOpaque, BYTE* out);
void BlendRowsAvx2(const BYTE* src, ptrdiff_t pitch, const float* weights, int32_t taps,
                   int32_t count, float* out);
void FilterLineAvx2(const float* line, const int32_t* first, const float* weights, int32_t taps,
                    int32_t width, bool forceOpaque, BYTE* out);

// The kernels of the highest variant `level` allows.
ResampleRowKernels RowKernelsFor(int32_t level);

// One output channel value: held to 0..255, then rounded half up.
inline BYTE RoundToByte(float value) {
    value = std::min(std::max(value, 0.f), 255.f);
    return static_cast<BYTE>(static_cast<int32_t>(value + 0.5f));
}

// One output pixel of the horizontal pass; the variants' loops finish their rows with it.
inline void FilterPixel(const float* line, int32_t first, const float* weights, int32_t taps,
                        bool forceOpaque, BYTE* out) {
    const float* run = line + static_cast<ptrdiff_t>(first) * 4;
    float sum[4] = {0.f, 0.f, 0.f, 0.f};
    for (int32_t k = 0; k < taps; ++k)
        for (int c = 0; c < 4; ++c) sum[c] += weights[k] * run[k * 4 + c];
    for (int c = 0; c < 4; ++c) out[c] = RoundToByte(sum[c]);
    if (forceOpaque) out[3] = 255;
}

// One element of the vertical pass, for the same purpose.
inline float BlendElement(const BYTE* src, ptrdiff_t pitch, const float* weights, int32_t taps) {
    float sum = weights[0] * src[0];
    for (int32_t k = 1; k < taps; ++k) sum += weights[k] * src[k * pitch];
    return sum;
}

}  // namespace velmora
