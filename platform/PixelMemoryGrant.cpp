#include "PixelMemoryGrant.h"

#include <atomic>

namespace platform {

namespace {

// Atomic: a worker thread of the engine may commit a block while a test's thread grants.
std::atomic<long> g_blocksLeft{-1};
std::atomic<long> g_live{0};

}  // namespace

void SetPixelBlocksLeft(long allowed) noexcept { g_blocksLeft.store(allowed); }

long LivePixelBlocks() noexcept { return g_live.load(); }

bool TakePixelBlock() noexcept {
    long left = g_blocksLeft.load(std::memory_order_relaxed);
    while (left != 0)
        if (left < 0 || g_blocksLeft.compare_exchange_weak(left, left - 1)) return true;
    return false;
}

void CountPixelBlock(long change) noexcept { g_live.fetch_add(change, std::memory_order_relaxed); }

}  // namespace platform
