// AVX2 variant of the sampling runs: eight samples at a time, a group opaque or transparent
// only when all 4 x 8 pixels it reads are; others gather into runs for the general AVX2
// sampler, and the samples next to the source's left and right edges take the plain runs.
// The opaque mix is the plain one's integer sum in 16- and 32-bit lanes, so both give
// identical bytes.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <algorithm>

#include "siblings/velmora/SubpixelRuns.h"

namespace velmora {

namespace {

// The source pixels of eight samples k .. k + 7: columns k - 1 (left) and k (right) on.
struct Taps {
    __m256i leftA, rightA, leftB, rightB;
};

__attribute__((target("avx2"))) __m256i Load(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) Taps LoadTaps(const BYTE* rowA, const BYTE* rowB, int32_t k) {
    return {Load(rowA + (k - 1) * 4), Load(rowA + k * 4), Load(rowB + (k - 1) * 4),
            Load(rowB + k * 4)};
}

enum class Group { Clear, Opaque, Blended };

// Opaque is asked first: it is the common group of a picture, and needs no second test.
__attribute__((target("avx2"))) Group GroupOf(const Taps& t, bool wholeWeight) {
    const __m256i alphaBits = _mm256_set1_epi32(int32_t(0xFF000000u));
    if (wholeWeight) {
        const __m256i all = _mm256_and_si256(_mm256_and_si256(t.leftA, t.rightA),
                                             _mm256_and_si256(t.leftB, t.rightB));
        const __m256i alpha = _mm256_and_si256(all, alphaBits);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == -1) return Group::Opaque;
    }
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(t.leftA, t.rightA), _mm256_or_si256(t.leftB, t.rightB));
    return _mm256_testz_si256(any, alphaBits) ? Group::Clear : Group::Blended;
}

// Two bytes per 16-bit lane, for _mm256_maddubs_epi16 (low byte first).
__attribute__((target("avx2"))) __m256i BytePair(int32_t low, int32_t high) {
    return _mm256_set1_epi16(int16_t(low | high << 8));
}

// One row of whole weight: (fraction * left + rest * right + 64) >> 7 per byte, the sum
// of OpaqueSamplePixel divided by the row's weight 2^7. Both weights are 1..127 here.
__attribute__((target("avx2"))) __m256i MixOneRow(__m256i left, __m256i right, __m256i weights) {
    const __m256i half = _mm256_set1_epi16(1 << (kFractionBits - 1));
    const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(left, right), weights);
    const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(left, right), weights);
    return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, half), kFractionBits),
                               _mm256_srli_epi16(_mm256_add_epi16(high, half), kFractionBits));
}

// Columns (16-bit, each at most 2^7 * 255) mixed by the 16-bit weights (fraction, rest)
// into 32-bit sums, rounded to bytes in 32-bit lanes.
__attribute__((target("avx2"))) __m256i MixColumns(__m256i left, __m256i right, __m256i weights) {
    const __m256i half = _mm256_set1_epi32(1 << (kWeightBits - 1));
    const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(left, right), weights);
    const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(left, right), weights);
    return _mm256_packs_epi32(_mm256_srli_epi32(_mm256_add_epi32(low, half), kWeightBits),
                              _mm256_srli_epi32(_mm256_add_epi32(high, half), kWeightBits));
}

// Two rows of weights 1..127 each: rows first into 16-bit columns, then the columns.
__attribute__((target("avx2"))) __m256i MixTwoRows(const Taps& t, __m256i rowWeights,
                                                   __m256i columnWeights) {
    const __m256i leftLow =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(t.leftA, t.leftB), rowWeights);
    const __m256i leftHigh =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(t.leftA, t.leftB), rowWeights);
    const __m256i rightLow =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(t.rightA, t.rightB), rowWeights);
    const __m256i rightHigh =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(t.rightA, t.rightB), rowWeights);
    return _mm256_packus_epi16(MixColumns(leftLow, rightLow, columnWeights),
                               MixColumns(leftHigh, rightHigh, columnWeights));
}

// One row's sampling: its arguments and the weights in the forms the mixes take.
struct RowSampling {
    const BYTE* rowA;
    const BYTE* rowB;
    int32_t weightA, weightB, first, count, width, fraction;
    BYTE* out;
    bool wholeWeight;
    bool oneRow;      // the whole weight on one row, which alone makes the sample
    const BYTE* row;  // that row
    __m256i rowWeights, columnBytes, columnWords;
};

// Whether samples at .. at + 7 are a group whose source pixels, columns k - 1 .. k + 7 for
// k = first + at, lie inside the rows (k >= 1 holds after the leading samples).
bool Fits(const RowSampling& r, int32_t at) {
    return at + 8 <= r.count && r.first + at + 8 <= r.width;
}

// Samples from i on in groups of eight while they fit; returns the index after them.
// `r` is taken by value: the stores to r.out could otherwise alias it, and every group
// would read its weights from memory again.
__attribute__((target("avx2"))) int32_t SampleGroups(const RowSampling r, int32_t i) {
    while (Fits(r, i)) {
        const int32_t k = r.first + i;
        const Taps taps = LoadTaps(r.rowA, r.rowB, k);
        const Group kind = GroupOf(taps, r.wholeWeight);
        auto* o = reinterpret_cast<__m256i*>(r.out + i * 4);
        if (kind == Group::Opaque) {
            __m256i mixed;
            if (!r.oneRow)
                mixed = MixTwoRows(taps, r.rowWeights, r.columnWords);
            else if (r.fraction == 0)  // (2^7 * right + 64) >> 7 is right itself
                mixed = Load(r.row + k * 4);
            else
                mixed = MixOneRow(Load(r.row + (k - 1) * 4), Load(r.row + k * 4), r.columnBytes);
            _mm256_storeu_si256(o, mixed);
            i += 8;
        } else if (kind == Group::Clear) {
            _mm256_storeu_si256(o, _mm256_setzero_si256());
            i += 8;
        } else {
            // A run of such groups goes to the general sampler in one call.
            int32_t end = i + 8;
            while (Fits(r, end) && GroupOf(LoadTaps(r.rowA, r.rowB, r.first + end),
                                           r.wholeWeight) == Group::Blended)
                end += 8;
            SampleRowAvx2(r.rowA, r.rowB, r.weightA, r.weightB, k, end - i, r.width, r.fraction,
                          r.out + i * 4);
            i = end;
        }
    }
    return i;
}

}  // namespace

__attribute__((target("avx2"))) void SampleRunsAvx2(const BYTE* rowA, const BYTE* rowB,
                                                    int32_t weightA, int32_t weightB, int32_t first,
                                                    int32_t count, int32_t width, int32_t fraction,
                                                    BYTE* out) {
    const int32_t rest = kFractionOne - fraction;
    const RowSampling r{rowA,
                        rowB,
                        weightA,
                        weightB,
                        first,
                        count,
                        width,
                        fraction,
                        out,
                        weightA + weightB == kFractionOne,
                        weightA == 0 || weightB == 0,
                        weightA == 0 ? rowB : rowA,
                        BytePair(weightA, weightB),
                        BytePair(fraction, rest),
                        _mm256_set1_epi32(fraction | rest << 16)};
    const int32_t lead = std::clamp(1 - first, 0, count);
    SampleRunsPlain(rowA, rowB, weightA, weightB, first, lead, width, fraction, out);
    int32_t i = SampleGroups(r, lead);
    // A last part group inside the rows is redone as the eight samples that end the count,
    // writing the earlier ones again with the same bytes.
    if (i < count && count - 8 >= lead && Fits(r, count - 8)) i = SampleGroups(r, count - 8);
    SampleRunsPlain(rowA, rowB, weightA, weightB, first + i, count - i, width, fraction,
                    out + i * 4);
}

}  // namespace velmora
