/*
 * Works out a row of sub-pixel samples, sending each one down the first shortcut that fits the
 * source pixels around it. Interior samples are tested for opaque and then for clear; the rest try
 * the opaque edge mix, then the single-colour mix, and end in SamplePixel. The blending entry
 * points fill a small stack buffer with samples and blend from it, chunk by chunk. The level
 * selectors hand out these plain functions or their AVX2 twins, which have to give the same bytes.
 */
#include "siblings/velmora/SubpixelRuns.h"

#include <algorithm>
#include <cstring>

#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// The sample k when the pixels of alpha above 0 that it weighs share one colour
// (SubpixelRuns.h): that colour, or zeros when there are none, with the general alpha.
// False when two of them differ.
bool SolidSamplePixel(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                      int32_t k, int32_t width, int32_t fraction, BYTE* out) {
    int32_t alpha = 0;
    const BYTE* colour = nullptr;
    bool solid = true;
    // The column test comes before the pointer is formed, so a tap at column -1 or at width reads
    // nothing and adds no alpha. Clear pixels are skipped as well, so their colour can't make the
    // sample count as mixed.
    const auto tap = [&](const BYTE* row, int32_t column, int32_t weight) {
        if (weight == 0 || column < 0 || column >= width) return;
        const BYTE* p = row + column * 4;
        if (p[3] == 0) return;
        alpha += weight * p[3];
        if (!colour) colour = p;
        solid = solid && std::memcmp(colour, p, 3) == 0;
    };
    tap(rowA, k - 1, weightA * fraction);
    tap(rowA, k, weightA * (kFractionOne - fraction));
    tap(rowB, k - 1, weightB * fraction);
    tap(rowB, k, weightB * (kFractionOne - fraction));
    if (!solid) return false;
    for (int c = 0; c < 3; ++c) out[c] = colour ? colour[c] : 0;
    // Adding half a unit rounds to nearest. One pixel of alpha 255 among four weights of 4096 sums
    // to 1044480, and (1044480 + 8192) >> 14 gives 64.
    out[3] = BYTE((alpha + (1 << (kWeightBits - 1))) >> kWeightBits);
    return true;
}

// The sample k at the source's left (k = 0) or right (k = width) edge, which weighs one
// column, when the rows carry the whole weight and its two pixels there are opaque
// (SubpixelRuns.h). False otherwise.
bool OpaqueEdgeSamplePixel(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                           int32_t k, int32_t width, int32_t fraction, BYTE* out) {
    const int32_t columnWeight = k == 0 ? kFractionOne - fraction : fraction;
    // A refused sample goes on to SolidSamplePixel. With a column weight of 0 that finds no tap to
    // weigh and writes zeros.
    if ((k != 0 && k != width) || columnWeight == 0 || weightA + weightB != kFractionOne)
        return false;
    const int32_t column = k == 0 ? 0 : width - 1;
    const BYTE* a = rowA + column * 4;
    const BYTE* b = rowB + column * 4;
    if ((a[3] & b[3]) != 255) return false;
    for (int c = 0; c < 3; ++c)
        out[c] =
            BYTE((weightA * a[c] + weightB * b[c] + (1 << (kFractionBits - 1))) >> kFractionBits);
    // At k = 0 with fraction 32 the column weighs 96, so alpha is (96 * 128 * 255 + 8192) >> 14 =
    // 191.
    out[3] = BYTE((columnWeight * kFractionOne * 255 + (1 << (kWeightBits - 1))) >> kWeightBits);
    return true;
}

}  // namespace

void SampleRunsPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                     int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* out) {
    const bool wholeWeight = weightA + weightB == kFractionOne;
    for (int32_t i = 0; i < count; ++i, out += 4) {
        const int32_t k = first + i;
        // In this range columns k - 1 and k both exist, so a[7] and b[7] lie inside the rows. Both
        // rows are read even when one weighs 0, so both pointers must be valid.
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
        if (!OpaqueEdgeSamplePixel(rowA, rowB, weightA, weightB, k, width, fraction, out) &&
            !SolidSamplePixel(rowA, rowB, weightA, weightB, k, width, fraction, out))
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
        // The rows stay unshifted because first + i is a column index from their start, while dst
        // moves on by the pixels already blended.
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
