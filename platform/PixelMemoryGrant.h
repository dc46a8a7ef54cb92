// How many more blocks of pixel memory (VirtualCommit, AlignedAlloc) may be taken, and how
// many are held. Both allocators ask here before they go to the system, so that a test can
// make the k-th block of a frame fail and see that nothing of a failed frame stays behind.
// Nothing is limited until a test grants a number of blocks; until then a request costs
// one atomic read, and each block one atomic count when it is taken and when it is returned.
#pragma once

namespace platform {

// Grants `allowed` further pixel blocks, after which VirtualCommit and AlignedAlloc give
// null until the grant is lifted; negative lifts it. Any thread may take from a grant.
void SetPixelBlocksLeft(long allowed) noexcept;

// Blocks of VirtualCommit and AlignedAlloc handed out and not yet released, process-wide.
long LivePixelBlocks() noexcept;

// For the two allocators: false when the grant is used up, else one block is taken from it.
bool TakePixelBlock() noexcept;
// For the two allocators: a block was handed out (+1) or returned (-1).
void CountPixelBlock(long change) noexcept;

}  // namespace platform
