// AVX2 variant of the blend runs (BlendRuns.h): eight pixels at a time with the plain
// kernel's expressions (BlendVectorsAvx2.h), so both give identical bytes.
// Runs are found from the alpha bytes of each group of eight, so a run boundary inside a
// group makes the whole group a blended one (the arithmetic gives the same bytes there).
// The last count % 8 pixels are one masked group of the arithmetic.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/BlendVectorsAvx2.h"

namespace velmora {

namespace {

enum class Group { Clear, Opaque, Blended };

__attribute__((target("avx2"))) Group GroupOf(__m256i pixels, bool copies) {
    const __m256i alphaBits = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(pixels, alphaBits);
    if (_mm256_testz_si256(alpha, alpha)) return Group::Clear;
    if (copies && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == -1)
        return Group::Opaque;
    return Group::Blended;
}

__attribute__((target("avx2"))) __m256i Load(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

}  // namespace

// Each group is done as soon as it is read, so the row is read once.
__attribute__((target("avx2"))) void BlendRunsAvx2(BYTE* dst, const BYTE* src, int32_t count,
                                                   int32_t opacity, bool over) {
    const __m256i alphaBits = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m256i factor = _mm256_set1_epi16(int16_t(opacity));
    const bool copies = opacity == 255;
    int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i pixels = Load(src + x * 4);
        const Group group = GroupOf(pixels, copies);
        if (group == Group::Clear) continue;
        auto* d = reinterpret_cast<__m256i*>(dst + x * 4);
        if (group == Group::Blended) {
            _mm256_storeu_si256(d, BlendEight(pixels, _mm256_loadu_si256(d), factor, over));
        } else if (over) {
            _mm256_storeu_si256(d, pixels);
        } else {
            // Mix keeps the frame's alpha bytes.
            _mm256_storeu_si256(d, _mm256_blendv_epi8(pixels, _mm256_loadu_si256(d), alphaBits));
        }
    }
    if (x == count) return;
    // The last pixels as one group whose lanes beyond them are neither read nor written.
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(count - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    auto* d = reinterpret_cast<int*>(dst + x * 4);
    const __m256i pixels = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + x * 4), lanes);
    _mm256_maskstore_epi32(d, lanes,
                           BlendEight(pixels, _mm256_maskload_epi32(d, lanes), factor, over));
}

}  // namespace velmora
