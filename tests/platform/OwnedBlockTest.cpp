// Block owners return their block exactly once, to the allocator that made it; a block
// handed to the other allocator's release stops the process instead of corrupting memory.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "HeapMemory.h"
#include "OwnedBlock.h"
#include "VirtualMemory.h"

namespace {

// Hands out the addresses of its own bytes and records every release.
struct CountingAllocator {
    static inline BYTE bytes[4];
    // Keeps order and duplicates, so a block released twice shows up as an extra entry.
    static inline std::vector<void*> released;
    static void* Allocate(int index) noexcept { return &bytes[index]; }
    // Null is not recorded, so the list holds real blocks only, whether or not an empty owner
    // calls this.
    static void Release(void* block) noexcept {
        if (block) released.push_back(block);
    }
};
using CountedBlock = platform::OwnedBlock<CountingAllocator>;

class OwnedBlock : public ::testing::Test {
protected:
    // The record is static and outlives each test, so it has to be emptied before the next one.
    void SetUp() override { CountingAllocator::released.clear(); }
    static const std::vector<void*>& Released() { return CountingAllocator::released; }
    static void* At(int index) { return &CountingAllocator::bytes[index]; }
};

TEST_F(OwnedBlock, ReleasesOnResetAndDestructionOnlyOnce) {
    {
        CountedBlock block = CountedBlock::Allocate(0);
        EXPECT_EQ(block.Get(), At(0));
        block.Reset();
        EXPECT_FALSE(block);
        EXPECT_EQ(Released(), std::vector<void*>{At(0)});
        // Block 0 has already gone back, so neither this Reset nor the destructor may record it
        // again. Block 1 is released by the destructor of its owner at the closing brace.
        block.Reset();
        CountedBlock other = CountedBlock::Allocate(1);
    }
    EXPECT_EQ(Released(), (std::vector<void*>{At(0), At(1)}));
}

TEST_F(OwnedBlock, MovingHandsTheBlockOnAndAssignmentReleasesTheOldOne) {
    CountedBlock first = CountedBlock::Allocate(0);
    CountedBlock second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), At(0));
    EXPECT_TRUE(Released().empty());

    CountedBlock third = CountedBlock::Allocate(1);
    // The target owned block 1, which is released here, and it takes block 0 over without
    // releasing it.
    third = std::move(second);
    EXPECT_EQ(Released(), std::vector<void*>{At(1)});
    EXPECT_EQ(third.Get(), At(0));
    // Moving an owner onto itself must keep block 0. An assignment that released the old block
    // first would add a second entry and leave a pointer to a released block.
    CountedBlock& alias = third;
    third = std::move(alias);
    EXPECT_EQ(third.Get(), At(0));
    EXPECT_EQ(Released().size(), 1u);
}

TEST_F(OwnedBlock, FailedAllocationsGiveEmptyOwners) {
    EXPECT_FALSE(platform::VirtualBlock::Allocate(0));
    // The size is fine but 3 is not a power of two, so the allocator returns null and the owner is
    // empty.
    EXPECT_FALSE(platform::HeapBlock::Allocate(100, 3));
    platform::HeapBlock heap = platform::HeapBlock::Allocate(100, 32);
    ASSERT_TRUE(heap);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(heap.Get()) % 32, 0u);
}

// A block cannot change owners across allocators, nor be taken over from a raw pointer.
static_assert(!std::is_copy_constructible_v<platform::VirtualBlock>);
static_assert(!std::is_copy_assignable_v<platform::HeapBlock>);
// A move between owner types would send the block to the wrong allocator's release, so it must not
// compile.
static_assert(!std::is_constructible_v<platform::VirtualBlock, platform::HeapBlock>);
static_assert(!std::is_assignable_v<platform::HeapBlock&, platform::VirtualBlock>);
static_assert(!std::is_constructible_v<platform::VirtualBlock, BYTE*>);
static_assert(std::is_nothrow_move_constructible_v<platform::VirtualBlock>);

TEST(BlockPairingDeathTest, AHeapBlockGivenToTheVirtualMemoryReleaseAborts) {
    void* heap = platform::AlignedAlloc(64, 32);
    ASSERT_NE(heap, nullptr);
    // The death test runs this call in a child process. The block is still live in the parent,
    // which has to free it below with the matching release.
    EXPECT_DEATH(platform::VirtualRelease(heap),
                 "VirtualRelease: the block at .* made by AlignedAlloc");
    platform::AlignedFree(heap);
}

TEST(BlockPairingDeathTest, AVirtualMemoryBlockGivenToTheHeapReleaseAborts) {
    void* pages = platform::VirtualCommit(4096);
    ASSERT_NE(pages, nullptr);
    // The same mix-up the other way round; the message names the function called and the one that
    // made the block.
    EXPECT_DEATH(platform::AlignedFree(pages),
                 "AlignedFree: the block at .* made by VirtualCommit");
    platform::VirtualRelease(pages);
}

}  // namespace
