// AVX2 variant of the turn's wholly covered runs for the Catmull-Rom filter, and for the
// bilinear one on an opaque source. Positions are computed four pixels at a time as the
// plain variant computes them; each pixel whose taps lie inside the picture is then summed
// separably, which the exact integer sums allow: each tap column is first weighted down its
// rows, then the columns across.
//
// An opaque source, and a soft one's pixels whose taps are all opaque, need only the
// weighted colour: the vertical sums of bytes times 16-bit weights fit pairwise
// multiply-adds, the horizontal ones 32-bit lanes, and the result is the opaque road's
// shift (TransformRows.h). Other pixels weight each colour by its alpha first; those products (up
// to 255 x 255) are biased by -32768 into signed 16 bits for the multiply-adds and the bias is
// taken back out, the weights of a column adding up to 256. Its horizontal sums can pass 2^32, so
// they are taken in doubles, exactly (every value stays far below 2^53), and FinishTurnPixel's
// rounded quotient is the floor of one correctly rounded double division: a quotient below 256 of
// integers whose divisor is below 2^27 is either a whole number, which division gives exactly, or
// at least 2^-27 from one, far more than the division's error.
//
// Pixels with taps beyond the picture (read at its edge) take the plain per-pixel path.
// Compiled for AVX2 through the target attribute, as TransformRowsAvx2.cpp explains.
#include <immintrin.h>

#include <limits>

#include "siblings/velmora/TransformRows.h"
#include "siblings/velmora/TransformVectorsAvx2.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

VELMORA_AVX2 __m128i LoadFour(const BYTE* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// An opaque pixel from the 4 x 4 taps at `p`, as four bytes.
VELMORA_AVX2 uint32_t OpaquePixel(const BYTE* p, ptrdiff_t pitch, const TurnTaps& taps, int32_t fx,
                                  int32_t fy) {
    const __m128i r0 = LoadFour(p), r1 = LoadFour(p + pitch);
    const __m128i r2 = LoadFour(p + 2 * pitch), r3 = LoadFour(p + 3 * pitch);
    __m256i wy01, wy23;
    RowWeights(taps, fy, &wy01, &wy23);
    // Rows interleaved bytewise and widened: each 16-bit pair is one channel of one column
    // in two rows; a lane holds one column.
    const __m256i columns01 =
        _mm256_add_epi32(_mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(r0, r1)), wy01),
                         _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(r2, r3)), wy23));
    const __m256i columns23 =
        _mm256_add_epi32(_mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpackhi_epi8(r0, r1)), wy01),
                         _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpackhi_epi8(r2, r3)), wy23));
    __m256i wx01, wx23;
    ColumnWeights(taps, fx, &wx01, &wx23);
    const __m256i halves =
        _mm256_add_epi32(_mm256_mullo_epi32(columns01, wx01), _mm256_mullo_epi32(columns23, wx23));
    const __m128i sum =
        _mm_add_epi32(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1));
    return OpaqueBytes(sum);
}

// An opaque pixel from the 2 x 2 taps at `p`, bilinear.
VELMORA_AVX2 uint32_t OpaqueBilinearPixel(const BYTE* p, ptrdiff_t pitch, const TurnTaps& taps,
                                          int32_t fx, int32_t fy) {
    const __m128i r0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i r1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch));
    const __m256i columns = _mm256_madd_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(r0, r1)),
                                              _mm256_set1_epi32(taps.pairs[fy][0]));
    __m256i wx01, wx23;
    ColumnWeights(taps, fx, &wx01, &wx23);
    const __m256i halves = _mm256_mullo_epi32(columns, wx01);
    return OpaqueBytes(
        _mm_add_epi32(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1)));
}

// Whether all sixteen taps at `p` have alpha 255: then the opaque road gives the pixel's
// bytes even where the source is soft elsewhere.
VELMORA_AVX2 bool AllOpaque(const BYTE* p, ptrdiff_t pitch) {
    const __m128i all =
        _mm_and_si128(_mm_and_si128(LoadFour(p), LoadFour(p + pitch)),
                      _mm_and_si128(LoadFour(p + 2 * pitch), LoadFour(p + 3 * pitch)));
    const __m128i alphas = _mm_set1_epi32(-16777216);
    return _mm_testc_si128(all, alphas) != 0;
}

// One row of four taps as alpha-weighted channels (B a, G a, R a, a), biased into signed
// 16 bits: columns 0, 1 in the low lane, 2, 3 in the high.
VELMORA_AVX2 __m256i Premultiplied(const BYTE* p) {
    const __m256i wide = _mm256_cvtepu8_epi16(LoadFour(p));
    // Each pixel's alpha word copied over its three colour words; the alpha word itself is
    // multiplied by 1.
    const __m256i spread = _mm256_shuffle_epi8(
        wide, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7,
                               6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    const __m256i factors = _mm256_blend_epi16(spread, _mm256_set1_epi16(1), 0x88);
    return _mm256_xor_si256(_mm256_mullo_epi16(wide, factors), _mm256_set1_epi16(-32768));
}

// One column's four sums times its horizontal weight, exactly.
VELMORA_AVX2 __m256d WeighColumn(__m128i sums, int32_t weight) {
    return _mm256_mul_pd(_mm256_cvtepi32_pd(sums), _mm256_set1_pd(weight));
}

// A soft pixel from the 4 x 4 taps at `p`, finished as FinishTurnPixel finishes a wholly
// covered one.
VELMORA_AVX2 void SoftPixel(const BYTE* p, ptrdiff_t pitch, const TurnTaps& taps, int32_t fx,
                            int32_t fy, BYTE* out) {
    const __m256i r0 = Premultiplied(p), r1 = Premultiplied(p + pitch);
    const __m256i r2 = Premultiplied(p + 2 * pitch), r3 = Premultiplied(p + 3 * pitch);
    __m256i wy01, wy23;
    RowWeights(taps, fy, &wy01, &wy23);
    // 32768 x (the four vertical weights, 256) taken back out of every sum.
    const __m256i bias = _mm256_set1_epi32(32768 * kTurnSteps);
    // Columns 0 and 2, then 1 and 3.
    const __m256i even =
        _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(r0, r1), wy01),
                                          _mm256_madd_epi16(_mm256_unpacklo_epi16(r2, r3), wy23)),
                         bias);
    const __m256i odd =
        _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(r0, r1), wy01),
                                          _mm256_madd_epi16(_mm256_unpackhi_epi16(r2, r3), wy23)),
                         bias);
    const int32_t* wx = taps.weights[fx].data();
    // (B a, G a, R a, a) weighted over the whole 4 x 4, exactly.
    const __m256d total =
        _mm256_add_pd(_mm256_add_pd(WeighColumn(_mm256_castsi256_si128(even), wx[0]),
                                    WeighColumn(_mm256_castsi256_si128(odd), wx[1])),
                      _mm256_add_pd(WeighColumn(_mm256_extracti128_si256(even, 1), wx[2]),
                                    WeighColumn(_mm256_extracti128_si256(odd, 1), wx[3])));
    alignas(32) double sums[4];
    _mm256_store_pd(sums, total);
    const auto alpha = static_cast<int64_t>(sums[3]);
    const int64_t alphaByte =
        std::clamp<int64_t>((alpha + kTurnSteps * kTurnSteps / 2) >> 16, 0, 255);
    if (alphaByte == 0 || alpha <= 0) {
        std::memset(out, 0, 4);
        return;
    }
    const __m256d a = _mm256_set1_pd(double(alpha));
    const __m256d value = _mm256_min_pd(_mm256_max_pd(total, _mm256_setzero_pd()),
                                        _mm256_mul_pd(a, _mm256_set1_pd(255)));
    const __m256d twice = _mm256_add_pd(a, a);
    const __m256d quotient =
        _mm256_floor_pd(_mm256_div_pd(_mm256_add_pd(_mm256_add_pd(value, value), a), twice));
    const __m128i channels = _mm256_cvttpd_epi32(quotient);
    const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(channels, channels), channels);
    const uint32_t pixel =
        (static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)) & 0xFFFFFFu) | uint32_t(alphaByte) << 24;
    std::memcpy(out, &pixel, 4);
}

}  // namespace

__attribute__((target("avx2"))) void TurnRunSeparableAvx2(const TurnPlan& plan, int32_t y,
                                                          int32_t first, int32_t end) {
    // Locals, so that the stores into the row (bytes, which may alias anything) do not make
    // the compiler read the plan again for every pixel.
    BYTE* const row = plan.dst.pixels + y * plan.dst.pitch;
    const BYTE* const pixels = plan.src.pixels;
    const ptrdiff_t pitch = plan.src.pitch;
    const int32_t width = plan.src.width, height = plan.src.height;
    const TurnTaps& table = plan.taps;
    const int32_t taps = table.taps, start = taps == 4 ? -1 : 0;
    const bool opaque = plan.opaque;
    const RowPositions positions(plan, y);
    // Tap offsets are taken in vectors where the pitch fits 32 bits.
    const bool lanes = pitch <= std::numeric_limits<int32_t>::max();
    const __m128i lowest = _mm_set1_epi32(-start - 1);
    const __m128i columnLimit = _mm_set1_epi32(width - taps - start + 1);
    const __m128i lineLimit = _mm_set1_epi32(height - taps - start + 1);
    const __m256i pitchLanes = _mm256_set1_epi64x(pitch);
    const __m128i corner = _mm_set1_epi32(start);
    int32_t x = first;
    __m256d xs = _mm256_setr_pd(x, x + 1, x + 2, x + 3);
    for (; x + 4 <= end; x += 4, xs = _mm256_add_pd(xs, _mm256_set1_pd(4))) {
        const Lanes p = positions.At(xs);
        __m128i leftLanes, fxLanes, topLanes, fyLanes;
        Split(p.x, &leftLanes, &fxLanes);
        Split(p.y, &topLanes, &fyLanes);
        // Which of the four have every tap inside the picture: left + start >= 0 and
        // left + start + taps <= width, the same for top. The others' offsets go unused.
        const __m128i inside = _mm_and_si128(
            _mm_and_si128(_mm_cmpgt_epi32(leftLanes, lowest),
                          _mm_cmpgt_epi32(columnLimit, leftLanes)),
            _mm_and_si128(_mm_cmpgt_epi32(topLanes, lowest), _mm_cmpgt_epi32(lineLimit, topLanes)));
        const int32_t insideMask = lanes ? _mm_movemask_ps(_mm_castsi128_ps(inside)) : 0;
        if (insideMask == 0) {
            TurnRunPlain(plan, y, x, x + 4);
            continue;
        }
        alignas(32) int64_t offset[4];
        alignas(16) int32_t fx[4], fy[4];
        const __m256i lines = _mm256_cvtepi32_epi64(_mm_add_epi32(topLanes, corner));
        const __m256i columns =
            _mm256_cvtepi32_epi64(_mm_slli_epi32(_mm_add_epi32(leftLanes, corner), 2));
        _mm256_store_si256(reinterpret_cast<__m256i*>(offset),
                           _mm256_add_epi64(_mm256_mul_epi32(lines, pitchLanes), columns));
        _mm_store_si128(reinterpret_cast<__m128i*>(fx), fxLanes);
        _mm_store_si128(reinterpret_cast<__m128i*>(fy), fyLanes);
        for (int i = 0; i < 4; ++i) {
            if ((insideMask >> i & 1) == 0) {
                TurnRunPlain(plan, y, x + i, x + i + 1);
                continue;
            }
            BYTE* out = row + (x + i) * 4;
            const BYTE* window = pixels + offset[i];
            uint32_t pixel;
            if (taps == 2) {
                pixel = OpaqueBilinearPixel(window, pitch, table, fx[i], fy[i]);
            } else if (opaque || AllOpaque(window, pitch)) {
                pixel = OpaquePixel(window, pitch, table, fx[i], fy[i]);
            } else {
                SoftPixel(window, pitch, table, fx[i], fy[i], out);
                continue;
            }
            std::memcpy(out, &pixel, 4);
        }
    }
    TurnRunPlain(plan, y, x, end);
}

}  // namespace velmora
