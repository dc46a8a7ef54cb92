// Aligned heap blocks for small images and the motion-blur layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "OwnedBlock.h"

namespace platform {

// At least `bytes` bytes aligned to `alignment` (a power of two); null on failure or for 0 bytes,
// and once a test's grant of pixel blocks (PixelMemoryGrant.h) is used up.
void* AlignedAlloc(size_t bytes, size_t alignment) noexcept;

// Frees a block of AlignedAlloc; null is ignored. A block of another allocator aborts the
// process with a message.
void AlignedFree(void* block) noexcept;

// Blocks AlignedAlloc has handed out since the process started, for a benchmark that counts
// the blocks of a frame.
uint64_t HeapBlocksAllocated() noexcept;

struct HeapAllocator {
    static void* Allocate(size_t bytes, size_t alignment) noexcept {
        return AlignedAlloc(bytes, alignment);
    }
    static void Release(void* block) noexcept { AlignedFree(block); }
};

// HeapBlock::Allocate(bytes, alignment) takes a block that is freed with its owner.
using HeapBlock = OwnedBlock<HeapAllocator>;

}  // namespace platform
