// AVX2 variants of the run movers: the pixel gathers and scatters move eight pixels per
// vector (row runs through 4 x 4 transposes), the mask ones sixteen bytes (row runs through
// 16 x 16 transposes), the pack and unpack take eight pixels per
// step. The unpack uses the plain code's float expressions (Blur.h), so it gives identical
// bytes.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/Blur.h"
#include "siblings/velmora/BlurRuns.h"
#include "siblings/velmora/BlurVectorsAvx2.h"

namespace velmora {

namespace {

// Four rows of eight pixels become eight elements of four (elements 0 | 4, 1 | 5, 2 | 6,
// 3 | 7 in the four vectors), and back: each 128-bit half is a 4 x 4 transpose, which undoes
// itself.
__attribute__((target("avx2"))) void TransposeFours(__m256i v[4]) {
    const __m256i low01 = _mm256_unpacklo_epi32(v[0], v[1]);
    const __m256i high01 = _mm256_unpackhi_epi32(v[0], v[1]);
    const __m256i low23 = _mm256_unpacklo_epi32(v[2], v[3]);
    const __m256i high23 = _mm256_unpackhi_epi32(v[2], v[3]);
    v[0] = _mm256_unpacklo_epi64(low01, low23);
    v[1] = _mm256_unpackhi_epi64(low01, low23);
    v[2] = _mm256_unpacklo_epi64(high01, high23);
    v[3] = _mm256_unpackhi_epi64(high01, high23);
}

// Sixteen rows of sixteen bytes become sixteen columns, and back: interleaving pairs of
// rows, then pairs of those pairs, and so on, until each vector holds one column.
__attribute__((target("avx2"))) void TransposeSixteens(__m128i v[16]) {
    __m128i pairs[8][2], quads[4][4], octets[2][8];
    for (int32_t i = 0; i < 8; ++i) {
        pairs[i][0] = _mm_unpacklo_epi8(v[2 * i], v[2 * i + 1]);
        pairs[i][1] = _mm_unpackhi_epi8(v[2 * i], v[2 * i + 1]);
    }
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t h = 0; h < 2; ++h) {
            quads[j][2 * h] = _mm_unpacklo_epi16(pairs[2 * j][h], pairs[2 * j + 1][h]);
            quads[j][2 * h + 1] = _mm_unpackhi_epi16(pairs[2 * j][h], pairs[2 * j + 1][h]);
        }
    for (int32_t o = 0; o < 2; ++o)
        for (int32_t q = 0; q < 4; ++q) {
            octets[o][2 * q] = _mm_unpacklo_epi32(quads[2 * o][q], quads[2 * o + 1][q]);
            octets[o][2 * q + 1] = _mm_unpackhi_epi32(quads[2 * o][q], quads[2 * o + 1][q]);
        }
    for (int32_t d = 0; d < 8; ++d) {
        v[2 * d] = _mm_unpacklo_epi64(octets[0][d], octets[1][d]);
        v[2 * d + 1] = _mm_unpackhi_epi64(octets[0][d], octets[1][d]);
    }
}

bool IsMaskRowRunOfSixteen(const RunLayout& layout) {
    return layout.elementStep == 1 && layout.lines == 16;
}

bool IsColumnRunOfEight(const RunLayout& layout) {
    return layout.lineStep == 4 && layout.lines == 8 && layout.present == 8;
}

bool IsRowRunOfFour(const RunLayout& layout) {
    return layout.elementStep == 4 && layout.lines == 4;
}

// The elements from `first` on, for the plain movers to finish a run.
RunLayout Rest(const RunLayout& layout, int32_t first) {
    RunLayout rest = layout;
    rest.start += first * layout.elementStep;
    rest.count -= first;
    return rest;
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
        StoreVector(lanes + ptrdiff_t(i) * 4,
                    _mm256_cvtepu16_epi32(_mm256_castsi256_si128(products)));
        StoreVector(lanes + ptrdiff_t(i) * 4 + 8,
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
            v[k] = _mm256_cvtepi32_ps(LoadVector(lanes + ptrdiff_t(i) * 4 + k * 8));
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

__attribute__((target("avx2"))) void GatherPixelsAvx2(const RunLayout& layout, uint32_t* run) {
    if (IsColumnRunOfEight(layout)) {
        for (int32_t e = 0; e < layout.count; ++e)
            StoreVector(run + ptrdiff_t(e) * 8, LoadVector(layout.start + e * layout.elementStep));
        return;
    }
    if (!IsRowRunOfFour(layout)) return GatherRun(layout, run);
    int32_t e = 0;
    for (; e + 8 <= layout.count; e += 8) {
        __m256i v[4];
        for (int32_t g = 0; g < 4; ++g)
            v[g] = g < layout.present ? LoadVector(layout.start + g * layout.lineStep + e * 4)
                                      : _mm256_setzero_si256();
        TransposeFours(v);
        uint32_t* elements = run + ptrdiff_t(e) * 4;
        StoreVector(elements, _mm256_permute2x128_si256(v[0], v[1], 0x20));
        StoreVector(elements + 8, _mm256_permute2x128_si256(v[2], v[3], 0x20));
        StoreVector(elements + 16, _mm256_permute2x128_si256(v[0], v[1], 0x31));
        StoreVector(elements + 24, _mm256_permute2x128_si256(v[2], v[3], 0x31));
    }
    GatherRun(Rest(layout, e), run + ptrdiff_t(e) * 4);
}

__attribute__((target("avx2"))) void ScatterPixelsAvx2(const uint32_t* run,
                                                       const RunLayout& layout) {
    if (IsColumnRunOfEight(layout)) {
        for (int32_t e = 0; e < layout.count; ++e)
            StoreVector(layout.start + e * layout.elementStep, LoadVector(run + ptrdiff_t(e) * 8));
        return;
    }
    if (!IsRowRunOfFour(layout)) return ScatterRun(run, layout);
    int32_t e = 0;
    for (; e + 8 <= layout.count; e += 8) {
        const uint32_t* elements = run + ptrdiff_t(e) * 4;
        const __m256i pairs[4] = {LoadVector(elements), LoadVector(elements + 8),
                                  LoadVector(elements + 16), LoadVector(elements + 24)};
        __m256i v[4] = {_mm256_permute2x128_si256(pairs[0], pairs[2], 0x20),
                        _mm256_permute2x128_si256(pairs[0], pairs[2], 0x31),
                        _mm256_permute2x128_si256(pairs[1], pairs[3], 0x20),
                        _mm256_permute2x128_si256(pairs[1], pairs[3], 0x31)};
        TransposeFours(v);
        for (int32_t g = 0; g < layout.present; ++g)
            StoreVector(layout.start + g * layout.lineStep + e * 4, v[g]);
    }
    ScatterRun(run + ptrdiff_t(e) * 4, Rest(layout, e));
}

__attribute__((target("avx2"))) void GatherMaskAvx2(const RunLayout& layout, BYTE* run) {
    if (!IsMaskRowRunOfSixteen(layout)) return GatherRun(layout, run);
    int32_t e = 0;
    for (; e + 16 <= layout.count; e += 16) {
        __m128i v[16];
        for (int32_t g = 0; g < 16; ++g)
            v[g] = g < layout.present ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                            layout.start + g * layout.lineStep + e))
                                      : _mm_setzero_si128();
        TransposeSixteens(v);
        for (int32_t c = 0; c < 16; ++c)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(run + ptrdiff_t(e + c) * 16), v[c]);
    }
    GatherRun(Rest(layout, e), run + ptrdiff_t(e) * 16);
}

__attribute__((target("avx2"))) void ScatterMaskAvx2(const BYTE* run, const RunLayout& layout) {
    if (!IsMaskRowRunOfSixteen(layout)) return ScatterRun(run, layout);
    int32_t e = 0;
    for (; e + 16 <= layout.count; e += 16) {
        __m128i v[16];
        for (int32_t c = 0; c < 16; ++c)
            v[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + ptrdiff_t(e + c) * 16));
        TransposeSixteens(v);
        for (int32_t g = 0; g < layout.present; ++g)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(layout.start + g * layout.lineStep + e),
                             v[g]);
    }
    ScatterRun(run + ptrdiff_t(e) * 16, Rest(layout, e));
}

}  // namespace velmora
