// AVX2 variant of the turn's rows: four destination pixels a step where all four lie
// wholly inside the turned picture and the filter is bilinear. Positions are the plain
// variant's doubles, computed in the same order; the four taps of each pixel are gathered
// and summed in 32-bit lanes (the sums stay below 2^32, so unsigned wrap-around never
// happens), and each pixel is finished with the plain variant's integer division.
// Pixels at the picture's edges and the sharper filter take the plain per-pixel path.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <limits>

#include "siblings/velmora/TransformRows.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

struct Lanes {
    __m256d x, y;
};

// DistanceInside of four points, each edge's expression in the scalar order.
VELMORA_AVX2 __m256d NearestEdge(const TurnOutline& q, __m256d cx, __m256d cy) {
    __m256d nearest = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    for (int e = 0; e < 4; ++e) {
        const __m256d d =
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(q.normal[e].x), cx),
                                        _mm256_mul_pd(_mm256_set1_pd(q.normal[e].y), cy)),
                          _mm256_set1_pd(q.offset[e]));
        nearest = _mm256_min_pd(nearest, d);
    }
    return nearest;
}

// SourcePosition of four pixels of row y.
VELMORA_AVX2 Lanes SourcePositions(const TurnPlan& plan, __m256d xs, double v) {
    const TurnDraw& d = plan.draw;
    const __m256d u = _mm256_div_pd(
        _mm256_sub_pd(_mm256_add_pd(xs, _mm256_set1_pd(0.5)), _mm256_set1_pd(plan.dst.width / 2.0)),
        _mm256_set1_pd(d.dstAspect));
    const __m256d vv = _mm256_set1_pd(v);
    const __m256d c = _mm256_set1_pd(d.cosine), s = _mm256_set1_pd(d.sine);
    const __m256d su = _mm256_add_pd(_mm256_mul_pd(u, c), _mm256_mul_pd(vv, s));
    const __m256d sv = _mm256_sub_pd(_mm256_mul_pd(vv, c), _mm256_mul_pd(u, s));
    const __m256d half = _mm256_set1_pd(0.5);
    return {_mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(su, _mm256_set1_pd(d.srcAspect)),
                                        _mm256_set1_pd(plan.src.width / 2.0)),
                          half),
            _mm256_sub_pd(_mm256_add_pd(sv, _mm256_set1_pd(plan.src.height / 2.0)), half)};
}

// SplitPosition of four coordinates.
VELMORA_AVX2 void Split(__m256d position, __m128i* left, __m128i* fraction) {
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

VELMORA_AVX2 __m128i Clamp(__m128i v, int32_t last) {
    return _mm_min_epi32(_mm_max_epi32(v, _mm_setzero_si128()), _mm_set1_epi32(last));
}

struct Sums {
    __m128i alpha, c0, c1, c2;
};

VELMORA_AVX2 void AddTap(Sums& s, const BYTE* base, __m128i offsets, __m128i weight,
                         bool ignoreAlpha) {
    const __m128i pixels = _mm_i32gather_epi32(reinterpret_cast<const int*>(base), offsets, 1);
    const __m128i mask = _mm_set1_epi32(0xFF);
    const __m128i alpha = ignoreAlpha ? _mm_set1_epi32(255) : _mm_srli_epi32(pixels, 24);
    const __m128i wa = _mm_mullo_epi32(weight, alpha);
    s.alpha = _mm_add_epi32(s.alpha, wa);
    s.c0 = _mm_add_epi32(s.c0, _mm_mullo_epi32(wa, _mm_and_si128(pixels, mask)));
    s.c1 = _mm_add_epi32(s.c1, _mm_mullo_epi32(wa, _mm_and_si128(_mm_srli_epi32(pixels, 8), mask)));
    s.c2 =
        _mm_add_epi32(s.c2, _mm_mullo_epi32(wa, _mm_and_si128(_mm_srli_epi32(pixels, 16), mask)));
}

// Four wholly covered pixels x .. x + 3 of row y, bilinear.
__attribute__((target("avx2"))) void TurnFour(const TurnPlan& plan, Lanes p, BYTE* out) {
    __m128i left, fx, top, fy;
    Split(p.x, &left, &fx);
    Split(p.y, &top, &fy);
    const ConstPixelArea& src = plan.src;
    const __m128i pitch = _mm_set1_epi32(static_cast<int32_t>(src.pitch));
    const __m128i x0 = _mm_slli_epi32(Clamp(left, src.width - 1), 2);
    const __m128i x1 =
        _mm_slli_epi32(Clamp(_mm_add_epi32(left, _mm_set1_epi32(1)), src.width - 1), 2);
    const __m128i y0 = _mm_mullo_epi32(Clamp(top, src.height - 1), pitch);
    const __m128i y1 =
        _mm_mullo_epi32(Clamp(_mm_add_epi32(top, _mm_set1_epi32(1)), src.height - 1), pitch);
    const __m128i steps = _mm_set1_epi32(kTurnSteps);
    const __m128i wx0 = _mm_sub_epi32(steps, fx), wy0 = _mm_sub_epi32(steps, fy);
    Sums s{_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    const bool opaque = plan.draw.ignoreAlpha;
    AddTap(s, src.pixels, _mm_add_epi32(y0, x0), _mm_mullo_epi32(wx0, wy0), opaque);
    AddTap(s, src.pixels, _mm_add_epi32(y0, x1), _mm_mullo_epi32(fx, wy0), opaque);
    AddTap(s, src.pixels, _mm_add_epi32(y1, x0), _mm_mullo_epi32(wx0, fy), opaque);
    AddTap(s, src.pixels, _mm_add_epi32(y1, x1), _mm_mullo_epi32(fx, fy), opaque);
    alignas(16) uint32_t alpha[4], c0[4], c1[4], c2[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(alpha), s.alpha);
    _mm_store_si128(reinterpret_cast<__m128i*>(c0), s.c0);
    _mm_store_si128(reinterpret_cast<__m128i*>(c1), s.c1);
    _mm_store_si128(reinterpret_cast<__m128i*>(c2), s.c2);
    for (int i = 0; i < 4; ++i) {
        const int64_t colour[3] = {c0[i], c1[i], c2[i]};
        FinishTurnPixel(alpha[i], colour, kTurnSteps, out + i * 4);
    }
}

}  // namespace

__attribute__((target("avx2"))) void TurnRowAvx2(const TurnPlan& plan, int32_t y) {
    BYTE* row = plan.dst.pixels + y * plan.dst.pitch;
    const ConstPixelArea& src = plan.src;
    // Gather offsets are 32-bit.
    const bool gathers = plan.taps.taps == 2 &&
                         src.pitch * int64_t{src.height} <= std::numeric_limits<int32_t>::max();
    const double v = y + 0.5 - plan.dst.height / 2.0;
    const __m256d cy = _mm256_set1_pd(y + 0.5);
    int32_t x = 0;
    for (; gathers && x + 4 <= plan.dst.width; x += 4) {
        const __m256d xs = _mm256_setr_pd(x, x + 1, x + 2, x + 3);
        const __m256d inside =
            _mm256_cmp_pd(NearestEdge(plan.outline, _mm256_add_pd(xs, _mm256_set1_pd(0.5)), cy),
                          _mm256_set1_pd(kHalfDiagonal), _CMP_GE_OQ);
        if (_mm256_movemask_pd(inside) == 0xF) {
            TurnFour(plan, SourcePositions(plan, xs, v), row + x * 4);
        } else {
            for (int i = 0; i < 4; ++i) TurnPixel(plan, x + i, y, row + (x + i) * 4);
        }
    }
    for (; x < plan.dst.width; ++x) TurnPixel(plan, x, y, row + x * 4);
}

}  // namespace velmora
