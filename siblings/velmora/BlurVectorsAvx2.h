// Unaligned whole-vector loads and stores for the blur's AVX2 files (lanes, pixels or bytes
// alike). Only files compiled for AVX2 include this.
#pragma once

#include <immintrin.h>

namespace velmora {

__attribute__((target("avx2"))) inline __m256i LoadVector(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void StoreVector(void* p, __m256i v) {
    _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

}  // namespace velmora
