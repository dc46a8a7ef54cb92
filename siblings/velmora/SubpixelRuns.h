// The sub-pixel samplers that most pictures run: a row of samples is cut into runs by the
// alpha of the four source pixels each sample reads, and only the runs that need it take
// the general alpha-weighted sample of Subpixel.h. Each shortcut gives its bytes.
//
// Transparent: when the four pixels have alpha 0, every sum of the general sample is 0, so
// the sample is four zero bytes (which every blend then leaves out).
//
// Opaque: when the four pixels lie in the source with alpha 255 and the two rows carry the
// whole weight (weightA + weightB = kFractionOne, so the four weights sum to 2^14), the
// general sample's alpha sum is 255 * 2^14 and its colour sums are 255 * S, where S is
// the plain bilinear sum of weight * colour, at most 255 * 2^14. Its colour is then
// trunc(fl(fl(255 S) / (255 * 2^14)) + 0.5f), and that equals (S + 2^13) >> 14:
// - when S / 2^14 + 1/2 is a whole number, 255 S = 255 (2k + 1) 2^13 needs 17 bits, so
//   every float step is exact and both give that number;
// - otherwise S / 2^14 + 1/2 lies at least 2^-14 from a whole number, while the three
//   float roundings of a value below 256 move it by at most 2 * 2^-24 * 255 + 2^-17, less
//   than 2^-14, so the truncation is the same.
// Alpha comes out as (255 * 2^14 + 2^13) >> 14 = 255 by the same expression. So an opaque
// neighbourhood is a plain bilinear mix of its four pixels with no alpha weighting and no
// division (tests check the equality for every S).
//
// Solid: when every weighted pixel of alpha above 0 has the colour c (a shadow or a border
// of one colour), the general sample's colour, for an alpha sum A > 0, is
// trunc(fl(fl(c A) / A) + 0.5f) with A < 2^22 exact: the two roundings move c by at most
// 255 * 2^-23 < 2^-15, so the sum stays between c and c + 1 and the colour is c. Its alpha
// is the integer (A + 2^13) >> 14 as always, which with the whole weight on the rows is the
// opaque mix's alpha (the AVX2 groups take it so). With no such pixel the sample is zeros.
//
// Opaque edge: a sample at the source's left or right edge weighs one column, by w > 0;
// when its pixels there are opaque and the rows carry the whole weight, its colour sums are
// 255 w V, V = wA cA + wB cB, over an alpha sum 255 w 2^7, so the colour is V / 2^7 rounded
// by floats: (V + 64) >> 7 as in the opaque case (where V / 2^7 + 1/2 is whole,
// 255 w (2m - 1) needs at most 24 bits and every step is exact; elsewhere it lies 2^-7 from
// a whole number, beyond the roundings). Its alpha is the integer (255 w 2^7 + 2^13) >> 14.
#pragma once

#include <cstdint>

#include "siblings/velmora/Subpixel.h"

namespace velmora {

// Output sample k of an opaque neighbourhood whose rows carry the whole weight, its four
// pixels (columns k - 1 and k) inside the source.
inline void OpaqueSamplePixel(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                              int32_t k, int32_t fraction, BYTE* out) {
    const BYTE* a = rowA + (k - 1) * 4;
    const BYTE* b = rowB + (k - 1) * 4;
    const int32_t rest = kFractionOne - fraction;
    for (int c = 0; c < 4; ++c) {
        const int32_t left = weightA * a[c] + weightB * b[c];
        const int32_t right = weightA * a[c + 4] + weightB * b[c + 4];
        out[c] = BYTE((fraction * left + rest * right + (1 << (kWeightBits - 1))) >> kWeightBits);
    }
}

// The same bytes as SampleRowPlain, by runs.
void SampleRunsPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                     int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* out);
void SampleRunsAvx2(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                    int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* out);
SampleRowFn SampleRunsFor(int32_t level);

// Samples first .. first + count - 1 of a row blended onto as many `dst` pixels at opacity
// 255 without tint. Each opaque sample is then the blend's result (BlendRuns.h), so opaque
// runs go straight to `dst` and transparent runs leave it alone; the same bytes as
// SampleRowPlain followed by BlendRowPlain.
using SampleBlendRowFn = void (*)(const BYTE* rowA, const BYTE* rowB, int32_t weightA,
                                  int32_t weightB, int32_t first, int32_t count, int32_t width,
                                  int32_t fraction, BYTE* dst, bool over);
void SampleBlendRunsPlain(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                          int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* dst,
                          bool over);
void SampleBlendRunsAvx2(const BYTE* rowA, const BYTE* rowB, int32_t weightA, int32_t weightB,
                         int32_t first, int32_t count, int32_t width, int32_t fraction, BYTE* dst,
                         bool over);
SampleBlendRowFn SampleBlendRunsFor(int32_t level);

// The same through a row of samples on the stack, a chunk at a time.
void SampleThenBlend(SampleRowFn sample, BlendRowFn blend, const BYTE* rowA, const BYTE* rowB,
                     int32_t weightA, int32_t weightB, int32_t first, int32_t count, int32_t width,
                     int32_t fraction, BYTE* dst, bool over);

}  // namespace velmora
