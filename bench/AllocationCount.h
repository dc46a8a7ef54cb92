// Every allocation a benchmark binary makes, counted, so that a frame benchmark can report how
// many blocks one frame takes. Linking AllocationCount.cpp into a binary replaces its
// operator new and the C allocation functions (malloc, calloc, realloc, posix_memalign,
// aligned_alloc, memalign) by counting forms; the engine's pixel blocks come from mmap, which
// this does not see, and are counted by platform/VirtualMemory.h and platform/HeapMemory.h.
#pragma once

#include <cstdint>

namespace bench {

struct AllocationCount {
    uint64_t news;      // operator new, every form
    uint64_t mallocs;   // the C functions, realloc included
    uint64_t virtuals;  // platform::VirtualCommit blocks
    uint64_t heaps;     // platform::AlignedAlloc blocks
};

// The counts since the process started; a frame's are the difference of two readings.
AllocationCount AllocationsSoFar();

AllocationCount operator-(const AllocationCount& later, const AllocationCount& earlier);

}  // namespace bench
