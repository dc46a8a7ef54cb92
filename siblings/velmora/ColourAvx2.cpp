// AVX2 variant of the colour row kernel: sixteen pixels per step as two independent groups
// of eight, the same integer matrix and rounding as the plain kernel, so both give
// identical bytes.
//
// The code is compiled for AVX2 through the target attribute rather than a file-wide
// -mavx2: inline functions from shared headers that get an out-of-line copy here stay
// plain, so the linker can never hand AVX2 code to a caller on an older processor.
#include <immintrin.h>

#include "siblings/velmora/ColourVectorsAvx2.h"

namespace velmora {

namespace {

#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

using colour_avx2::ConvertToAyuv8;

VELMORA_AVX2 __m256i Load(const BYTE* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
VELMORA_AVX2 void Store(BYTE* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

}  // namespace

__attribute__((target("avx2"))) void ConvertRowToAyuvAvx2(const BYTE* src, BYTE* dst,
                                                          int32_t width) {
    int32_t x = 0;
    // Both groups are loaded before either is stored, which keeps src == dst safe.
    for (; x + 16 <= width; x += 16) {
        const __m256i a = Load(src + x * 4), b = Load(src + x * 4 + 32);
        Store(dst + x * 4, ConvertToAyuv8(a));
        Store(dst + x * 4 + 32, ConvertToAyuv8(b));
    }
    if (x + 8 <= width) {
        Store(dst + x * 4, ConvertToAyuv8(Load(src + x * 4)));
        x += 8;
    }
    for (; x < width; ++x) ConvertPixelToAyuv(src + x * 4, dst + x * 4);
}

#undef VELMORA_AVX2

}  // namespace velmora
