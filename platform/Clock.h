// Time sources: a millisecond clock and a high-resolution counter.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t MillisecondClock();
// Ticks of the high-resolution counter and their rate per second.
uint64_t PerformanceCounter();
uint64_t PerformanceFrequency();

}  // namespace platform
