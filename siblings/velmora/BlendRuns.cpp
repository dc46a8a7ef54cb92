/*
 * Splits a row into the longest runs of like source alpha, so that one test settles how a whole
 * run is skipped, copied or passed to BlendRowPlain, and selects this loop or the AVX2 one by
 * level.
 */
#include "siblings/velmora/BlendRuns.h"

#include <cstring>

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

int32_t Alpha(const BYTE* src, int32_t x) { return src[x * 4 + 3]; }

// The result of blending `count` opaque source pixels at opacity 255.
void CopyOpaqueRun(BYTE* dst, const BYTE* src, int32_t count, bool over) {
    if (over) {
        std::memcpy(dst, src, size_t(count) * 4);
        return;
    }
    // Three bytes per pixel, because a mix must leave the destination's alpha at offset 3 alone.
    for (int32_t x = 0; x < count; ++x, dst += 4, src += 4) std::memcpy(dst, src, 3);
}

}  // namespace

void BlendRunsPlain(BYTE* dst, const BYTE* src, int32_t count, int32_t opacity, bool over) {
    const bool copies = opacity == 255;
    int32_t x = 0;
    while (x < count) {
        const int32_t alpha = Alpha(src, x);
        int32_t end = x + 1;
        if (alpha == 0) {
            while (end < count && Alpha(src, end) == 0) ++end;
        } else if (copies && alpha == 255) {
            while (end < count && Alpha(src, end) == 255) ++end;
            CopyOpaqueRun(dst + x * 4, src + x * 4, end - x, over);
        } else {
            // Alphas 0, 90, 255, 255 give runs of 1, 1 and 2 pixels at opacity 255, but of 1 and 3
            // at opacity 200, where opaque pixels need the arithmetic too.
            for (; end < count; ++end) {
                const int32_t next = Alpha(src, end);
                if (next == 0 || (copies && next == 255)) break;
            }
            BlendRowPlain(dst + x * 4, src + x * 4, end - x, opacity, over);
        }
        x = end;
    }
}

BlendRowFn BlendRunsFor(int32_t level) {
    return level >= kLevelAvx2 ? BlendRunsAvx2 : BlendRunsPlain;
}

}  // namespace velmora
