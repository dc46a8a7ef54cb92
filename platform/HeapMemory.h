// Aligned heap blocks for small images and the motion-blur layer.
#pragma once

#include <cstddef>

namespace platform {

// At least `bytes` bytes aligned to `alignment` (a power of two); null on failure or for 0 bytes.
void* AlignedAlloc(size_t bytes, size_t alignment);

// Frees a block of AlignedAlloc; null is ignored.
void AlignedFree(void* block);

}  // namespace platform
