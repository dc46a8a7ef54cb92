// posix_memalign takes any size, unlike aligned_alloc, which wants a multiple of the alignment.
#include "HeapMemory.h"

#include <cstdlib>

namespace platform {

void* AlignedAlloc(size_t bytes, size_t alignment) {
    if (bytes == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
    // posix_memalign refuses alignments below the size of a pointer; those are met anyway.
    if (alignment < sizeof(void*)) alignment = sizeof(void*);
    void* block = nullptr;
    if (posix_memalign(&block, alignment, bytes) != 0) return nullptr;
    return block;
}

void AlignedFree(void* block) { std::free(block); }

}  // namespace platform
