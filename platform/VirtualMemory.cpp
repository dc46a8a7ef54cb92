// Committed memory straight from mmap. Each mapping starts with a read-only page of its
// own in front of the block, which ends in the block's tag: the tag holds the length of the
// mapping, so that VirtualRelease needs only the block pointer, and the block itself stays
// page aligned.
#include "VirtualMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BlockTag.h"
#include "PixelMemoryGrant.h"
#include "SystemInfo.h"

namespace platform {

namespace {

// Relaxed: only a total is read, never an order against other memory; one uncontended add per
// commit is nothing beside the mmap it counts.
std::atomic<uint64_t> g_committed{0};

}  // namespace

uint64_t VirtualBlocksCommitted() noexcept { return g_committed.load(std::memory_order_relaxed); }

bool RoundUpToPages(size_t bytes, size_t* rounded) {
    if (rounded == nullptr) return false;
    const size_t page = PageSize();
    if (bytes > SIZE_MAX - (page - 1)) return false;
    *rounded = (bytes + page - 1) & ~(page - 1);
    return true;
}

#if defined(__SANITIZE_ADDRESS__)

// Instrumented builds take exactly the requested bytes from the heap, so that the
// sanitizer reports an access past them, even one within the last page.
void* VirtualCommit(size_t bytes) noexcept {
    size_t rounded = 0;
    if (bytes == 0 || !RoundUpToPages(bytes, &rounded)) return nullptr;
    // The instrumented allocator aborts the process on a request it cannot meet instead of
    // failing; one larger than the machine's memory could never be met anyway.
    const uint64_t physical = PhysicalMemoryBytes();
    if (physical != 0 && bytes > physical) return nullptr;
    if (!TakePixelBlock()) return nullptr;
    void* block = AllocateTagged(bytes, PageSize(), BlockAllocator::VirtualMemory);
    if (block == nullptr) return nullptr;
    std::memset(block, 0, bytes);
    CountPixelBlock(1);
    g_committed.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void VirtualRelease(void* block) noexcept {
    if (block == nullptr) return;
    FreeTagged(block, BlockAllocator::VirtualMemory, "VirtualRelease");
    CountPixelBlock(-1);
}

#else

void* VirtualCommit(size_t bytes) noexcept {
    const size_t page = PageSize();
    size_t rounded = 0;
    if (bytes == 0 || !RoundUpToPages(bytes, &rounded) || rounded > SIZE_MAX - page) return nullptr;
    const size_t mapped = rounded + page;
    if (!TakePixelBlock()) return nullptr;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    void* block = static_cast<unsigned char*>(base) + page;
    TagBlock(block, BlockAllocator::VirtualMemory, mapped);
    // A write running backwards off the block then faults instead of corrupting the tag.
    mprotect(base, page, PROT_READ);
    CountPixelBlock(1);
    g_committed.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void VirtualRelease(void* block) noexcept {
    if (block == nullptr) return;
    const size_t mapped = CheckedTag(block, BlockAllocator::VirtualMemory, "VirtualRelease").Extent;
    // munmap refuses only a malformed range: the length in the tag was overwritten.
    if (munmap(static_cast<unsigned char*>(block) - PageSize(), mapped) != 0) {
        std::fprintf(stderr, "VirtualRelease: munmap of the block at %p failed: %s\n", block,
                     std::strerror(errno));
        std::abort();
    }
    CountPixelBlock(-1);
}

#endif

}  // namespace platform
