// posix_memalign takes any size, unlike aligned_alloc, which wants a multiple of the
// alignment. The block's tag sits in a header of one alignment unit in front of it.
#include "HeapMemory.h"

#include "BlockTag.h"
#include "PixelMemoryGrant.h"

namespace platform {

void* AlignedAlloc(size_t bytes, size_t alignment) noexcept {
    if (bytes == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
    // Smaller alignments are met anyway; the header must hold the tag.
    if (alignment < sizeof(BlockTag)) alignment = sizeof(BlockTag);
    if (!TakePixelBlock()) return nullptr;
    void* block = AllocateTagged(bytes, alignment, BlockAllocator::Heap);
    if (block != nullptr) CountPixelBlock(1);
    return block;
}

void AlignedFree(void* block) noexcept {
    if (block == nullptr) return;
    FreeTagged(block, BlockAllocator::Heap, "AlignedFree");
    CountPixelBlock(-1);
}

}  // namespace platform
