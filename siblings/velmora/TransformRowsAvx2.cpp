// AVX2 variant of the bilinear turn's wholly covered runs on a soft source (an opaque one
// takes TransformRowsSeparableAvx2.cpp), four destination pixels a step. Positions are the
// plain variant's doubles, computed in the same order; the four taps of each pixel are
// gathered and summed in 32-bit lanes (the sums stay below 2^32, so unsigned wrap-around
// never happens), and each pixel is finished with the plain variant's integer division,
// or, where all sixteen taps of the four are opaque, with the opaque road's shift.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <limits>

#include "siblings/velmora/TransformRows.h"
#include "siblings/velmora/TransformVectorsAvx2.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

VELMORA_AVX2 __m128i Clamp(__m128i v, int32_t last) {
    return _mm_min_epi32(_mm_max_epi32(v, _mm_setzero_si128()), _mm_set1_epi32(last));
}

struct Sums {
    __m128i alpha, c0, c1, c2;
};

// One tap of four pixels: alpha weighted, or by its weight alone on the opaque road.
VELMORA_AVX2 void AddTap(Sums& s, __m128i pixels, __m128i weight, bool opaque) {
    const __m128i mask = _mm_set1_epi32(0xFF);
    const __m128i wa = opaque ? weight : _mm_mullo_epi32(weight, _mm_srli_epi32(pixels, 24));
    s.alpha = _mm_add_epi32(s.alpha, wa);
    s.c0 = _mm_add_epi32(s.c0, _mm_mullo_epi32(wa, _mm_and_si128(pixels, mask)));
    s.c1 = _mm_add_epi32(s.c1, _mm_mullo_epi32(wa, _mm_and_si128(_mm_srli_epi32(pixels, 8), mask)));
    s.c2 =
        _mm_add_epi32(s.c2, _mm_mullo_epi32(wa, _mm_and_si128(_mm_srli_epi32(pixels, 16), mask)));
}

// OpaqueChannel of four colour sums (bilinear ones are never negative).
VELMORA_AVX2 __m128i OpaqueChannels(__m128i sum) {
    const __m128i held = _mm_min_epi32(sum, _mm_set1_epi32(255 * kTurnSteps * kTurnSteps));
    return _mm_srli_epi32(_mm_add_epi32(held, _mm_set1_epi32(kTurnSteps * kTurnSteps / 2)), 16);
}

VELMORA_AVX2 __m128i Gather(const BYTE* base, __m128i offsets) {
    return _mm_i32gather_epi32(reinterpret_cast<const int*>(base), offsets, 1);
}

// Four wholly covered pixels, bilinear.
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
    const __m128i p00 = Gather(src.pixels, _mm_add_epi32(y0, x0));
    const __m128i p01 = Gather(src.pixels, _mm_add_epi32(y0, x1));
    const __m128i p10 = Gather(src.pixels, _mm_add_epi32(y1, x0));
    const __m128i p11 = Gather(src.pixels, _mm_add_epi32(y1, x1));
    // Four pixels whose taps are all opaque take the opaque road.
    const bool opaque =
        _mm_testc_si128(_mm_and_si128(_mm_and_si128(p00, p01), _mm_and_si128(p10, p11)),
                        _mm_set1_epi32(-16777216)) != 0;
    const __m128i steps = _mm_set1_epi32(kTurnSteps);
    const __m128i wx0 = _mm_sub_epi32(steps, fx), wy0 = _mm_sub_epi32(steps, fy);
    Sums s{_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    AddTap(s, p00, _mm_mullo_epi32(wx0, wy0), opaque);
    AddTap(s, p01, _mm_mullo_epi32(fx, wy0), opaque);
    AddTap(s, p10, _mm_mullo_epi32(wx0, fy), opaque);
    AddTap(s, p11, _mm_mullo_epi32(fx, fy), opaque);
    if (opaque) {
        const __m128i pixels = _mm_or_si128(
            _mm_or_si128(OpaqueChannels(s.c0), _mm_slli_epi32(OpaqueChannels(s.c1), 8)),
            _mm_or_si128(_mm_slli_epi32(OpaqueChannels(s.c2), 16), _mm_set1_epi32(-16777216)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
        return;
    }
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

__attribute__((target("avx2"))) void TurnRunAvx2(const TurnPlan& plan, int32_t y, int32_t first,
                                                 int32_t end) {
    BYTE* row = plan.dst.pixels + y * plan.dst.pitch;
    const ConstPixelArea& src = plan.src;
    // Gather offsets are 32-bit.
    const bool gathers = src.pitch * int64_t{src.height} <= std::numeric_limits<int32_t>::max();
    const RowPositions positions(plan, y);
    int32_t x = first;
    for (; gathers && x + 4 <= end; x += 4)
        TurnFour(plan, positions.At(_mm256_setr_pd(x, x + 1, x + 2, x + 3)), row + x * 4);
    TurnRunPlain(plan, y, x, end);
}

}  // namespace velmora
