/*
 * Checks the aligned allocator: the addresses it returns, the arguments it refuses with null, and
 * its running count of blocks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "HeapMemory.h"

namespace {

TEST(HeapMemory, BlocksHaveTheRequestedAlignment) {
    for (const size_t alignment : {size_t{1}, size_t{2}, size_t{16}, size_t{32}, size_t{4096}}) {
        void* block = platform::AlignedAlloc(100, alignment);
        ASSERT_NE(block, nullptr) << alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u);
        // Touches all 100 requested bytes, so that a memory checker would notice a block that is
        // too short.
        std::memset(block, 0xAB, 100);
        platform::AlignedFree(block);
    }
}

TEST(HeapMemory, RefusesEmptyBlocksAndAlignmentsThatAreNotPowersOfTwo) {
    EXPECT_EQ(platform::AlignedAlloc(0, 16), nullptr);
    // 48 is a multiple of 16 and still refused: 48 & 47 is 32, not 0.
    for (const size_t alignment : {size_t{0}, size_t{3}, size_t{48}})
        EXPECT_EQ(platform::AlignedAlloc(100, alignment), nullptr) << alignment;
    platform::AlignedFree(nullptr);
}

// One count per block handed out; refusals and frees leave it.
TEST(HeapMemory, CountsEveryBlockHandedOutAndNothingElse) {
    // Other tests in the same process may have allocated already, so only the difference from this
    // value means anything.
    const uint64_t before = platform::HeapBlocksAllocated();
    void* first = platform::AlignedAlloc(100, 32);
    void* second = platform::AlignedAlloc(1, 4096);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(platform::HeapBlocksAllocated(), before + 2);
    EXPECT_EQ(platform::AlignedAlloc(0, 16), nullptr);
    EXPECT_EQ(platform::AlignedAlloc(100, 3), nullptr);
    platform::AlignedFree(first);
    platform::AlignedFree(second);
    EXPECT_EQ(platform::HeapBlocksAllocated(), before + 2);
}

}  // namespace
