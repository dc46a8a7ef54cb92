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

__attribute__((target("avx2"))) void StoreLanes(int32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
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

// Eight pixels at a time: widened to 16 bits, each byte times its pixel's alpha (255 in
// the alpha lane) fits 16 bits exactly, then widened again to the 32-bit lanes.
__attribute__((target("avx2"))) void PackPixelsAvx2(const uint32_t* pixels, int32_t count,
                                                    int32_t* lanes) {
    const __m256i alphaBytes =
        _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1,
                         6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
    const __m256i full = _mm256_set1_epi16(255);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256i wide =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)));
        const __m256i factor =
            _mm256_blendv_epi8(_mm256_shuffle_epi8(wide, alphaBytes), full, alphaLane);
        const __m256i products = _mm256_mullo_epi16(wide, factor);
        StoreLanes(lanes + ptrdiff_t(i) * 4,
                   _mm256_cvtepu16_epi32(_mm256_castsi256_si128(products)));
        StoreLanes(lanes + ptrdiff_t(i) * 4 + 8,
                   _mm256_cvtepu16_epi32(_mm256_extracti128_si256(products, 1)));
    }
    PackPixelsPlain(pixels + i, count - i, lanes + ptrdiff_t(i) * 4);
}

// Eight pixels at a time: their alphas gathered into one vector take one division, whose
// quotients (exact IEEE ones, like the plain code's) go back to each pixel's lanes.
__attribute__((target("avx2"))) void UnpackPixelsAvx2(const int32_t* lanes, uint32_t* pixels,
                                                      int32_t count) {
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 toAlpha = _mm256_set1_ps(1.f / 255.f);
    const __m256 full = _mm256_set1_ps(255.f);
    const __m256 one = _mm256_set1_ps(1.f);
    // The packs below leave the pixels in the order 0 2 4 6 1 3 5 7.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256 v[4];
        for (int32_t k = 0; k < 4; ++k)
            v[k] = _mm256_cvtepi32_ps(LoadLanes(lanes + ptrdiff_t(i) * 4 + k * 8));
        // Alphas of pixels 0 2 4 6 | 1 3 5 7.
        const __m256 alphas = _mm256_shuffle_ps(_mm256_shuffle_ps(v[0], v[1], 0xFF),
                                                _mm256_shuffle_ps(v[2], v[3], 0xFF), 0x88);
        const __m256 empty = _mm256_cmp_ps(alphas, _mm256_setzero_ps(), _CMP_EQ_OQ);
        const __m256 toColour = _mm256_div_ps(full, _mm256_max_ps(alphas, one));
        __m256i values[4];
        for (int32_t k = 0; k < 4; ++k) {
            const __m256 spread = k == 0   ? _mm256_permute_ps(toColour, 0x00)
                                  : k == 1 ? _mm256_permute_ps(toColour, 0x55)
                                  : k == 2 ? _mm256_permute_ps(toColour, 0xAA)
                                           : _mm256_permute_ps(toColour, 0xFF);
            const __m256 factor = _mm256_blend_ps(spread, toAlpha, 0x88);
            values[k] = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(v[k], factor), half));
        }
        // Saturating packs clamp each (non-negative) value to 255, as the plain code's min
        // does; the first is the signed one so that the second sees no value past 32767.
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(values[0], values[1]),
                                                  _mm256_packs_epi32(values[2], values[3]));
        const __m256i kept = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        const __m256i result =
            _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(bytes, order), kept,
                               _mm256_permutevar8x32_epi32(_mm256_castps_si256(empty), order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), result);
    }
    UnpackPixelsPlain(lanes + ptrdiff_t(i) * 4, pixels + i, count - i);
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
