// The grant of pixel blocks: both allocators draw from one count, a used-up grant gives null
// without touching the system, a block that was never made is not counted, and threads
// taking from one grant together get exactly the blocks it allows.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "HeapMemory.h"
#include "PixelMemoryGrant.h"
#include "VirtualMemory.h"

namespace {

// Lifts the grant however a test ends, so that a failed one does not starve the next.
struct LiftGrant {
    ~LiftGrant() { platform::SetPixelBlocksLeft(-1); }
};

TEST(PixelMemoryGrant, BothAllocatorsTakeFromOneGrantUntilItIsLifted) {
    LiftGrant lift;
    const long live = platform::LivePixelBlocks();
    platform::SetPixelBlocksLeft(2);
    platform::VirtualBlock pages = platform::VirtualBlock::Allocate(100);
    platform::HeapBlock heap = platform::HeapBlock::Allocate(100, 32);
    EXPECT_TRUE(pages);
    EXPECT_TRUE(heap);
    EXPECT_EQ(platform::LivePixelBlocks(), live + 2);
    EXPECT_FALSE(platform::VirtualBlock::Allocate(100));
    EXPECT_FALSE(platform::HeapBlock::Allocate(100, 32));
    EXPECT_EQ(platform::LivePixelBlocks(), live + 2);

    platform::SetPixelBlocksLeft(-1);
    EXPECT_TRUE(platform::VirtualBlock::Allocate(100));
    EXPECT_TRUE(platform::HeapBlock::Allocate(100, 32));
    pages.Reset();
    heap.Reset();
    EXPECT_EQ(platform::LivePixelBlocks(), live);
}

TEST(PixelMemoryGrant, RefusedArgumentsTakeNothingFromTheGrant) {
    LiftGrant lift;
    platform::SetPixelBlocksLeft(1);
    EXPECT_EQ(platform::VirtualCommit(0), nullptr);
    EXPECT_EQ(platform::VirtualCommit(SIZE_MAX), nullptr);
    EXPECT_EQ(platform::AlignedAlloc(0, 32), nullptr);
    EXPECT_EQ(platform::AlignedAlloc(100, 3), nullptr);
    EXPECT_TRUE(platform::VirtualBlock::Allocate(100));
}

TEST(PixelMemoryGrant, ThreadsTakingTogetherGetExactlyTheGrant) {
    LiftGrant lift;
    constexpr int kThreads = 4, kTries = 50;
    constexpr long kGranted = 75;
    const long live = platform::LivePixelBlocks();
    std::atomic<long> made{0};
    platform::SetPixelBlocksLeft(kGranted);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&made, i] {
            std::vector<platform::VirtualBlock> pages;
            std::vector<platform::HeapBlock> heap;
            for (int n = 0; n < kTries; ++n) {
                if (i % 2 == 0)
                    pages.push_back(platform::VirtualBlock::Allocate(64));
                else
                    heap.push_back(platform::HeapBlock::Allocate(64, 32));
            }
            for (const auto& block : pages) made += block ? 1 : 0;
            for (const auto& block : heap) made += block ? 1 : 0;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(made.load(), kGranted);
    EXPECT_EQ(platform::LivePixelBlocks(), live);
}

}  // namespace
