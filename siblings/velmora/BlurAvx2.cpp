// AVX2 variants of the box pass and of the pixel run movers. The pass keeps the sums of
// eight interleaved lanes per vector, up to four vectors per element; the movers take one
// pixel's four lanes per vector. Both use the plain code's integer sums and float
// expressions (Blur.h), so they give identical values.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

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

__attribute__((target("avx2"))) void PackOne(const BYTE* p, int32_t* lanes) {
    int32_t bytes;
    std::memcpy(&bytes, p, 4);
    const __m128i v = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes));
    const __m128i factor = _mm_blend_epi32(_mm_shuffle_epi32(v, 0xFF), _mm_set1_epi32(255), 0x8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_mullo_epi32(v, factor));
}

__attribute__((target("avx2"))) void UnpackOne(const int32_t* lanes, BYTE* p) {
    const int32_t alpha = lanes[3];
    if (alpha == 0) return;
    const __m128 toColour = _mm_set1_ps(255.f / float(alpha));
    const __m128 scaled = _mm_mul_ps(
        _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes))), toColour);
    __m128i values = _mm_cvttps_epi32(_mm_add_ps(scaled, _mm_set1_ps(0.5f)));
    values = _mm_min_epi32(values, _mm_set1_epi32(255));
    values = _mm_insert_epi32(values, int32_t(float(alpha) * (1.f / 255.f) + 0.5f), 3);
    const int32_t bytes =
        _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(values, values), _mm_setzero_si128()));
    std::memcpy(p, &bytes, 4);
}

}  // namespace

__attribute__((target("avx2"))) void PackPixelsAvx2(const RunLayout& layout, int32_t* run) {
    for (int32_t e = 0; e < layout.count; ++e) {
        int32_t* element = run + static_cast<ptrdiff_t>(e) * layout.lanes;
        const BYTE* first = layout.start + e * layout.elementStep;
        for (int32_t g = 0; g < layout.present; ++g)
            PackOne(first + g * layout.lineStep, element + g * 4);
        for (int32_t l = layout.present * 4; l < layout.lanes; l += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(element + l), _mm_setzero_si128());
    }
}

__attribute__((target("avx2"))) void UnpackPixelsAvx2(const int32_t* run, const RunLayout& layout) {
    for (int32_t e = 0; e < layout.count; ++e) {
        const int32_t* element = run + static_cast<ptrdiff_t>(e) * layout.lanes;
        BYTE* first = layout.start + e * layout.elementStep;
        for (int32_t g = 0; g < layout.present; ++g)
            UnpackOne(element + g * 4, first + g * layout.lineStep);
    }
}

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
