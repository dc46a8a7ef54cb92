// Machine facts from sysconf and the scheduler's affinity mask of this process.
#include "SystemInfo.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
constexpr long kFallbackPageSize = 4096;
// Affinity masks are tried at growing sizes up to this many processors.
constexpr int kMaxProcessors = 1 << 16;

// Processors in the affinity mask, 0 when it cannot be read. The mask is sized dynamically
// because the kernel refuses a mask smaller than its own (machines with more than 1024 CPUs).
uint32_t AffinityProcessorCount() {
    for (int processors = CPU_SETSIZE; processors <= kMaxProcessors; processors *= 2) {
        cpu_set_t* set = CPU_ALLOC(processors);
        if (set == nullptr) return 0;
        const size_t bytes = CPU_ALLOC_SIZE(processors);
        CPU_ZERO_S(bytes, set);
        const bool read = sched_getaffinity(0, bytes, set) == 0;
        const int count = read ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (read) return static_cast<uint32_t>(count);
        if (errno != EINVAL) return 0;
    }
    return 0;
}
}  // namespace

uint32_t PageSize() {
    static const uint32_t size = [] {
        const long page = sysconf(_SC_PAGESIZE);
        return static_cast<uint32_t>(page > 0 ? page : kFallbackPageSize);
    }();
    return size;
}

uint32_t ProcessorCount() {
    uint32_t count = AffinityProcessorCount();
    if (count == 0) {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        count = online > 0 ? static_cast<uint32_t>(online) : 0;
    }
    return count > 0 ? count : 1;
}

uint64_t PhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageBytes <= 0) return 0;
    uint64_t total = 0;
    if (__builtin_mul_overflow(static_cast<uint64_t>(pages), static_cast<uint64_t>(pageBytes),
                               &total))
        return UINT64_MAX;
    return total;
}

}  // namespace platform
