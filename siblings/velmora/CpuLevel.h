// Which vector instructions the kernels may use on this machine. The levels are the ones
// the module reports to its caller, so one number serves both the report and the dispatch.
#pragma once

#include <cstdint>

namespace velmora {

constexpr int32_t kLevelPlain = 0;
constexpr int32_t kLevelSse41 = 3;
constexpr int32_t kLevelAvx2 = 8;

// The highest level the processor supports, read once.
int32_t CpuLevel();

}  // namespace velmora
