// Both clocks read the steady clock, so neither jumps when the wall clock is set.
#include "Clock.h"

#include <chrono>

namespace platform {

namespace {
constexpr uint64_t kTicksPerSecond = 1'000'000'000;  // the counter counts nanoseconds
}

uint32_t MillisecondClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncation to 32 bits is the wrap callers expect from a millisecond tick count.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

uint64_t PerformanceCounter() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

uint64_t PerformanceFrequency() { return kTicksPerSecond; }

}  // namespace platform
