// posix_memalign takes any size, unlike aligned_alloc, which wants a multiple of the
// alignment. The block's tag sits in a header of one alignment unit in front of it.
#include "HeapMemory.h"

#include <atomic>

#include "BlockTag.h"
#include "PixelMemoryGrant.h"

namespace platform {

namespace {

// Relaxed: only a total is read, never an order against other memory.
std::atomic<uint64_t> g_allocated{0};

}  // namespace

uint64_t HeapBlocksAllocated() noexcept { return g_allocated.load(std::memory_order_relaxed); }

void* AlignedAlloc(size_t bytes, size_t alignment) noexcept {
    if (bytes == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
    // Smaller alignments are met anyway; the header must hold the tag.
    if (alignment < sizeof(BlockTag)) alignment = sizeof(BlockTag);
    if (!TakePixelBlock()) return nullptr;
    void* block = AllocateTagged(bytes, alignment, BlockAllocator::Heap);
    if (block == nullptr) return nullptr;
    CountPixelBlock(1);
    g_allocated.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void AlignedFree(void* block) noexcept {
    if (block == nullptr) return;
    FreeTagged(block, BlockAllocator::Heap, "AlignedFree");
    CountPixelBlock(-1);
}

}  // namespace platform
