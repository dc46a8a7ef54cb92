// AVX2 variants of the resampler's row passes. Both general passes hold two pixels per
// 256-bit vector (four 32-bit values each); the finish divides in single precision and
// corrects the quotient by its remainder, which gives the exact integer quotient of the
// plain variant. The box reduction sums bytes in 16-bit lanes for blocks that are wholly
// opaque (or read as opaque), where the alpha-weighted mean is the plain mean, and for
// wholly transparent blocks writes transparent black; mixed blocks take the exact weighted sums.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/ResampleRows.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

// The four weighted values of each of two pixels, one per 128-bit half, whose channels
// are already widened to 32 bits.
VELMORA_AVX2 __m256i WeighWidened(__m256i v, bool ignoreAlpha) {
    const __m256i all255 = _mm256_set1_epi32(255);
    if (ignoreAlpha) v = _mm256_blend_epi32(v, all255, 0x88);
    const __m256i factor = _mm256_blend_epi32(_mm256_shuffle_epi32(v, 0xFF), all255, 0x88);
    return _mm256_mullo_epi32(v, factor);
}

// The four weighted values of two adjacent source pixels.
VELMORA_AVX2 __m256i WeighPair(const BYTE* p, bool ignoreAlpha) {
    return WeighWidened(
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))), ignoreAlpha);
}

VELMORA_AVX2 __m128i WidenPixel(const BYTE* p) {
    int32_t bytes;
    __builtin_memcpy(&bytes, p, sizeof bytes);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes));
}

VELMORA_AVX2 __m256i RoundShiftAll(__m256i v, int32_t bits) {
    const __m256i half = _mm256_set1_epi32(int32_t{1} << (bits - 1));
    return _mm256_sra_epi32(_mm256_add_epi32(v, half), _mm_cvtsi32_si128(bits));
}

// (value + 127) / 255, exact for every value up to 65025.
VELMORA_AVX2 __m256i RoundDivide255(__m256i value) {
    return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_add_epi32(value, _mm256_set1_epi32(127)),
                                                _mm256_set1_epi32(32897)),
                             23);
}

// FinishPixel on two pixels; the result holds one output byte per 32-bit lane. Where both
// are opaque, colour / alpha * 255 rounded is colour / 255 rounded (no dividend of the
// form 255 k + 127.5 is an integer), which needs no division.
VELMORA_AVX2 __m256i FinishPair(__m256i values) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i full = _mm256_set1_epi32(kFullAlpha);
    const __m256i alpha =
        _mm256_min_epi32(_mm256_max_epi32(_mm256_shuffle_epi32(values, 0xFF), zero), full);
    const __m256i colour = _mm256_min_epi32(_mm256_max_epi32(values, zero), alpha);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) return RoundDivide255(colour);
    const __m256i alphaByte = RoundDivide255(alpha);
    const __m256i dividend =
        _mm256_add_epi32(_mm256_mullo_epi32(colour, _mm256_set1_epi32(510)), alpha);
    const __m256i divisor = _mm256_max_epi32(_mm256_add_epi32(alpha, alpha), one);
    __m256i quotient = _mm256_cvttps_epi32(
        _mm256_div_ps(_mm256_cvtepi32_ps(dividend), _mm256_cvtepi32_ps(divisor)));
    const __m256i remainder = _mm256_sub_epi32(dividend, _mm256_mullo_epi32(quotient, divisor));
    quotient = _mm256_add_epi32(quotient, _mm256_cmpgt_epi32(zero, remainder));
    quotient =
        _mm256_sub_epi32(quotient, _mm256_cmpgt_epi32(remainder, _mm256_sub_epi32(divisor, one)));
    quotient = _mm256_andnot_si256(_mm256_cmpeq_epi32(alphaByte, zero), quotient);
    return _mm256_blend_epi32(quotient, alphaByte, 0x88);
}

// Four finished pixels (two pairs) as 16 bytes in order.
VELMORA_AVX2 __m128i PackPairs(__m256i pair01, __m256i pair23) {
    // packs works within 128-bit halves, leaving the pixels in the order 0, 2, 1, 3.
    const __m256i words =
        _mm256_permute4x64_epi64(_mm256_packs_epi32(pair01, pair23), _MM_SHUFFLE(3, 1, 2, 0));
    return _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

// sum plus the two pixels of `values` (one per half) times their own weights.
VELMORA_AVX2 __m256i AddWeighted(__m256i sum, int32_t weight0, int32_t weight1, __m256i values) {
    const __m256i weight = _mm256_set_m128i(_mm_set1_epi32(weight1), _mm_set1_epi32(weight0));
    return _mm256_add_epi32(sum, _mm256_mullo_epi32(weight, values));
}

// Output pixels d (low half) and d + 1 (high half), before the finish. kTaps > 0 fixes the
// run length at compile time so the short runs of the common scales unroll; 0 takes it
// from `taps`.
template <int32_t kTaps>
VELMORA_AVX2 __m256i FilterPixelPair(const int32_t* line, const int32_t* first,
                                     const int32_t* weights, int32_t taps, int32_t bits,
                                     int32_t d) {
    if constexpr (kTaps > 0) taps = kTaps;
    const int32_t* run0 = line + static_cast<ptrdiff_t>(first[d]) * 4;
    const int32_t* run1 = line + static_cast<ptrdiff_t>(first[d + 1]) * 4;
    const int32_t* weights0 = weights + static_cast<ptrdiff_t>(d) * taps;
    const int32_t* weights1 = weights0 + taps;
    __m256i sum = _mm256_setzero_si256();
    for (int32_t k = 0; k < taps; ++k) {
        const __m256i pixels =
            _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(run1 + k * 4)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(run0 + k * 4)));
        sum = AddWeighted(sum, weights0[k], weights1[k], pixels);
    }
    return FinishPair(RoundShiftAll(sum, bits + kLineFractionBits));
}

template <int32_t kTaps>
__attribute__((target("avx2"))) void FilterLineWithTaps(const int32_t* line, const int32_t* first,
                                                        const int32_t* weights, int32_t taps,
                                                        int32_t bits, int32_t width, BYTE* out) {
    int32_t d = 0;
    for (; d + 4 <= width; d += 4) {
        const __m256i pair01 = FilterPixelPair<kTaps>(line, first, weights, taps, bits, d);
        const __m256i pair23 = FilterPixelPair<kTaps>(line, first, weights, taps, bits, d + 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + d * 4), PackPairs(pair01, pair23));
    }
    for (; d < width; ++d)
        FilterPixel(line, first[d], weights + static_cast<ptrdiff_t>(d) * taps, taps, bits,
                    out + d * 4);
}

// Puts the same channel of neighbouring pixels side by side within each 128-bit half:
// b0 b1 g0 g1 r0 r1 a0 a1, then the same for pixels 2 and 3.
VELMORA_AVX2 __m256i PairChannels(__m256i pixels) {
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0,
                                           4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, order), _mm256_set1_epi8(1));
}

enum class Block { Opaque, Transparent, Mixed };

// What the alpha bytes of the block's rows (all of `rows`) say about it.
VELMORA_AVX2 Block Classify(const __m256i* rows, int32_t count, bool ignoreAlpha) {
    if (ignoreAlpha) return Block::Opaque;
    const __m256i alphas = _mm256_set1_epi32(int32_t(0xFF000000u));
    __m256i all = rows[0], any = rows[0];
    for (int32_t i = 1; i < count; ++i) {
        all = _mm256_and_si256(all, rows[i]);
        any = _mm256_or_si256(any, rows[i]);
    }
    if (_mm256_testc_si256(all, alphas)) return Block::Opaque;
    if (_mm256_testz_si256(any, alphas)) return Block::Transparent;
    return Block::Mixed;
}

VELMORA_AVX2 __m256i LoadRow(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Output pixels d and d + 1 of a box reduction by `factor`, alpha-weighted exactly as
// BoxPixel does: the sums of the two blocks' weighted values, halves of one vector each.
VELMORA_AVX2 __m256i BoxPairExact(const BYTE* src, ptrdiff_t pitch, int32_t factor) {
    __m256i first = _mm256_setzero_si256(), second = _mm256_setzero_si256();
    for (int32_t y = 0; y < factor; ++y)
        for (int32_t x = 0; x < factor; x += 2) {
            const BYTE* row = src + y * pitch + x * 4;
            first = _mm256_add_epi32(first, WeighPair(row, false));
            second = _mm256_add_epi32(second, WeighPair(row + factor * 4, false));
        }
    const __m256i sum = _mm256_add_epi32(_mm256_permute2x128_si256(first, second, 0x20),
                                         _mm256_permute2x128_si256(first, second, 0x31));
    return FinishPair(RoundShiftAll(sum, factor == 2 ? 2 : 4));
}

// Eight output pixels of a 2x reduction from sixteen source pixels of each of two rows.
VELMORA_AVX2 void HalveEight(const BYTE* src, ptrdiff_t pitch, bool ignoreAlpha, BYTE* out) {
    const __m256i rows[4] = {LoadRow(src), LoadRow(src + 32), LoadRow(src + pitch),
                             LoadRow(src + pitch + 32)};
    switch (Classify(rows, 4, ignoreAlpha)) {
        case Block::Opaque: {
            const __m256i two = _mm256_set1_epi16(2);
            const __m256i low = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_add_epi16(PairChannels(rows[0]), PairChannels(rows[2])),
                                 two),
                2);
            const __m256i high = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_add_epi16(PairChannels(rows[1]), PairChannels(rows[3])),
                                 two),
                2);
            // packus works within 128-bit halves, leaving the pixel pairs in the order 0, 2, 1, 3.
            __m256i bytes =
                _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(3, 1, 2, 0));
            if (ignoreAlpha)
                bytes = _mm256_or_si256(bytes, _mm256_set1_epi32(int32_t(0xFF000000u)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
            return;
        }
        case Block::Transparent:
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_setzero_si256());
            return;
        case Block::Mixed:
            for (int32_t d = 0; d < 8; d += 4)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + d * 4),
                                 PackPairs(BoxPairExact(src + d * 8, pitch, 2),
                                           BoxPairExact(src + d * 8 + 16, pitch, 2)));
            return;
    }
}

// Two output pixels of a 4x reduction from eight source pixels of each of four rows.
VELMORA_AVX2 void QuarterTwo(const BYTE* src, ptrdiff_t pitch, bool ignoreAlpha, BYTE* out) {
    const __m256i rows[4] = {LoadRow(src), LoadRow(src + pitch), LoadRow(src + 2 * pitch),
                             LoadRow(src + 3 * pitch)};
    switch (Classify(rows, 4, ignoreAlpha)) {
        case Block::Opaque: {
            __m256i sum =
                _mm256_add_epi16(_mm256_add_epi16(PairChannels(rows[0]), PairChannels(rows[1])),
                                 _mm256_add_epi16(PairChannels(rows[2]), PairChannels(rows[3])));
            sum = _mm256_add_epi16(sum, _mm256_bsrli_epi128(sum, 8));
            sum = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(8)), 4);
            const __m256i bytes = _mm256_packus_epi16(sum, sum);
            __m128i two = _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes),
                                             _mm256_extracti128_si256(bytes, 1));
            if (ignoreAlpha) two = _mm_or_si128(two, _mm_set1_epi32(int32_t(0xFF000000u)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), two);
            return;
        }
        case Block::Transparent:
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_setzero_si128());
            return;
        case Block::Mixed: {
            const __m256i pair = BoxPairExact(src, pitch, 4);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), PackPairs(pair, pair));
            return;
        }
    }
}

}  // namespace

__attribute__((target("avx2"))) void BlendRowsAvx2(const BYTE* src, ptrdiff_t pitch,
                                                   const int32_t* weights, int32_t taps,
                                                   int32_t weightBits, int32_t width,
                                                   bool ignoreAlpha, int32_t* line) {
    int32_t x = 0;
    for (; x + 2 <= width; x += 2) {
        __m256i sum = _mm256_setzero_si256();
        for (int32_t k = 0; k < taps; ++k)
            sum = _mm256_add_epi32(
                sum, _mm256_mullo_epi32(_mm256_set1_epi32(weights[k]),
                                        WeighPair(src + k * pitch + x * 4, ignoreAlpha)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + x * 4),
                            RoundShiftAll(sum, weightBits - kLineFractionBits));
    }
    for (; x < width; ++x)
        BlendPixel(src + x * 4, pitch, weights, taps, weightBits, ignoreAlpha, line + x * 4);
}

__attribute__((target("avx2"))) void FilterLineAvx2(const int32_t* line, const int32_t* first,
                                                    const int32_t* weights, int32_t taps,
                                                    int32_t weightBits, int32_t width, BYTE* out) {
    switch (taps) {
        case 1:
            return FilterLineWithTaps<1>(line, first, weights, taps, weightBits, width, out);
        case 2:
            return FilterLineWithTaps<2>(line, first, weights, taps, weightBits, width, out);
        case 3:
            return FilterLineWithTaps<3>(line, first, weights, taps, weightBits, width, out);
        case 4:
            return FilterLineWithTaps<4>(line, first, weights, taps, weightBits, width, out);
        default:
            return FilterLineWithTaps<0>(line, first, weights, taps, weightBits, width, out);
    }
}

__attribute__((target("avx2"))) void BoxRowAvx2(const BYTE* src, ptrdiff_t pitch, int32_t factor,
                                                int32_t width, bool ignoreAlpha, BYTE* out) {
    int32_t d = 0;
    if (factor == 2)
        for (; d + 8 <= width; d += 8) HalveEight(src + d * 8, pitch, ignoreAlpha, out + d * 4);
    else
        for (; d + 2 <= width; d += 2) QuarterTwo(src + d * 16, pitch, ignoreAlpha, out + d * 4);
    for (; d < width; ++d) BoxPixel(src + d * factor * 4, pitch, factor, ignoreAlpha, out + d * 4);
}

__attribute__((target("avx2"))) void FilterRowAvx2(const BYTE* src, const int32_t* first,
                                                   const int32_t* weights, int32_t taps,
                                                   int32_t weightBits, int32_t width,
                                                   bool ignoreAlpha, int32_t* line) {
    int32_t d = 0;
    for (; d + 2 <= width; d += 2) {
        const BYTE* run0 = src + static_cast<ptrdiff_t>(first[d]) * 4;
        const BYTE* run1 = src + static_cast<ptrdiff_t>(first[d + 1]) * 4;
        const int32_t* weights0 = weights + static_cast<ptrdiff_t>(d) * taps;
        const int32_t* weights1 = weights0 + taps;
        __m256i sum = _mm256_setzero_si256();
        for (int32_t k = 0; k < taps; ++k) {
            const __m256i pixels =
                WeighWidened(_mm256_set_m128i(WidenPixel(run1 + k * 4), WidenPixel(run0 + k * 4)),
                             ignoreAlpha);
            sum = AddWeighted(sum, weights0[k], weights1[k], pixels);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + d * 4),
                            RoundShiftAll(sum, weightBits - kLineFractionBits));
    }
    if (d < width) FilterRowPlain(src, first + d, weights + static_cast<ptrdiff_t>(d) * taps, taps,
                                  weightBits, width - d, ignoreAlpha, line + d * 4);
}

__attribute__((target("avx2"))) void BlendLinesAvx2(const int32_t* const* lines,
                                                    const int32_t* weights, int32_t taps,
                                                    int32_t weightBits, int32_t width, BYTE* out) {
    const auto pair = [=](int32_t x) __attribute__((target("avx2"))) {
        __m256i sum = _mm256_setzero_si256();
        for (int32_t k = 0; k < taps; ++k)
            sum = _mm256_add_epi32(
                sum, _mm256_mullo_epi32(_mm256_set1_epi32(weights[k]),
                                        _mm256_loadu_si256(
                                            reinterpret_cast<const __m256i*>(lines[k] + x * 4))));
        return FinishPair(RoundShiftAll(sum, weightBits + kLineFractionBits));
    };
    int32_t x = 0;
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), PackPairs(pair(x), pair(x + 2)));
    for (; x < width; ++x)
        FinishFromLines(weights, taps, weightBits, [lines, x](int32_t k) { return lines[k] + x * 4; },
                        out + x * 4);
}

#undef VELMORA_AVX2

}  // namespace velmora
