// AVX2 variant of the translation's running sum (MotionBlurTranslate.h): a pixel's four lanes
// are one vector of doubles, advanced with the plain variant's operations in its order.
#include <immintrin.h>

#include "siblings/velmora/MotionBlurTranslate.h"

namespace velmora {

__attribute__((target("avx2"))) void MotionWindowRowAvx2(const double* g, int32_t count,
                                                         int32_t units, float* out) {
    const int32_t whole = units / 256, fraction = units % 256;
    const __m256d head = _mm256_set1_pd(512.0 * fraction);
    const __m256d square = _mm256_set1_pd(double(fraction) * fraction);
    const __m256d scale = _mm256_set1_pd(WindowScale(units));
    const __m256d spread = _mm256_set1_pd(65536.0);
    __m256d sum = _mm256_setzero_pd();
    for (int32_t e = 0; e < whole; ++e)
        sum = _mm256_add_pd(
            sum, _mm256_add_pd(_mm256_loadu_pd(g + e * 4), _mm256_loadu_pd(g + (e + 1) * 4)));
    for (int32_t x = 0; x < count; ++x) {
        const __m256d leaving =
            _mm256_add_pd(_mm256_loadu_pd(g + x * 4), _mm256_loadu_pd(g + (x + 1) * 4));
        const __m256d end0 = _mm256_loadu_pd(g + (x + whole) * 4);
        const __m256d end1 = _mm256_loadu_pd(g + (x + whole + 1) * 4);
        const __m256d tail = _mm256_add_pd(_mm256_mul_pd(head, end0),
                                           _mm256_mul_pd(square, _mm256_sub_pd(end1, end0)));
        const __m256d mean = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(spread, sum), tail), scale);
        _mm_storeu_ps(out + x * 4, _mm256_cvtpd_ps(mean));
        sum = _mm256_add_pd(_mm256_sub_pd(sum, leaving), _mm256_add_pd(end0, end1));
    }
}

}  // namespace velmora
