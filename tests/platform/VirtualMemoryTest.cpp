/*
 * Checks page rounding, the committing and releasing of blocks, the count of committed blocks and
 * pointer alignment. Sizes are built from PageSize() rather than a fixed number, so the same cases
 * hold for other page sizes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "SystemInfo.h"
#include "VirtualMemory.h"

namespace {

TEST(VirtualMemory, RoundsToWholePagesAndRefusesOverflow) {
    const size_t page = platform::PageSize();
    // The largest size that is a whole number of pages: with 4096-byte pages and a 64-bit size_t
    // it is 0xFFFFFFFFFFFFF000.
    const size_t lastPage = SIZE_MAX - page + 1;  // SIZE_MAX + 1 is a multiple of the page size
    const std::pair<size_t, size_t> fits[] = {{0, 0},
                                              {1, page},
                                              {page, page},
                                              {page + 1, 2 * page},
                                              {lastPage, lastPage},
                                              {lastPage - 1, lastPage}};
    for (const auto& [bytes, pages] : fits) {
        // Starts at 1, which is no multiple of the page, so the {0, 0} case passes only if the
        // function writes its result.
        size_t rounded = 1;
        EXPECT_TRUE(platform::RoundUpToPages(bytes, &rounded)) << bytes;
        EXPECT_EQ(rounded, pages) << bytes;
    }
    // Rounding any of these up would give SIZE_MAX + 1, which wraps to 0. A refusal must also
    // leave the output as it was.
    for (const size_t bytes : {lastPage + 1, SIZE_MAX - 100, SIZE_MAX}) {
        size_t rounded = 1;
        EXPECT_FALSE(platform::RoundUpToPages(bytes, &rounded)) << bytes;
        EXPECT_EQ(rounded, 1u);
    }
    EXPECT_FALSE(platform::RoundUpToPages(1, nullptr));
}

TEST(VirtualMemory, BlocksArePageAlignedZeroFilledAndWritable) {
    const size_t page = platform::PageSize();
    for (const size_t bytes : {size_t{1}, page, 3 * page + 17}) {
        auto* block = static_cast<unsigned char*>(platform::VirtualCommit(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % page, 0u);
        size_t nonZero = 0;
        for (size_t i = 0; i < bytes; ++i) nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u) << bytes;
        block[0] = 1;
        // The last byte asked for has to be writable too; for 3 * page + 17 it lies in the fourth
        // page.
        block[bytes - 1] = 2;
        platform::VirtualRelease(block);
    }
}

TEST(VirtualMemory, ImpossibleSizesFailWithNull) {
    // SIZE_MAX / 2 and 1 << 62 round up without overflow, so their failure has to come from the
    // request for memory and not from the rounding.
    for (const size_t bytes : {size_t{0}, SIZE_MAX, SIZE_MAX - 100, SIZE_MAX / 2, size_t{1} << 62})
        EXPECT_EQ(platform::VirtualCommit(bytes), nullptr) << bytes;
    platform::VirtualRelease(nullptr);
}

// The count grows by one for each block handed out, and neither a refused request nor a
// release changes it: a frame's commits read as the difference of two counts.
TEST(VirtualMemory, CountsEveryBlockHandedOutAndNothingElse) {
    // Taken as a base because other tests in the same process commit blocks as well.
    const uint64_t before = platform::VirtualBlocksCommitted();
    void* first = platform::VirtualCommit(1);
    void* second = platform::VirtualCommit(3 * platform::PageSize());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(platform::VirtualBlocksCommitted(), before + 2);
    EXPECT_EQ(platform::VirtualCommit(0), nullptr);
    EXPECT_EQ(platform::VirtualCommit(SIZE_MAX), nullptr);
    platform::VirtualRelease(first);
    platform::VirtualRelease(second);
    EXPECT_EQ(platform::VirtualBlocksCommitted(), before + 2);
}

// The pointers are made from plain numbers and never read through. With alignment 32, 0x1001 + 31
// is 0x1020, already a multiple of 32, while 32 itself stays put.
TEST(VirtualMemory, AlignUpRoundsPointersToTheAlignment) {
    const std::pair<uintptr_t, uintptr_t> cases[] = {
        {0, 0}, {1, 32}, {32, 32}, {33, 64}, {0x1001, 0x1020}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(platform::AlignUp(reinterpret_cast<char*>(from), 32)),
                  to)
            << from;
}

}  // namespace
