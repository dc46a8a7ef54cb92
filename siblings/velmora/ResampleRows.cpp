#include "siblings/velmora/ResampleRows.h"

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

void BlendRowsPlain(const BYTE* src, ptrdiff_t pitch, const float* weights, int32_t taps,
                    int32_t count, float* out) {
    // Tap by tap over the whole row keeps the inner loop contiguous, so the compiler
    // vectorises it; each element still sums its taps in the order BlendElement does.
    for (int32_t i = 0; i < count; ++i) out[i] = weights[0] * src[i];
    for (int32_t k = 1; k < taps; ++k) {
        const BYTE* row = src + k * pitch;
        const float weight = weights[k];
        for (int32_t i = 0; i < count; ++i) out[i] += weight * row[i];
    }
}

void FilterLinePlain(const float* line, const int32_t* first, const float* weights, int32_t taps,
                     int32_t width, bool forceOpaque, BYTE* out) {
    for (int32_t d = 0; d < width; ++d)
        FilterPixel(line, first[d], weights + static_cast<ptrdiff_t>(d) * taps, taps, forceOpaque,
                    out + d * 4);
}

ResampleRowKernels RowKernelsFor(int32_t level) {
    if (level >= kLevelAvx2) return {BlendRowsAvx2, FilterLineAvx2};
    return {BlendRowsPlain, FilterLinePlain};
}

}  // namespace velmora
