// AVX2 variant of the box pass: the sums of eight interleaved lanes per vector, up to four
// vectors per element, with the plain pass's integer sums and float scaling (Blur.h), so
// both give identical values.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <algorithm>

#include "siblings/velmora/Blur.h"

namespace velmora {

namespace {

__attribute__((target("avx2"))) __m256i LoadLanes(const int32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <int32_t kVectors>
__attribute__((target("avx2"))) void BoxPassVectors(const int32_t* in, int32_t* out, int32_t count,
                                                    int32_t radius, float scale) {
    constexpr int32_t kLanes = kVectors * 8;
    __m256i sums[kVectors];
    for (int32_t v = 0; v < kVectors; ++v) sums[v] = _mm256_setzero_si256();
    for (ptrdiff_t e = 0; e <= std::min(radius, count - 1); ++e)
        for (int32_t v = 0; v < kVectors; ++v)
            sums[v] = _mm256_add_epi32(sums[v], LoadLanes(in + e * kLanes + v * 8));
    const __m256 factor = _mm256_set1_ps(scale);
    const __m256 half = _mm256_set1_ps(0.5f);
    for (ptrdiff_t e = 0; e < count; ++e) {
        if (e > 0) {
            if (e + radius < count)
                for (int32_t v = 0; v < kVectors; ++v)
                    sums[v] =
                        _mm256_add_epi32(sums[v], LoadLanes(in + (e + radius) * kLanes + v * 8));
            if (e - radius - 1 >= 0)
                for (int32_t v = 0; v < kVectors; ++v)
                    sums[v] = _mm256_sub_epi32(sums[v],
                                               LoadLanes(in + (e - radius - 1) * kLanes + v * 8));
        }
        for (int32_t v = 0; v < kVectors; ++v) {
            const __m256 scaled = _mm256_mul_ps(_mm256_cvtepi32_ps(sums[v]), factor);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + e * kLanes + v * 8),
                                _mm256_cvttps_epi32(_mm256_add_ps(scaled, half)));
        }
    }
}

}  // namespace

__attribute__((target("avx2"))) void BoxPassAvx2(const int32_t* in, int32_t* out, int32_t count,
                                                 int32_t lanes, int32_t radius, float scale) {
    switch (lanes) {
        case 8:
            return BoxPassVectors<1>(in, out, count, radius, scale);
        case 16:
            return BoxPassVectors<2>(in, out, count, radius, scale);
        case 24:
            return BoxPassVectors<3>(in, out, count, radius, scale);
        case 32:
            return BoxPassVectors<4>(in, out, count, radius, scale);
        default:
            return BoxPassPlain(in, out, count, lanes, radius, scale);
    }
}

}  // namespace velmora
