// Every block of VirtualCommit and AlignedAlloc is preceded by a tag naming the allocator
// that made it. A block handed to the other allocator's release then stops the process
// with a message, instead of unmapping pages read from a heap header or freeing a mapping
// through the heap: the two corrupt memory in different ways in different builds, and the
// tag makes a wrong pairing fail the same way in all of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

enum class BlockAllocator : uint64_t {
    VirtualMemory = 0x5649525450414745,  // "VIRTPAGE"
    Heap = 0x48454150424c4f43,           // "HEAPBLOC"
};

// The 16 bytes right in front of a block.
struct BlockTag {
    BlockAllocator Allocator;
    size_t Extent;  // the allocator's own bookkeeping: bytes mapped, or the header's length
};

// Writes the tag in front of block; the tag's bytes must belong to the allocation.
void TagBlock(void* block, BlockAllocator allocator, size_t extent);

// The tag of block (not null) after checking that `expected` made it; otherwise writes
// which release met a block of which allocator to standard error and aborts.
const BlockTag& CheckedTag(const void* block, BlockAllocator expected, const char* release);

// Heap blocks of `bytes` bytes aligned to `alignment` (a power of two, at least 16), with
// their tag in a header of `alignment` bytes in front. Null on failure or overflow.
void* AllocateTagged(size_t bytes, size_t alignment, BlockAllocator allocator);
void FreeTagged(void* block, BlockAllocator allocator, const char* release);

}  // namespace platform
