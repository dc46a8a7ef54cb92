// AVX2 box passes: all the passes of a run in one sweep. Pass k trails pass k - 1 by its
// radius, so each value a pass makes goes straight on in a register to the next pass's
// running sum, and is kept only in a small ring for as long as the next pass has to take it
// out of its sum again (its window plus one). The rings stay in the first-level cache; the
// run is read once and the result written once. Sums are exact integers and each pass
// rounds with the plain code's float expression (Blur.h), so values are identical to
// running the plain passes one after another.
//
// Compiled for AVX2 through the target attribute (see BlurAvx2.cpp).
#include <immintrin.h>

#include <algorithm>
#include <bit>

#include "siblings/velmora/Blur.h"
#include "siblings/velmora/BlurVectorsAvx2.h"

namespace velmora {

namespace {

// Where pass k reads and writes, counted in elements of the sweep's step t: pass k makes
// element t - lag[k + 1] from its input's element t - lag[k] (added) and element
// t - lag[k] - width[k] (taken out), width being the window plus one. Elements are `lanes`
// apart.
template <int32_t kPasses>
struct Sweep {
    const int32_t* in;
    int32_t* out;
    int32_t* ring[kPasses];  // pass k's output for pass k + 1 (the last writes `out`)
    int32_t mask[kPasses];   // ring index mask; -1 where the ring holds the whole run
    int32_t lag[kPasses + 1];
    int32_t width[kPasses];
    float scale[kPasses];
    int32_t count;
    int32_t lanes;
};

// One step of the sweep over kVectors vectors of each element. Off the edges (kEdge false)
// every index is known to be inside the run, so no test is made.
template <int32_t kVectors, int32_t kPasses, bool kEdge>
__attribute__((target("avx2"), always_inline)) inline void Step(const Sweep<kPasses>& s,
                                                                __m256i (&sums)[kPasses][kVectors],
                                                                int32_t t) {
    const __m256 half = _mm256_set1_ps(0.5f);
    __m256i value[kVectors];
    for (int32_t v = 0; v < kVectors; ++v)
        value[v] = !kEdge || t < s.count ? LoadVector(s.in + ptrdiff_t(t) * s.lanes + v * 8)
                                         : _mm256_setzero_si256();
    for (int32_t k = 0; k < kPasses; ++k) {
        const int32_t* source = k == 0 ? s.in : s.ring[k - 1];
        const int32_t sourceMask = k == 0 ? -1 : s.mask[k - 1];
        const int32_t old = t - s.lag[k] - s.width[k];
        const bool oldInside = !kEdge || (old >= 0 && old < s.count);
        const int32_t* taken = source + ptrdiff_t(old & sourceMask) * s.lanes;
        for (int32_t v = 0; v < kVectors; ++v) {
            sums[k][v] = _mm256_add_epi32(sums[k][v], value[v]);
            if (oldInside) sums[k][v] = _mm256_sub_epi32(sums[k][v], LoadVector(taken + v * 8));
        }
        const int32_t made = t - s.lag[k + 1];
        if (kEdge && (made < 0 || made >= s.count)) {
            for (int32_t v = 0; v < kVectors; ++v) value[v] = _mm256_setzero_si256();
            continue;
        }
        const __m256 factor = _mm256_set1_ps(s.scale[k]);
        int32_t* target = k == kPasses - 1 ? s.out + ptrdiff_t(made) * s.lanes
                                           : s.ring[k] + ptrdiff_t(made & s.mask[k]) * s.lanes;
        for (int32_t v = 0; v < kVectors; ++v) {
            const __m256 scaled = _mm256_mul_ps(_mm256_cvtepi32_ps(sums[k][v]), factor);
            value[v] = _mm256_cvttps_epi32(_mm256_add_ps(scaled, half));
            StoreVector(target + v * 8, value[v]);
        }
    }
}

// The sweep of kVectors vectors of lanes from each element. The sweep is copied into locals
// first: the stores could otherwise alias its fields, and every step would reload them.
template <int32_t kVectors, int32_t kPasses>
__attribute__((target("avx2"))) void SweepVectors(const Sweep<kPasses>& sweep) {
    const Sweep<kPasses> s = sweep;
    __m256i sums[kPasses][kVectors];
    for (auto& pass : sums)
        for (__m256i& sum : pass) sum = _mm256_setzero_si256();
    // From here on until the run's end every pass has a whole window inside the run.
    int32_t steady = s.lag[kPasses];
    for (int32_t k = 0; k < kPasses; ++k) steady = std::max(steady, s.lag[k] + s.width[k]);
    steady = std::min(steady, s.count);
    const int32_t end = s.count + s.lag[kPasses];
    int32_t t = 0;
    for (; t < steady; ++t) Step<kVectors, kPasses, true>(s, sums, t);
    for (; t < s.count; ++t) Step<kVectors, kPasses, false>(s, sums, t);
    for (; t < end; ++t) Step<kVectors, kPasses, true>(s, sums, t);
}

// Lanes go two vectors at a time, so that every pass's sums stay in registers; each pair
// takes its own lanes of the rings.
template <int32_t kPasses>
__attribute__((target("avx2"))) void SweepLanes(const Sweep<kPasses>& s) {
    for (int32_t lane = 0; lane < s.lanes; lane += 16) {
        Sweep<kPasses> part = s;
        part.in += lane;
        part.out += lane;
        for (int32_t k = 0; k + 1 < kPasses; ++k) part.ring[k] += lane;
        if (s.lanes - lane >= 16)
            SweepVectors<2>(part);
        else
            SweepVectors<1>(part);
    }
}

// Sets up the sweep of `passes` passes, each ring a power of two of elements no smaller than
// its reader's window plus one, or the whole run where that is shorter.
template <int32_t kPasses>
void SweepPasses(const int32_t* in, int32_t* out, int32_t* between, int32_t count, int32_t lanes,
                 const int32_t* radii, const float* scales) {
    Sweep<kPasses> s{};
    s.in = in;
    s.out = out;
    s.count = count;
    s.lanes = lanes;
    s.lag[0] = 0;
    for (int32_t k = 0; k < kPasses; ++k) {
        s.width[k] = 2 * radii[k] + 1;
        s.lag[k + 1] = s.lag[k] + radii[k];
        s.scale[k] = scales[k];
    }
    int32_t* next = between;
    for (int32_t k = 0; k + 1 < kPasses; ++k) {
        const uint32_t ring = std::bit_ceil(uint32_t(s.width[k + 1]) + 1);
        const bool whole = ring >= uint32_t(count);
        s.ring[k] = next;
        s.mask[k] = whole ? -1 : int32_t(ring - 1);
        next += ptrdiff_t(whole ? count : int32_t(ring)) * lanes;
    }
    SweepLanes(s);
}

}  // namespace

void BoxPassAvx2(const int32_t* in, int32_t* out, int32_t count, int32_t lanes, int32_t radius,
                 float scale) {
    if (lanes % 8 != 0 || lanes > 32) return BoxPassPlain(in, out, count, lanes, radius, scale);
    SweepPasses<1>(in, out, nullptr, count, lanes, &radius, &scale);
}

void BoxPassesAvx2(const int32_t* in, int32_t* out, int32_t* between, int32_t count, int32_t lanes,
                   const BoxRadii& radii) {
    if (lanes % 8 != 0 || lanes > 32) return BoxPassesPlain(in, out, between, count, lanes, radii);
    float scales[3];
    for (int32_t k = 0; k < radii.count; ++k) scales[k] = BoxScale(radii.value[k]);
    switch (radii.count) {
        case 1:
            return SweepPasses<1>(in, out, between, count, lanes, radii.value, scales);
        case 2:
            return SweepPasses<2>(in, out, between, count, lanes, radii.value, scales);
        default:
            return SweepPasses<3>(in, out, between, count, lanes, radii.value, scales);
    }
}

}  // namespace velmora
