// Committed memory straight from mmap. The length of each mapping is kept in a page of
// its own in front of the block, so that VirtualRelease needs only the block pointer
// and the block itself stays page aligned.
#include "VirtualMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "SystemInfo.h"

namespace platform {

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
void* VirtualCommit(size_t bytes) {
    size_t rounded = 0;
    if (bytes == 0 || !RoundUpToPages(bytes, &rounded)) return nullptr;
    // The instrumented allocator aborts the process on a request it cannot meet instead of
    // failing; one larger than the machine's memory could never be met anyway.
    const uint64_t physical = PhysicalMemoryBytes();
    if (physical != 0 && bytes > physical) return nullptr;
    void* block = nullptr;
    if (posix_memalign(&block, PageSize(), bytes) != 0) return nullptr;
    std::memset(block, 0, bytes);
    return block;
}

void VirtualRelease(void* block) { std::free(block); }

#else

void* VirtualCommit(size_t bytes) {
    const size_t page = PageSize();
    size_t rounded = 0;
    if (bytes == 0 || !RoundUpToPages(bytes, &rounded) || rounded > SIZE_MAX - page) return nullptr;
    const size_t mapped = rounded + page;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    *static_cast<size_t*>(base) = mapped;
    // A write running backwards off the block then faults instead of corrupting the length.
    mprotect(base, page, PROT_READ);
    return static_cast<unsigned char*>(base) + page;
}

void VirtualRelease(void* block) {
    if (block == nullptr) return;
    void* base = static_cast<unsigned char*>(block) - PageSize();
    munmap(base, *static_cast<const size_t*>(base));
}

#endif

}  // namespace platform
