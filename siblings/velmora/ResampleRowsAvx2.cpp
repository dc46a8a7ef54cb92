// AVX2 variants of the resampler's row passes. Values travel in 16-bit lanes and every
// pass multiplies them by pairs of 16-bit weights with pmaddwd into 32-bit sums: the
// vertical passes interleave two rows' values, the horizontal pass pairs each channel of
// two neighbouring line pixels. The finish of eight output pixels takes a short road where
// all eight are opaque (colour / 255, rounded, by a multiply) or all transparent, and
// otherwise divides: a reciprocal estimate gives a quotient within one of the exact one,
// which its remainder corrects, so the bytes are the plain variant's on every processor.
// The 2x reduction averages bytes directly where a block is wholly opaque (or read as
// opaque), where the alpha-weighted mean is the plain mean, and otherwise averages the
// weighted values with pavgw, which rounds as the general passes do.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include <type_traits>

#include "siblings/velmora/ResampleRows.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

VELMORA_AVX2 __m256i Load(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
VELMORA_AVX2 void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

// A pair of 16-bit weights as one 32-bit lane, first weight low.
VELMORA_AVX2 int32_t WeightPair(const int16_t* weights) {
    int32_t pair;
    __builtin_memcpy(&pair, weights, sizeof pair);
    return pair;
}

// The weighted values (not offset) of eight source pixels in 16 bits: `low` holds pixels
// 0, 1 and 4, 5, `high` pixels 2, 3 and 6, 7, each 128-bit half two pixels' four values.
VELMORA_AVX2 void Weigh(__m256i pixels, bool ignoreAlpha, __m256i* low, __m256i* high) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lowFactors, highFactors;
    if (ignoreAlpha) {
        pixels = _mm256_or_si256(pixels, _mm256_set1_epi32(int32_t(0xFF000000u)));
        lowFactors = highFactors = _mm256_set1_epi16(255);
    } else {
        // a a a 255 for each pixel: the alpha byte spread, 255 where the alpha's own goes.
        const __m256i alphaSlot = _mm256_set1_epi64x(int64_t{0x00FF} << 48);
        const __m256i lowAlphas =
            _mm256_setr_epi8(3, -1, 3, -1, 3, -1, -1, -1, 7, -1, 7, -1, 7, -1, -1, -1, 3, -1, 3, -1,
                             3, -1, -1, -1, 7, -1, 7, -1, 7, -1, -1, -1);
        const __m256i highAlphas =
            _mm256_setr_epi8(11, -1, 11, -1, 11, -1, -1, -1, 15, -1, 15, -1, 15, -1, -1, -1, 11, -1,
                             11, -1, 11, -1, -1, -1, 15, -1, 15, -1, 15, -1, -1, -1);
        lowFactors = _mm256_or_si256(_mm256_shuffle_epi8(pixels, lowAlphas), alphaSlot);
        highFactors = _mm256_or_si256(_mm256_shuffle_epi8(pixels, highAlphas), alphaSlot);
    }
    *low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), lowFactors);
    *high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), highFactors);
}

// Weighted values less the offset, as the passes read them.
VELMORA_AVX2 void WeighOffset(const BYTE* p, bool ignoreAlpha, __m256i* low, __m256i* high) {
    const __m256i flip = _mm256_set1_epi16(int16_t(0x8000));
    Weigh(Load(p), ignoreAlpha, low, high);
    *low = _mm256_xor_si256(*low, flip);
    *high = _mm256_xor_si256(*high, flip);
}

// How a pass rounds its sums: add `bias`, shift right by `bits`. The bias holds the half
// that rounds and, for a pass that finishes, the offset shifted up, so that the shift
// gives the values themselves: (s + h + 32768 * 2^b) >> b is ((s + h) >> b) + 32768.
struct Rounding {
    __m256i bias;
    __m128i bits;
};

VELMORA_AVX2 Rounding RoundingFor(int32_t bits, bool unoffset) {
    const int32_t half = int32_t{1} << (bits - 1);
    return {_mm256_set1_epi32(unoffset ? half + (kValueOffset << bits) : half),
            _mm_cvtsi32_si128(bits)};
}

VELMORA_AVX2 __m256i Round(__m256i sum, const Rounding& rounding) {
    return _mm256_sra_epi32(_mm256_add_epi32(sum, rounding.bias), rounding.bits);
}

// (value + 127) / 255, exact for every value up to 65025.
VELMORA_AVX2 __m256i RoundDivide255(__m256i value) {
    return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_add_epi32(value, _mm256_set1_epi32(127)),
                                                _mm256_set1_epi32(32897)),
                             23);
}

// FinishPixel on eight pixels, given as in FinishEight, with one reciprocal estimate for
// all eight alphas. The quotient is at most 255.5 and the estimate's relative error below
// 2^-11, so the truncated estimate is the exact quotient or one off it, which the remainder
// corrects.
VELMORA_AVX2 __m256i DivideEight(const __m256i (&values)[4]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    // The alphas of the eight pixels, in the order of FinishEight's result.
    const __m256i alphas = _mm256_unpackhi_epi64(_mm256_unpackhi_epi32(values[0], values[1]),
                                                 _mm256_unpackhi_epi32(values[2], values[3]));
    const __m256i alpha =
        _mm256_min_epi32(_mm256_max_epi32(alphas, zero), _mm256_set1_epi32(kFullAlpha));
    const __m256i alphaByte = RoundDivide255(alpha);
    const __m256i divisor = _mm256_max_epi32(_mm256_add_epi32(alpha, alpha), one);
    const __m256 reciprocal = _mm256_rcp_ps(_mm256_cvtepi32_ps(divisor));
    __m256i quotients[4];
    const auto divide = [&](auto index) __attribute__((target("avx2"))) {
        constexpr int kSpread = index() * 0x55;
        const __m256i pixelAlpha = _mm256_shuffle_epi32(alpha, kSpread);
        const __m256i pixelDivisor = _mm256_shuffle_epi32(divisor, kSpread);
        const __m256i colour =
            _mm256_min_epi32(_mm256_max_epi32(values[index()], zero), pixelAlpha);
        const __m256i dividend = _mm256_add_epi32(
            _mm256_sub_epi32(_mm256_slli_epi32(colour, 9), _mm256_add_epi32(colour, colour)),
            pixelAlpha);
        __m256i quotient = _mm256_cvttps_epi32(_mm256_mul_ps(
            _mm256_cvtepi32_ps(dividend), _mm256_shuffle_ps(reciprocal, reciprocal, kSpread)));
        const __m256i remainder =
            _mm256_sub_epi32(dividend, _mm256_mullo_epi32(quotient, pixelDivisor));
        quotient = _mm256_add_epi32(quotient, _mm256_cmpgt_epi32(zero, remainder));
        quotients[index()] = _mm256_sub_epi32(
            quotient, _mm256_cmpgt_epi32(remainder, _mm256_sub_epi32(pixelDivisor, one)));
    };
    divide(std::integral_constant<int, 0>{});
    divide(std::integral_constant<int, 1>{});
    divide(std::integral_constant<int, 2>{});
    divide(std::integral_constant<int, 3>{});
    const __m256i colours = _mm256_packus_epi16(_mm256_packs_epi32(quotients[0], quotients[1]),
                                                _mm256_packs_epi32(quotients[2], quotients[3]));
    const __m256i pixels = _mm256_or_si256(_mm256_and_si256(colours, _mm256_set1_epi32(0x00FFFFFF)),
                                           _mm256_slli_epi32(alphaByte, 24));
    return _mm256_andnot_si256(_mm256_cmpeq_epi32(alphaByte, zero), pixels);
}

// Eight finished pixels from four vectors of two pixels each (values not offset, one pixel
// per 128-bit half), as 32 bytes holding the pixels in the order v0 low, v1 low, v2 low,
// v3 low, then the high halves likewise.
VELMORA_AVX2 __m256i FinishEight(__m256i v0, __m256i v1, __m256i v2, __m256i v3) {
    const __m256i x = _mm256_packus_epi32(v0, v1);
    const __m256i y = _mm256_packus_epi32(v2, v3);
    const __m256i full = _mm256_set1_epi16(int16_t(kFullAlpha));
    const __m256i alphaWords = _mm256_set1_epi64x(int64_t(0xFFFF) << 48);
    // Saturation to 0..65535 keeps each value on its side of 65025 and of 127.
    const __m256i least = _mm256_min_epu16(x, y);
    const __m256i alphaOpaque =
        _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_max_epu16(least, full), least), alphaWords);
    if (_mm256_movemask_epi8(alphaOpaque) == int32_t(0xC0C0C0C0u)) {
        const __m256i bias = _mm256_set1_epi16(128);
        const __m256i scale = _mm256_set1_epi16(257);
        const auto divide = [&](__m256i v) __attribute__((target("avx2"))) {
            return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_min_epu16(v, full), bias), scale);
        };
        return _mm256_packus_epi16(divide(x), divide(y));
    }
    const __m256i most = _mm256_max_epu16(x, y);
    const __m256i limit = _mm256_set1_epi16(127);
    const __m256i alphaClear =
        _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_min_epu16(most, limit), most), alphaWords);
    if (_mm256_movemask_epi8(alphaClear) == int32_t(0xC0C0C0C0u)) return _mm256_setzero_si256();
    return DivideEight({v0, v1, v2, v3});
}

// Two output positions d (low half) and d + 1 (high half) of the horizontal pass: four
// rounded sums each. kPairs > 0 fixes the pairs of taps at compile time so the short runs
// of the common scales unroll; 0 takes them from `pairs`.
template <int32_t kPairs>
VELMORA_AVX2 __m256i FilterTwo(const int16_t* line, const int32_t* first, const int16_t* weights,
                               int32_t pairs, const Rounding& rounding, int32_t d) {
    if constexpr (kPairs > 0) pairs = kPairs;
    // b0 g0 r0 a0 b1 g1 r1 a1 to b0 b1 g0 g1 r0 r1 a0 a1 in each half.
    const __m256i channelPairs =
        _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3, 10,
                         11, 4, 5, 12, 13, 6, 7, 14, 15);
    const int16_t* run0 = line + static_cast<ptrdiff_t>(first[d]) * 4;
    const int16_t* run1 = line + static_cast<ptrdiff_t>(first[d + 1]) * 4;
    const int16_t* weights0 = weights + static_cast<ptrdiff_t>(d) * 2 * pairs;
    // Up to four pairs, both positions' weight pairs lie within the eight from weights0
    // (the table's padding covers the last): one load, spread by a permute.
    const __m256i near = kPairs > 0 && kPairs <= 4 ? Load(weights0) : _mm256_setzero_si256();
    const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, pairs, pairs, pairs, pairs);
    __m256i sum = _mm256_setzero_si256();
    for (int32_t j = 0; j < pairs; ++j) {
        const __m256i values =
            _mm256_shuffle_epi8(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(run1 + j * 8),
                                                    reinterpret_cast<const __m128i*>(run0 + j * 8)),
                                channelPairs);
        const __m256i weight =
            kPairs > 0 && kPairs <= 4
                ? _mm256_permutevar8x32_epi32(near, _mm256_add_epi32(spread, _mm256_set1_epi32(j)))
                : _mm256_set_m128i(_mm_set1_epi32(WeightPair(weights0 + 2 * pairs + j * 2)),
                                   _mm_set1_epi32(WeightPair(weights0 + j * 2)));
        sum = _mm256_add_epi32(sum, _mm256_madd_epi16(values, weight));
    }
    return Round(sum, rounding);
}

template <int32_t kPairs>
__attribute__((target("avx2"))) void FilterToLineWith(const int16_t* line, const int32_t* first,
                                                      const int16_t* weights, int32_t taps,
                                                      int32_t bits, int32_t width, int16_t* out) {
    const int32_t pairs = PairedTaps(taps) / 2;
    const Rounding rounding = RoundingFor(bits, false);
    int32_t d = 0;
    for (; d + 4 <= width; d += 4) {
        const __m256i sums01 = FilterTwo<kPairs>(line, first, weights, pairs, rounding, d);
        const __m256i sums23 = FilterTwo<kPairs>(line, first, weights, pairs, rounding, d + 2);
        // packs works within 128-bit halves, leaving the positions in the order 0, 2, 1, 3.
        Store(out + d * 4, _mm256_permute4x64_epi64(_mm256_packs_epi32(sums01, sums23),
                                                    _MM_SHUFFLE(3, 1, 2, 0)));
    }
    for (; d < width; ++d) FilterPixel(line, first, weights, taps, bits, d, StoreLinePixel, out);
}

template <int32_t kPairs>
__attribute__((target("avx2"))) void FilterToPixelsWith(const int16_t* line, const int32_t* first,
                                                        const int16_t* weights, int32_t taps,
                                                        int32_t bits, int32_t width, BYTE* out) {
    const int32_t pairs = PairedTaps(taps) / 2;
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const Rounding rounding = RoundingFor(bits, true);
    int32_t d = 0;
    for (; d + 8 <= width; d += 8) {
        const __m256i eight =
            FinishEight(FilterTwo<kPairs>(line, first, weights, pairs, rounding, d),
                        FilterTwo<kPairs>(line, first, weights, pairs, rounding, d + 2),
                        FilterTwo<kPairs>(line, first, weights, pairs, rounding, d + 4),
                        FilterTwo<kPairs>(line, first, weights, pairs, rounding, d + 6));
        Store(out + d * 4, _mm256_permutevar8x32_epi32(eight, order));
    }
    for (; d < width; ++d)
        FilterPixel(line, first, weights, taps, bits, d, StoreFinishedPixel, out);
}

// The four vectors of sums a vertical pass adds to for eight pixels: pixels 0 | 4, 1 | 5,
// 2 | 6 and 3 | 7 when the values come as Weigh gives them.
struct EightSums {
    __m256i v[4];
};

// Adds the pairs of two rows' values (each 32-bit lane one channel of both) times the pair
// of weights at `weights`.
VELMORA_AVX2 void AddPairs(EightSums& sums, const __m256i (&pairs)[4], const int16_t* weights) {
    const __m256i weight = _mm256_set1_epi32(WeightPair(weights));
    for (int i = 0; i < 4; ++i)
        sums.v[i] = _mm256_add_epi32(sums.v[i], _mm256_madd_epi16(pairs[i], weight));
}

VELMORA_AVX2 void AddTwoRows(EightSums& sums, __m256i firstLow, __m256i firstHigh,
                             __m256i secondLow, __m256i secondHigh, const int16_t* weights) {
    AddPairs(
        sums,
        {_mm256_unpacklo_epi16(firstLow, secondLow), _mm256_unpackhi_epi16(firstLow, secondLow),
         _mm256_unpacklo_epi16(firstHigh, secondHigh),
         _mm256_unpackhi_epi16(firstHigh, secondHigh)},
        weights);
}

}  // namespace

__attribute__((target("avx2"))) void BlendRowsAvx2(const BYTE* src, ptrdiff_t pitch,
                                                   const int16_t* weights, int32_t taps,
                                                   int32_t weightBits, int32_t width,
                                                   bool ignoreAlpha, int16_t* line) {
    const __m256i alphas = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const Rounding rounding = RoundingFor(weightBits, false);
    // Opaque pixels weigh 255 c, so their sum is 255 times the bytes' sum, less the offset
    // times the weights' total 2^bits; the bytes need no weighing, and two rows' bytes
    // interleaved and widened are the pairs pmaddwd takes.
    const Rounding opaqueRounding = {
        _mm256_set1_epi32((int32_t{1} << (weightBits - 1)) - (kValueOffset << weightBits)),
        rounding.bits};
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const BYTE* column = src + x * 4;
        bool opaque = ignoreAlpha;
        if (!opaque) {
            __m256i all = Load(column);
            for (int32_t k = 1; k < taps; ++k)
                all = _mm256_and_si256(all, Load(column + k * pitch));
            opaque = _mm256_testc_si256(all, alphas);
        }
        EightSums sums = {};
        __m256i rounded[4];
        if (opaque) {
            for (int32_t k = 0; k < taps; k += 2) {
                const BYTE* first = column + k * pitch;
                // A lone last tap pairs with itself under the padding's weight of 0.
                __m256i a = Load(first);
                __m256i b = k + 1 < taps ? Load(first + pitch) : a;
                if (ignoreAlpha) {
                    a = _mm256_or_si256(a, alphas);
                    b = _mm256_or_si256(b, alphas);
                }
                const __m256i low = _mm256_unpacklo_epi8(a, b);   // pixels 0, 1 | 4, 5
                const __m256i high = _mm256_unpackhi_epi8(a, b);  // pixels 2, 3 | 6, 7
                AddPairs(sums,
                         {_mm256_unpacklo_epi8(low, zero), _mm256_unpackhi_epi8(low, zero),
                          _mm256_unpacklo_epi8(high, zero), _mm256_unpackhi_epi8(high, zero)},
                         weights + k);
            }
            for (int i = 0; i < 4; ++i)
                rounded[i] = Round(_mm256_sub_epi32(_mm256_slli_epi32(sums.v[i], 8), sums.v[i]),
                                   opaqueRounding);
        } else {
            for (int32_t k = 0; k < taps; k += 2) {
                const BYTE* first = column + k * pitch;
                const BYTE* second = k + 1 < taps ? first + pitch : first;
                __m256i firstLow, firstHigh, secondLow, secondHigh;
                WeighOffset(first, false, &firstLow, &firstHigh);
                WeighOffset(second, false, &secondLow, &secondHigh);
                AddTwoRows(sums, firstLow, firstHigh, secondLow, secondHigh, weights + k);
            }
            for (int i = 0; i < 4; ++i) rounded[i] = Round(sums.v[i], rounding);
        }
        // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
        const __m256i low = _mm256_packs_epi32(rounded[0], rounded[1]);
        const __m256i high = _mm256_packs_epi32(rounded[2], rounded[3]);
        Store(line + x * 4, _mm256_permute2x128_si256(low, high, 0x20));
        Store(line + x * 4 + 16, _mm256_permute2x128_si256(low, high, 0x31));
    }
    for (; x < width; ++x)
        BlendRowsPixel(src + x * 4, pitch, weights, taps, weightBits, ignoreAlpha, line + x * 4);
}

__attribute__((target("avx2"))) void BlendLinesAvx2(const int16_t* const* lines,
                                                    const int16_t* weights, int32_t taps,
                                                    int32_t weightBits, int32_t width, BYTE* out) {
    const Rounding rounding = RoundingFor(weightBits, true);
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        EightSums sums = {};
        // lines holds a padding line for an odd count, under a weight of 0.
        for (int32_t k = 0; k < taps; k += 2) {
            const int16_t* first = lines[k] + x * 4;
            const int16_t* second = lines[k + 1] + x * 4;
            // Pixels 0..3 then 4..7 of each line; the sums come out as 0 | 2, 1 | 3, 4 | 6
            // and 5 | 7.
            AddTwoRows(sums, Load(first), Load(first + 16), Load(second), Load(second + 16),
                       weights + k);
        }
        __m256i values[4];
        for (int i = 0; i < 4; ++i) values[i] = Round(sums.v[i], rounding);
        const __m256i eight = FinishEight(values[0], values[1], values[2], values[3]);
        // Pixels 0, 1, 4, 5, 2, 3, 6, 7.
        Store(out + x * 4, _mm256_permute4x64_epi64(eight, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    for (; x < width; ++x) BlendLinesPixel(lines, weights, taps, weightBits, x, out + x * 4);
}

namespace {

// Calls `filter` with the pairs of taps as a compile-time constant for the short runs of
// the common scales, else with 0 (taken at run time).
template <typename Filter>
VELMORA_AVX2 void WithPairs(int32_t taps, Filter filter) {
    switch (PairedTaps(taps) / 2) {
        case 1:
            return filter(std::integral_constant<int32_t, 1>{});
        case 2:
            return filter(std::integral_constant<int32_t, 2>{});
        case 3:
            return filter(std::integral_constant<int32_t, 3>{});
        default:
            return filter(std::integral_constant<int32_t, 0>{});
    }
}

}  // namespace

__attribute__((target("avx2"))) void FilterToLineAvx2(const int16_t* line, const int32_t* first,
                                                      const int16_t* weights, int32_t taps,
                                                      int32_t weightBits, int32_t width,
                                                      int16_t* out) {
    WithPairs(
        taps, [=](auto pairs) __attribute__((target("avx2"))) {
            FilterToLineWith<pairs()>(line, first, weights, taps, weightBits, width, out);
        });
}

__attribute__((target("avx2"))) void FilterToPixelsAvx2(const int16_t* line, const int32_t* first,
                                                        const int16_t* weights, int32_t taps,
                                                        int32_t weightBits, int32_t width,
                                                        BYTE* out) {
    WithPairs(
        taps, [=](auto pairs) __attribute__((target("avx2"))) {
            FilterToPixelsWith<pairs()>(line, first, weights, taps, weightBits, width, out);
        });
}

__attribute__((target("avx2"))) void WeighRowAvx2(const BYTE* src, int32_t width, bool ignoreAlpha,
                                                  int16_t* line) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i low, high;
        WeighOffset(src + x * 4, ignoreAlpha, &low, &high);
        Store(line + x * 4, _mm256_permute2x128_si256(low, high, 0x20));
        Store(line + x * 4 + 16, _mm256_permute2x128_si256(low, high, 0x31));
    }
    if (x < width) WeighRowPlain(src + x * 4, width - x, ignoreAlpha, line + x * 4);
}

namespace {

// The even and odd pixels of two vectors of eight: pixels 0, 2, 8, 10 | 4, 6, 12, 14 and
// the ones after them.
VELMORA_AVX2 __m256i EvenPixels(__m256i first, __m256i second) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), 0x88));
}
VELMORA_AVX2 __m256i OddPixels(__m256i first, __m256i second) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), 0xDD));
}

// Eight output pixels of a block whose alpha all reads 255: (a + b + c + d + 2) / 4 per
// channel, by byte averages. Averaging the two rows (x of a, c and y of b, d) and then x
// and y rounds up twice; the exact mean is one less exactly where a sum of a pair was odd
// and x + y is odd too. The general passes give these bytes as well: their averages of
// values 255 c round halves up, which moves the mean by less than the 1/4 that would
// change its rounding.
VELMORA_AVX2 __m256i HalveOpaque(const __m256i* rows, bool ignoreAlpha) {
    const __m256i firstAverage = _mm256_avg_epu8(rows[0], rows[2]);   // pixels 0..7
    const __m256i secondAverage = _mm256_avg_epu8(rows[1], rows[3]);  // pixels 8..15
    const __m256i firstOdd = _mm256_xor_si256(rows[0], rows[2]);
    const __m256i secondOdd = _mm256_xor_si256(rows[1], rows[3]);
    const __m256i x = EvenPixels(firstAverage, secondAverage);
    const __m256i y = OddPixels(firstAverage, secondAverage);
    const __m256i pairOdd =
        _mm256_or_si256(EvenPixels(firstOdd, secondOdd), OddPixels(firstOdd, secondOdd));
    const __m256i excess =
        _mm256_and_si256(_mm256_and_si256(pairOdd, _mm256_xor_si256(x, y)), _mm256_set1_epi8(1));
    // Outputs 0, 1, 4, 5 | 2, 3, 6, 7.
    __m256i bytes = _mm256_permute4x64_epi64(_mm256_sub_epi8(_mm256_avg_epu8(x, y), excess),
                                             _MM_SHUFFLE(3, 1, 2, 0));
    if (ignoreAlpha) bytes = _mm256_or_si256(bytes, _mm256_set1_epi32(int32_t(0xFF000000u)));
    return bytes;
}

// Four output pixels from eight source pixels of each of two rows, alpha-weighted: the rows
// averaged, then the columns, as HalvePixel does; two vectors of two pixels each, as
// FinishEight takes them.
VELMORA_AVX2 void HalveWeighted(const BYTE* top, const BYTE* bottom, __m256i* first,
                                __m256i* second) {
    __m256i topLow, topHigh, bottomLow, bottomHigh;
    Weigh(Load(top), false, &topLow, &topHigh);
    Weigh(Load(bottom), false, &bottomLow, &bottomHigh);
    const __m256i low = _mm256_avg_epu16(topLow, bottomLow);     // pixels 0, 1 | 4, 5
    const __m256i high = _mm256_avg_epu16(topHigh, bottomHigh);  // pixels 2, 3 | 6, 7
    // Outputs 0, 1 | 2, 3: pixels 0, 2 | 4, 6 averaged with pixels 1, 3 | 5, 7.
    const __m256i outputs =
        _mm256_avg_epu16(_mm256_unpacklo_epi64(low, high), _mm256_unpackhi_epi64(low, high));
    *first = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(outputs));
    *second = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(outputs, 1));
}

}  // namespace

__attribute__((target("avx2"))) void HalveRowAvx2(const BYTE* src, ptrdiff_t pitch, int32_t width,
                                                  bool ignoreAlpha, BYTE* out) {
    const __m256i alphas = _mm256_set1_epi32(int32_t(0xFF000000u));
    // FinishEight's order of outputs 0 | 1, 2 | 3, 4 | 5, 6 | 7 back to 0..7.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int32_t d = 0;
    for (; d + 8 <= width; d += 8) {
        const BYTE* top = src + d * 8;
        const __m256i rows[4] = {Load(top), Load(top + 32), Load(top + pitch),
                                 Load(top + pitch + 32)};
        const __m256i all = _mm256_and_si256(_mm256_and_si256(rows[0], rows[1]),
                                             _mm256_and_si256(rows[2], rows[3]));
        if (ignoreAlpha || _mm256_testc_si256(all, alphas)) {
            Store(out + d * 4, HalveOpaque(rows, ignoreAlpha));
            continue;
        }
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(rows[0], rows[1]), _mm256_or_si256(rows[2], rows[3]));
        if (_mm256_testz_si256(any, alphas)) {
            Store(out + d * 4, _mm256_setzero_si256());
            continue;
        }
        __m256i outputs[4];
        HalveWeighted(top, top + pitch, &outputs[0], &outputs[1]);
        HalveWeighted(top + 32, top + pitch + 32, &outputs[2], &outputs[3]);
        const __m256i eight = FinishEight(outputs[0], outputs[1], outputs[2], outputs[3]);
        Store(out + d * 4, _mm256_permutevar8x32_epi32(eight, order));
    }
    if (d < width) HalveRowPlain(src + d * 8, pitch, width - d, ignoreAlpha, out + d * 4);
}

#undef VELMORA_AVX2

}  // namespace velmora
