/*
 * Runs each resampler pass pixel by pixel through the header's inline helpers, and chooses between
 * these loops and the AVX2 set. The AVX2 passes finish leftover pixels with the same helpers or
 * loops, so rounding changed here must change in the vector code too.
 */
#include "siblings/velmora/ResampleRows.h"

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

void BlendRowsPlain(const BYTE* src, ptrdiff_t pitch, const int16_t* weights, int32_t taps,
                    int32_t weightBits, int32_t width, bool ignoreAlpha, int16_t* line) {
    for (int32_t x = 0; x < width; ++x)
        BlendRowsPixel(src + x * 4, pitch, weights, taps, weightBits, ignoreAlpha, line + x * 4);
}

void BlendLinesPlain(const int16_t* const* lines, const int16_t* weights, int32_t taps,
                     int32_t weightBits, int32_t width, BYTE* out) {
    // Reads exactly `taps` lines; BlendLinesAvx2 also reads the padding line when `taps` is odd.
    for (int32_t x = 0; x < width; ++x)
        BlendLinesPixel(lines, weights, taps, weightBits, x, out + x * 4);
}

void FilterToLinePlain(const int16_t* line, const int32_t* first, const int16_t* weights,
                       int32_t taps, int32_t weightBits, int32_t width, int16_t* out) {
    // Runs are spaced by the padded length: with 3 taps, position 2 starts at weights[8].
    for (int32_t d = 0; d < width; ++d)
        FilterPixel(line, first, weights, taps, weightBits, d, StoreLinePixel, out);
}

void FilterToPixelsPlain(const int16_t* line, const int32_t* first, const int16_t* weights,
                         int32_t taps, int32_t weightBits, int32_t width, BYTE* out) {
    for (int32_t d = 0; d < width; ++d)
        FilterPixel(line, first, weights, taps, weightBits, d, StoreFinishedPixel, out);
}

void WeighRowPlain(const BYTE* src, int32_t width, bool ignoreAlpha, int16_t* line) {
    for (int32_t x = 0; x < width; ++x) {
        int32_t values[4];
        WeighPixel(src + x * 4, ignoreAlpha, values);
        // The clamp never bites here: the largest value is 65025 - 32768 = 32257.
        StoreLinePixel(values, line + x * 4);
    }
}

void HalveRowPlain(const BYTE* src, ptrdiff_t pitch, int32_t width, bool ignoreAlpha, BYTE* out) {
    // `width` counts outputs, so 2 * width source pixels are read from each of two rows.
    for (int32_t d = 0; d < width; ++d) HalvePixel(src + d * 8, pitch, ignoreAlpha, out + d * 4);
}

ResampleRowKernels RowKernelsFor(int32_t level) {
    // Initialised by position, so the order must follow ResampleRowKernels' fields.
    if (level >= kLevelAvx2)
        return {BlendRowsAvx2,      BlendLinesAvx2, FilterToLineAvx2,
                FilterToPixelsAvx2, WeighRowAvx2,   HalveRowAvx2};
    return {BlendRowsPlain,      BlendLinesPlain, FilterToLinePlain,
            FilterToPixelsPlain, WeighRowPlain,   HalveRowPlain};
}

}  // namespace velmora
