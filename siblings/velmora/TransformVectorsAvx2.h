// What the turn's AVX2 files share: sample positions four pixels at a time, the plain
// variant's doubles (SourcePosition, SplitPosition in TransformRows.h) with each expression
// in the scalar order, so both variants read the same taps with the same weights; tap
// weights laid out for the lanes; the opaque road's finish.
#pragma once

#include <immintrin.h>

#include "siblings/velmora/TransformRows.h"

namespace velmora {

#define VELMORA_TURN_AVX2 __attribute__((target("avx2"), always_inline)) inline

struct Lanes {
    __m256d x, y;
};

// SourcePosition of the pixels of one row, four at a time, the row's constants held in
// lanes once. Dividing or multiplying by an aspect of 1 changes no double, so square
// pixels skip those steps.
class RowPositions {
public:
    VELMORA_TURN_AVX2 RowPositions(const TurnPlan& plan, int32_t y) {
        const TurnDraw& d = plan.draw;
        const double v = y + 0.5 - plan.dst.height / 2.0;
        half_ = _mm256_set1_pd(0.5);
        dstCentre_ = _mm256_set1_pd(plan.dst.width / 2.0);
        dstAspect_ = _mm256_set1_pd(d.dstAspect);
        cosine_ = _mm256_set1_pd(d.cosine);
        sine_ = _mm256_set1_pd(d.sine);
        vSine_ = _mm256_set1_pd(v * d.sine);
        vCosine_ = _mm256_set1_pd(v * d.cosine);
        srcAspect_ = _mm256_set1_pd(d.srcAspect);
        srcCentreX_ = _mm256_set1_pd(plan.src.width / 2.0);
        srcCentreY_ = _mm256_set1_pd(plan.src.height / 2.0);
        squareDst_ = d.dstAspect == 1;
        squareSrc_ = d.srcAspect == 1;
    }

    // Pixels xs (whole numbers) of the row.
    VELMORA_TURN_AVX2 Lanes At(__m256d xs) const {
        const __m256d centred = _mm256_sub_pd(_mm256_add_pd(xs, half_), dstCentre_);
        const __m256d u = squareDst_ ? centred : _mm256_div_pd(centred, dstAspect_);
        const __m256d su = _mm256_add_pd(_mm256_mul_pd(u, cosine_), vSine_);
        const __m256d sv = _mm256_sub_pd(vCosine_, _mm256_mul_pd(u, sine_));
        const __m256d stretched = squareSrc_ ? su : _mm256_mul_pd(su, srcAspect_);
        return {_mm256_sub_pd(_mm256_add_pd(stretched, srcCentreX_), half_),
                _mm256_sub_pd(_mm256_add_pd(sv, srcCentreY_), half_)};
    }

private:
    __m256d half_, dstCentre_, dstAspect_, cosine_, sine_, vSine_, vCosine_, srcAspect_,
        srcCentreX_, srcCentreY_;
    bool squareDst_, squareSrc_;
};

// SplitPosition of four coordinates.
VELMORA_TURN_AVX2 void Split(__m256d position, __m128i* left, __m128i* fraction) {
    const __m256d base = _mm256_floor_pd(position);
    const __m256d scaled =
        _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(position, base), _mm256_set1_pd(kTurnSteps)),
                      _mm256_set1_pd(0.5));
    __m128i f = _mm256_cvttpd_epi32(_mm256_floor_pd(scaled));
    __m128i l = _mm256_cvttpd_epi32(base);
    const __m128i whole = _mm_cmpeq_epi32(f, _mm_set1_epi32(kTurnSteps));
    l = _mm_sub_epi32(l, whole);
    f = _mm_andnot_si128(whole, f);
    *left = l;
    *fraction = f;
}

// The vertical weights of a fraction as pairs in every lane: rows 0, 1 and 2, 3.
VELMORA_TURN_AVX2 void RowWeights(const TurnTaps& taps, int32_t fraction, __m256i* w01,
                                  __m256i* w23) {
    *w01 = _mm256_set1_epi32(taps.pairs[fraction][0]);
    *w23 = _mm256_set1_epi32(taps.pairs[fraction][1]);
}

// The horizontal weights of a fraction, each over a column's four channels: columns 0, 1
// and 2, 3. Broadcasts from memory and blends keep the shuffle port free.
VELMORA_TURN_AVX2 void ColumnWeights(const TurnTaps& taps, int32_t fraction, __m256i* w01,
                                     __m256i* w23) {
    const int32_t* w = taps.weights[fraction].data();
    *w01 = _mm256_blend_epi32(_mm256_set1_epi32(w[0]), _mm256_set1_epi32(w[1]), 0xF0);
    *w23 = _mm256_blend_epi32(_mm256_set1_epi32(w[2]), _mm256_set1_epi32(w[3]), 0xF0);
}

// OpaqueChannel of four sums (B, G, R and an alpha sum it replaces by 255) as one pixel.
VELMORA_TURN_AVX2 uint32_t OpaqueBytes(__m128i sum) {
    const __m128i held = _mm_min_epi32(_mm_max_epi32(sum, _mm_setzero_si128()),
                                       _mm_set1_epi32(255 * kTurnSteps * kTurnSteps));
    const __m128i channels =
        _mm_srli_epi32(_mm_add_epi32(held, _mm_set1_epi32(kTurnSteps * kTurnSteps / 2)), 16);
    const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(channels, channels), channels);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)) | 0xFF000000u;
}

}  // namespace velmora
