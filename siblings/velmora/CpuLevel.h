// Which vector instructions the kernels may use on this machine. The kernels dispatch on
// the full level; the module reports at most kLevelSse41 to its caller (see Velmora.h).
#pragma once

#include <cstdint>

namespace velmora {

constexpr int32_t kLevelPlain = 0;
constexpr int32_t kLevelSse41 = 3;
constexpr int32_t kLevelAvx2 = 8;

// The highest level the processor supports, read once.
int32_t CpuLevel();

}  // namespace velmora
