// AVX2 variant of the sampling runs (SubpixelRuns.h): eight samples at a time, a group
// opaque or transparent only when all 4 x 8 pixels it reads are, else the general sample
// with the plain sampler's sums and float division; the samples next to the source's left
// and right edges take the plain runs. The opaque mix is the plain one's integer sum,
// rounded alike in 16-bit lanes, so both give identical bytes. One walk over the groups
// serves both forms, the row of samples and the blend straight onto the destination.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <algorithm>

#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/BlendVectorsAvx2.h"
#include "siblings/velmora/SubpixelRuns.h"

namespace velmora {

namespace {

// The group helpers are forced inline: the compiler would otherwise call some of them once
// per group, passing vectors through memory.

// The source pixels of eight samples k .. k + 7: columns k - 1 (left) and k (right) on.
struct Taps {
    __m256i leftA, rightA, leftB, rightB;
};

__attribute__((target("avx2"))) __m256i Load(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"), always_inline)) inline Taps LoadTaps(const BYTE* rowA,
                                                                    const BYTE* rowB, int32_t k) {
    return {Load(rowA + (k - 1) * 4), Load(rowA + k * 4), Load(rowB + (k - 1) * 4),
            Load(rowB + k * 4)};
}

__attribute__((target("avx2"), always_inline)) inline __m256i AlphaBits() {
    return _mm256_set1_epi32(int32_t(0xFF000000u));
}

__attribute__((target("avx2"), always_inline)) inline bool AllOpaque(const Taps& t) {
    const __m256i all =
        _mm256_and_si256(_mm256_and_si256(t.leftA, t.rightA), _mm256_and_si256(t.leftB, t.rightB));
    return _mm256_testc_si256(all, AlphaBits());
}

__attribute__((target("avx2"), always_inline)) inline bool AllClear(const Taps& t) {
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(t.leftA, t.rightA), _mm256_or_si256(t.leftB, t.rightB));
    return _mm256_testz_si256(any, AlphaBits());
}

// Two bytes per 16-bit lane, for _mm256_maddubs_epi16 (low byte first).
__attribute__((target("avx2"))) __m256i BytePair(int32_t low, int32_t high) {
    return _mm256_set1_epi16(int16_t(low | high << 8));
}

// Two bytes of weight 1..127 whose sum is 2^7, one on x and one on y:
// (low * x + high * y + 64) >> 7 per byte. This is the sample of one row of whole weight
// (x, y its columns k - 1 and k, weighted by fraction and rest), and of a whole-pixel
// column (x, y rows A and B), since OpaqueSamplePixel's sum is then 2^7 times this one's.
__attribute__((target("avx2"), always_inline)) inline __m256i MixPair(__m256i x, __m256i y,
                                                                      __m256i weights) {
    const __m256i half = _mm256_set1_epi16(1 << (kFractionBits - 1));
    const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(x, y), weights);
    const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(x, y), weights);
    return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(low, half), kFractionBits),
                               _mm256_srli_epi16(_mm256_add_epi16(high, half), kFractionBits));
}

// Rows A and B of one half of the bytes, each mixed across its columns into 16-bit h
// (at most 2^7 * 255), then S = wA hA + wB hB = 2^7 hB + wA (hA - hB) rounded as
// (S + 2^13) >> 14 = ((S >> 7) + 64) >> 7, where S >> 7 = hB + floor(wA (hA - hB) / 2^7).
// That product needs 22 bits, but with the difference d moved to the unsigned d + 2^15 the
// high half of its product by wA 2^9 (below 2^16) is floor(wA d / 2^7) + 2^8 wA: all in
// 16-bit lanes, where the sums may wrap as long as the result, below 2^16, does not.
// `weightA` holds wA 2^9 and `bias` 64 - 2^8 wA.
__attribute__((target("avx2"), always_inline)) inline __m256i MixRowsHalf(__m256i a, __m256i b,
                                                                          __m256i weightA,
                                                                          __m256i bias) {
    const __m256i offset = _mm256_xor_si256(_mm256_sub_epi16(a, b), _mm256_set1_epi16(-0x8000));
    const __m256i product = _mm256_mulhi_epu16(offset, weightA);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(b, product), bias), kFractionBits);
}

// Two rows of weights 1..127 each and a fraction of 1..127.
__attribute__((target("avx2"), always_inline)) inline __m256i MixTwoRows(const Taps& t,
                                                                         __m256i columnWeights,
                                                                         __m256i weightA,
                                                                         __m256i bias) {
    const __m256i aLow =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(t.leftA, t.rightA), columnWeights);
    const __m256i aHigh =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(t.leftA, t.rightA), columnWeights);
    const __m256i bLow =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(t.leftB, t.rightB), columnWeights);
    const __m256i bHigh =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(t.leftB, t.rightB), columnWeights);
    return _mm256_packus_epi16(MixRowsHalf(aLow, bLow, weightA, bias),
                               MixRowsHalf(aHigh, bHigh, weightA, bias));
}

struct Sums {
    __m256i alpha, c0, c1, c2;
};

__attribute__((target("avx2"), always_inline)) inline void AddTap(Sums& s, __m256i pixels,
                                                                  int32_t weight) {
    if (weight == 0) return;  // adds nothing: one row, or a whole-pixel column, reads less
    const __m256i mask = _mm256_set1_epi32(0xFF);
    const __m256i wa = _mm256_mullo_epi32(_mm256_srli_epi32(pixels, 24), _mm256_set1_epi32(weight));
    s.alpha = _mm256_add_epi32(s.alpha, wa);
    s.c0 = _mm256_add_epi32(s.c0, _mm256_mullo_epi32(wa, _mm256_and_si256(pixels, mask)));
    s.c1 = _mm256_add_epi32(
        s.c1, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(pixels, 8), mask)));
    s.c2 = _mm256_add_epi32(
        s.c2, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(pixels, 16), mask)));
}

__attribute__((target("avx2"), always_inline)) inline __m256i Quotient(__m256i sum, __m256 total) {
    const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(sum), total);
    const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(q, _mm256_set1_ps(0.5f)));
    return _mm256_min_epi32(value, _mm256_set1_epi32(255));
}

// The general sample of eight: alpha-weighted sums finished by the plain sampler's float
// division (Subpixel.h). Called, not inlined, so that the loop over the groups keeps its
// registers for the opaque mix.
__attribute__((target("avx2"), noinline)) __m256i SampleEight(const Taps& t, int32_t weightA,
                                                              int32_t weightB, int32_t fraction) {
    const int32_t rest = kFractionOne - fraction;
    Sums s{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
           _mm256_setzero_si256()};
    AddTap(s, t.leftA, weightA * fraction);
    AddTap(s, t.rightA, weightA * rest);
    AddTap(s, t.leftB, weightB * fraction);
    AddTap(s, t.rightB, weightB * rest);
    const __m256 total = _mm256_cvtepi32_ps(_mm256_max_epi32(s.alpha, _mm256_set1_epi32(1)));
    const __m256i alpha = _mm256_srli_epi32(
        _mm256_add_epi32(s.alpha, _mm256_set1_epi32(1 << (kWeightBits - 1))), kWeightBits);
    __m256i pixels =
        _mm256_or_si256(Quotient(s.c0, total), _mm256_slli_epi32(Quotient(s.c1, total), 8));
    pixels = _mm256_or_si256(pixels, _mm256_slli_epi32(Quotient(s.c2, total), 16));
    return _mm256_or_si256(pixels, _mm256_slli_epi32(alpha, 24));
}

// One row's sampling: its arguments and the weights in the forms the mixes take.
struct RowSampling {
    const BYTE* rowA;
    const BYTE* rowB;
    int32_t weightA, weightB, first, count, width, fraction;
    bool wholeWeight;
    bool oneRow;  // the whole weight on one row, which alone makes the sample
    __m256i rowWeights, columnWeights, weightAWords, rowBias;
};

__attribute__((target("avx2"))) RowSampling RowOf(const BYTE* rowA, const BYTE* rowB,
                                                  int32_t weightA, int32_t weightB, int32_t first,
                                                  int32_t count, int32_t width, int32_t fraction) {
    const int32_t rest = kFractionOne - fraction;
    return {rowA,
            rowB,
            weightA,
            weightB,
            first,
            count,
            width,
            fraction,
            weightA + weightB == kFractionOne,
            weightA == 0 || weightB == 0,
            BytePair(weightA, weightB),
            BytePair(fraction, rest),
            _mm256_set1_epi16(int16_t(weightA << 9)),
            _mm256_set1_epi16(int16_t(64 - (weightA << 8)))};
}

// Whether samples at .. at + 7 are a group whose source pixels, columns k - 1 .. k + 7 for
// k = first + at, lie inside the rows (k >= 1 holds after the leading samples).
bool Fits(const RowSampling& r, int32_t at) {
    return at + 8 <= r.count && r.first + at + 8 <= r.width;
}

// The number of leading samples, those before column 1, which read column -1.
int32_t Lead(const RowSampling& r) { return std::clamp(1 - r.first, 0, r.count); }

// The last index at which a group fits; when the groups from the lead stop short of it + 8,
// the group there is done again, remaking some samples with the same bytes.
int32_t LastGroup(const RowSampling& r) { return std::min(r.count, r.width - r.first) - 8; }

// How an opaque group is mixed, by which weights are 0; None where the rows do not carry
// the whole weight, so that no group is opaque.
enum class MixForm { Copy, Columns, Rows, Both, None };

MixForm MixFormOf(const RowSampling& r) {
    if (!r.wholeWeight) return MixForm::None;
    if (r.oneRow) return r.fraction == 0 ? MixForm::Copy : MixForm::Columns;
    return r.fraction == 0 ? MixForm::Rows : MixForm::Both;
}

template <MixForm kForm>
__attribute__((target("avx2"), always_inline)) inline __m256i MixOpaqueAs(const RowSampling& r,
                                                                          const Taps& taps) {
    // (2^7 * right + 64) >> 7 is right itself.
    if constexpr (kForm == MixForm::Copy) return r.weightB == 0 ? taps.rightA : taps.rightB;
    if constexpr (kForm == MixForm::Columns) {
        const bool a = r.weightB == 0;
        return MixPair(a ? taps.leftA : taps.leftB, a ? taps.rightA : taps.rightB, r.columnWeights);
    }
    if constexpr (kForm == MixForm::Rows) return MixPair(taps.rightA, taps.rightB, r.rowWeights);
    return MixTwoRows(taps, r.columnWeights, r.weightAWords, r.rowBias);
}

__attribute__((target("avx2"))) __m256i MixOpaque(const RowSampling& r, const Taps& taps) {
    switch (MixFormOf(r)) {
        case MixForm::Copy:
            return MixOpaqueAs<MixForm::Copy>(r, taps);
        case MixForm::Columns:
            return MixOpaqueAs<MixForm::Columns>(r, taps);
        case MixForm::Rows:
            return MixOpaqueAs<MixForm::Rows>(r, taps);
        default:
            return MixOpaqueAs<MixForm::Both>(r, taps);
    }
}

// The taps of a group with those of weight 0 replaced by weighted taps of the same sample,
// which changes no sum of a mix: then every tap left is one the general sample reads.
__attribute__((target("avx2"), always_inline)) inline Taps WeightedTaps(const RowSampling& r,
                                                                        Taps t) {
    if (r.fraction == 0) t.leftA = t.rightA, t.leftB = t.rightB;
    if (r.weightA == 0) t.leftA = t.leftB, t.rightA = t.rightB;
    if (r.weightB == 0) t.leftB = t.leftA, t.rightB = t.rightA;
    return t;
}

// The general sample of a group whose rows carry the whole weight, when in each of its
// samples the pixels of alpha above 0 share one colour c (SubpixelRuns.h): c, with the
// opaque mix's alpha, or zeros where no pixel has alpha. Anything else takes SampleEight.
// The taps come in registers: a group loop that handed them through memory would store
// them for every group.
__attribute__((target("avx2"), noinline)) __m256i BlendedEight(const RowSampling& r, __m256i leftA,
                                                               __m256i rightA, __m256i leftB,
                                                               __m256i rightB) {
    const Taps taps{leftA, rightA, leftB, rightB};
    if (!r.wholeWeight) return SampleEight(taps, r.weightA, r.weightB, r.fraction);
    const Taps t = WeightedTaps(r, taps);
    const __m256i alphaBits = AlphaBits();
    const __m256i zero = _mm256_setzero_si256();
    // Per lane, the byte-wise largest and smallest of the pixels that have alpha.
    __m256i high = zero, low = _mm256_set1_epi32(-1);
    for (const __m256i pixels : {t.leftA, t.rightA, t.leftB, t.rightB}) {
        const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(pixels, alphaBits), zero);
        high = _mm256_max_epu8(high, _mm256_andnot_si256(clear, pixels));
        low = _mm256_min_epu8(low, _mm256_or_si256(clear, pixels));
    }
    const __m256i none = _mm256_cmpeq_epi32(_mm256_and_si256(high, alphaBits), zero);
    const __m256i colourSpread = _mm256_andnot_si256(alphaBits, _mm256_xor_si256(high, low));
    if (!_mm256_testc_si256(none, colourSpread))
        return SampleEight(taps, r.weightA, r.weightB, r.fraction);
    const __m256i alpha = _mm256_and_si256(MixOpaque(r, t), alphaBits);
    return _mm256_andnot_si256(none, _mm256_or_si256(_mm256_andnot_si256(alphaBits, high), alpha));
}

// Where the groups' samples go: into a row of samples whose first is sample `from`.
struct IntoSamples {
    BYTE* out;
    int32_t from;
    __attribute__((target("avx2"), always_inline)) void Opaque(int32_t i, __m256i mixed) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + (i - from) * 4), mixed);
    }
    __attribute__((target("avx2"))) void Clear(int32_t i) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + (i - from) * 4),
                            _mm256_setzero_si256());
    }
    __attribute__((target("avx2"), always_inline)) void General(int32_t i, __m256i sample) const {
        Opaque(i, sample);
    }
    void Flush() const {}
};

// Or blended onto the destination row at opacity 255 without tint, where an opaque sample
// is the result and a transparent one changes nothing (BlendRuns.h); the general ones are
// blended. They wait in `samples` until their run ends: blended as soon as made, each
// group's chain of divisions would wait on the one before it.
struct OntoDestination {
    BYTE* dst;
    bool over;
    BYTE* samples;  // room for kChunkPixels samples
    int32_t pendingFrom = 0, pending = 0;

    __attribute__((target("avx2"), always_inline)) void Opaque(int32_t i, __m256i mixed) {
        Flush();
        auto* d = reinterpret_cast<__m256i*>(dst + i * 4);
        // Mix keeps the frame's alpha bytes; "over" must not read the frame at all.
        if (!over) {
            mixed = _mm256_blendv_epi8(mixed, _mm256_loadu_si256(d), AlphaBits());
        }
        _mm256_storeu_si256(d, mixed);
    }
    __attribute__((target("avx2"), always_inline)) void Clear(int32_t) { Flush(); }
    __attribute__((target("avx2"), always_inline)) void General(int32_t i, __m256i sample) {
        if (pending == 0) pendingFrom = i;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + pending * 4), sample);
        pending += 8;
        if (pending == kChunkPixels) Flush();
    }
    __attribute__((target("avx2"))) void Flush() {
        const __m256i opacity = _mm256_set1_epi16(255);
        for (int32_t j = 0; j < pending; j += 8) {
            auto* d = reinterpret_cast<__m256i*>(dst + (pendingFrom + j) * 4);
            const __m256i sample =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + j * 4));
            _mm256_storeu_si256(d, BlendEight(sample, _mm256_loadu_si256(d), opacity, over));
        }
        pending = 0;
    }
};

// Whether the pixels that the group at i reads beyond those of the group before it,
// columns k .. k + 7 of both rows (k = first + i), are transparent.
__attribute__((target("avx2"), always_inline)) inline bool NextClear(const RowSampling& r,
                                                                     int32_t i) {
    const int32_t k = r.first + i;
    const __m256i any = _mm256_or_si256(Load(r.rowA + k * 4), Load(r.rowB + k * 4));
    return _mm256_testz_si256(any, AlphaBits());
}

// Samples from i on in groups of eight while they fit; returns the index after them.
// `r` and `sink` are taken by value: the stores could otherwise alias them, and every
// group would read its weights from memory again. Within a transparent run a group needs
// only its new pixels read.
template <MixForm kForm, typename Sink>
__attribute__((target("avx2"))) int32_t SampleGroupsAs(const RowSampling r, int32_t i, Sink sink) {
    while (Fits(r, i)) {
        const Taps taps = LoadTaps(r.rowA, r.rowB, r.first + i);
        if (kForm != MixForm::None && AllOpaque(taps)) {
            sink.Opaque(i, MixOpaqueAs<kForm>(r, taps));
            i += 8;
        } else if (AllClear(taps)) {
            do {
                sink.Clear(i);
                i += 8;
            } while (Fits(r, i) && NextClear(r, i));
        } else {
            sink.General(i, BlendedEight(r, taps.leftA, taps.rightA, taps.leftB, taps.rightB));
            i += 8;
        }
    }
    sink.Flush();
    return i;
}

template <typename Sink>
__attribute__((target("avx2"))) int32_t SampleGroups(const RowSampling& r, int32_t i, Sink sink) {
    switch (MixFormOf(r)) {
        case MixForm::Copy:
            return SampleGroupsAs<MixForm::Copy>(r, i, sink);
        case MixForm::Columns:
            return SampleGroupsAs<MixForm::Columns>(r, i, sink);
        case MixForm::Rows:
            return SampleGroupsAs<MixForm::Rows>(r, i, sink);
        case MixForm::Both:
            return SampleGroupsAs<MixForm::Both>(r, i, sink);
        default:
            return SampleGroupsAs<MixForm::None>(r, i, sink);
    }
}

}  // namespace

__attribute__((target("avx2"))) void SampleRunsAvx2(const BYTE* rowA, const BYTE* rowB,
                                                    int32_t weightA, int32_t weightB, int32_t first,
                                                    int32_t count, int32_t width, int32_t fraction,
                                                    BYTE* out) {
    const RowSampling r = RowOf(rowA, rowB, weightA, weightB, first, count, width, fraction);
    const int32_t lead = Lead(r);
    SampleRunsPlain(rowA, rowB, weightA, weightB, first, lead, width, fraction, out);
    const IntoSamples sink{out, 0};
    int32_t i = SampleGroups(r, lead, sink);
    const int32_t last = LastGroup(r);
    if (last >= lead && i < last + 8) i = SampleGroups(r, last, sink);
    SampleRunsPlain(rowA, rowB, weightA, weightB, first + i, count - i, width, fraction,
                    out + i * 4);
}

__attribute__((target("avx2"))) void SampleBlendRunsAvx2(const BYTE* rowA, const BYTE* rowB,
                                                         int32_t weightA, int32_t weightB,
                                                         int32_t first, int32_t count,
                                                         int32_t width, int32_t fraction, BYTE* dst,
                                                         bool over) {
    const RowSampling r = RowOf(rowA, rowB, weightA, weightB, first, count, width, fraction);
    const int32_t lead = Lead(r);
    SampleThenBlend(SampleRunsPlain, BlendRunsAvx2, rowA, rowB, weightA, weightB, first, lead,
                    width, fraction, dst, over);
    BYTE samples[kChunkPixels * 4];
    int32_t i = SampleGroups(r, lead, OntoDestination{dst, over, samples});
    const int32_t last = LastGroup(r);
    if (last >= lead && i < last + 8) {
        // Only the new samples of the group done again are blended: a pixel is blended once.
        SampleGroups(r, last, IntoSamples{samples, last});
        BlendRunsAvx2(dst + i * 4, samples + (i - last) * 4, last + 8 - i, 255, over);
        i = last + 8;
    }
    SampleThenBlend(SampleRunsAvx2, BlendRunsAvx2, rowA, rowB, weightA, weightB, first + i,
                    count - i, width, fraction, dst + i * 4, over);
}

}  // namespace velmora
