// Page-granular committed memory for pixel buffers.
//
// Blocks are read-write and zero-filled. Sizes are size_t and every size
// computation is checked: a request that would overflow fails with null.
// Builds with AddressSanitizer take the blocks from the instrumented heap
// instead, so that an overrun of a pixel buffer is reported.
#pragma once

#include <cstddef>
#include <cstdint>

#include "OwnedBlock.h"

namespace platform {

// Rounds bytes up to whole pages; false when that overflows.
bool RoundUpToPages(size_t bytes, size_t* rounded);

// Commits at least `bytes` (rounded up to whole pages); null on failure or for 0 bytes, and
// once a test's grant of pixel blocks (PixelMemoryGrant.h) is used up.
void* VirtualCommit(size_t bytes) noexcept;

// Returns a block of VirtualCommit to the system; null is ignored. A block of another
// allocator, or a mapping the system refuses to return, aborts the process with a message.
void VirtualRelease(void* block) noexcept;

// Blocks VirtualCommit has handed out since the process started, for a benchmark that counts
// the commits of a frame: a malloc hook does not see mmap.
uint64_t VirtualBlocksCommitted() noexcept;

struct VirtualMemoryAllocator {
    static void* Allocate(size_t bytes) noexcept { return VirtualCommit(bytes); }
    static void Release(void* block) noexcept { VirtualRelease(block); }
};

// VirtualBlock::Allocate(bytes) commits a block that is released with its owner.
using VirtualBlock = OwnedBlock<VirtualMemoryAllocator>;

// Rounds a pointer up to a multiple of `alignment` (a power of two).
template <typename T>
T* AlignUp(T* p, size_t alignment) {
    auto v = reinterpret_cast<size_t>(p);
    return reinterpret_cast<T*>((v + alignment - 1) & ~(alignment - 1));
}

}  // namespace platform
