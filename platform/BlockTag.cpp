#include "BlockTag.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

const char* AllocatorName(BlockAllocator allocator) {
    switch (allocator) {
        case BlockAllocator::VirtualMemory:
            return "VirtualCommit";
        case BlockAllocator::Heap:
            return "AlignedAlloc";
    }
    return nullptr;
}

BlockTag* TagOf(const void* block) { return static_cast<BlockTag*>(const_cast<void*>(block)) - 1; }

}  // namespace

void TagBlock(void* block, BlockAllocator allocator, size_t extent) {
    *TagOf(block) = {allocator, extent};
}

const BlockTag& CheckedTag(const void* block, BlockAllocator expected, const char* release) {
    const BlockTag& tag = *TagOf(block);
    if (tag.Allocator == expected) return tag;
    const char* maker = AllocatorName(tag.Allocator);
    std::fprintf(stderr, "%s: the block at %p was made by %s\n", release, block,
                 maker ? maker : "no allocator of this engine");
    std::abort();
}

void* AllocateTagged(size_t bytes, size_t alignment, BlockAllocator allocator) {
    if (bytes > SIZE_MAX - alignment) return nullptr;
    void* base = nullptr;
    if (posix_memalign(&base, alignment, alignment + bytes) != 0) return nullptr;
    void* block = static_cast<unsigned char*>(base) + alignment;
    TagBlock(block, allocator, alignment);
    return block;
}

void FreeTagged(void* block, BlockAllocator allocator, const char* release) {
    if (block == nullptr) return;
    const size_t header = CheckedTag(block, allocator, release).Extent;
    std::free(static_cast<unsigned char*>(block) - header);
}

}  // namespace platform
