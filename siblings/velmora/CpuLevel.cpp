#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

int32_t DetectLevel() {
    // The module may be loaded before anything else in the process has asked the CPU,
    // and __builtin_cpu_supports reads data that this call fills.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return kLevelAvx2;
    if (__builtin_cpu_supports("sse4.1")) return kLevelSse41;
    return kLevelPlain;
}

}  // namespace

int32_t CpuLevel() {
    static const int32_t level = DetectLevel();
    return level;
}

}  // namespace velmora
