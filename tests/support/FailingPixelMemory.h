// The counterpart of FailingAllocator.h for pixel memory: the blocks of VirtualCommit and
// AlignedAlloc, which the render road takes for its buffers instead of operator new. The
// grant lives in platform/, where the two allocators ask for it, so any test executable
// can use it without replacing an allocator.
#pragma once

#include "platform/PixelMemoryGrant.h"

// Runs op with `allowed` pixel blocks granted, then lets pixel memory be taken again.
template <typename Op>
auto WithPixelBlocks(long allowed, Op op) {
    platform::SetPixelBlocksLeft(allowed);
    const auto result = op();
    platform::SetPixelBlocksLeft(-1);
    return result;
}
