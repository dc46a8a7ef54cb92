#include "siblings/velmora/ResampleRows.h"

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

void BlendRowsPlain(const BYTE* src, ptrdiff_t pitch, const int32_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line) {
    for (int32_t x = 0; x < width; ++x)
        BlendPixel(src + x * 4, pitch, weights, taps, weightBits, ignoreAlpha, line + x * 4);
}

void FilterLinePlain(const int32_t* line, const int32_t* first, const int32_t* weights,
                     int32_t taps, int32_t weightBits, int32_t width, BYTE* out) {
    for (int32_t d = 0; d < width; ++d)
        FilterPixel(line, first[d], weights + static_cast<ptrdiff_t>(d) * taps, taps, weightBits,
                    out + d * 4);
}

void BoxRowPlain(const BYTE* src, ptrdiff_t pitch, int32_t factor, int32_t width, bool ignoreAlpha,
                 BYTE* out) {
    for (int32_t d = 0; d < width; ++d)
        BoxPixel(src + d * factor * 4, pitch, factor, ignoreAlpha, out + d * 4);
}

void FilterRowPlain(const BYTE* src, const int32_t* first, const int32_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, bool ignoreAlpha, int32_t* line) {
    for (int32_t d = 0; d < width; ++d) {
        const BYTE* run = src + static_cast<ptrdiff_t>(first[d]) * 4;
        LineFromSource(weights + static_cast<ptrdiff_t>(d) * taps, taps, weightBits, ignoreAlpha,
                       [run](int32_t k) { return run + k * 4; }, line + d * 4);
    }
}

void BlendLinesPlain(const int32_t* const* lines, const int32_t* weights, int32_t taps,
                     int32_t weightBits, int32_t width, BYTE* out) {
    for (int32_t x = 0; x < width; ++x)
        FinishFromLines(weights, taps, weightBits, [lines, x](int32_t k) { return lines[k] + x * 4; },
                        out + x * 4);
}

ResampleRowKernels RowKernelsFor(int32_t level) {
    if (level >= kLevelAvx2) return {BlendRowsAvx2, FilterLineAvx2, BoxRowAvx2, FilterRowAvx2, BlendLinesAvx2};
    return {BlendRowsPlain, FilterLinePlain, BoxRowPlain, FilterRowPlain, BlendLinesPlain};
}

}  // namespace velmora
