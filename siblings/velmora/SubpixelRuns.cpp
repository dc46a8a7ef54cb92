#include "siblings/velmora/SubpixelRuns.h"

#include <algorithm>
#include <cstring>

#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/CpuLevel.h"

namespace velmora {

void SampleRunsPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                     int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* out) {
    const bool wholeWeight = weightA + weightB == kFractionOne;
    for (int32_t i = 0; i < count; ++i, out += 4) {
        const int32_t k = first + i;
        if (k >= 1 && k < width) {
            const BYTE* a = rowA + (k - 1) * 4;
            const BYTE* b = rowB + (k - 1) * 4;
            if (wholeWeight && (a[3] & a[7] & b[3] & b[7]) == 255) {
                OpaqueSamplePixel(rowA, rowB, weightA, weightB, k, fraction, out);
                continue;
            }
            if ((a[3] | a[7] | b[3] | b[7]) == 0) {
                std::memset(out, 0, 4);
                continue;
            }
        }
        SamplePixel(rowA, rowB, weightA, weightB, k, width, fraction, out);
    }
}

SampleRowFn SampleRunsFor(int32_t level) {
    return level >= kLevelAvx2 ? SampleRunsAvx2 : SampleRunsPlain;
}

void SampleThenBlend(SampleRowFn sample, BlendRowFn blend, const BYTE* rowA, const BYTE* rowB,
                     int32_t weightA, int32_t weightB, int32_t first, int32_t count, int32_t width,
                     int32_t fraction, BYTE* dst, bool over) {
    BYTE samples[kChunkPixels * 4];
    for (int32_t i = 0; i < count; i += kChunkPixels) {
        const int32_t n = std::min(kChunkPixels, count - i);
        sample(rowA, rowB, weightA, weightB, first + i, n, width, fraction, samples);
        blend(dst + i * 4, samples, n, 255, over);
    }
}

void SampleBlendRunsPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                          int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* dst,
                          bool over) {
    SampleThenBlend(SampleRunsPlain, BlendRunsPlain, rowA, rowB, weightA, weightB, first, count,
                    width, fraction, dst, over);
}

SampleBlendRowFn SampleBlendRunsFor(int32_t level) {
    return level >= kLevelAvx2 ? SampleBlendRunsAvx2 : SampleBlendRunsPlain;
}

}  // namespace velmora
