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
        std::memset(block, 0xAB, 100);
        platform::AlignedFree(block);
    }
}

TEST(HeapMemory, RefusesEmptyBlocksAndAlignmentsThatAreNotPowersOfTwo) {
    EXPECT_EQ(platform::AlignedAlloc(0, 16), nullptr);
    for (const size_t alignment : {size_t{0}, size_t{3}, size_t{48}})
        EXPECT_EQ(platform::AlignedAlloc(100, alignment), nullptr) << alignment;
    platform::AlignedFree(nullptr);
}

}  // namespace
