// Image records take small pictures from the heap and the others from virtual memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/BoundingRect.h"
#include "base/RenderBuffers.h"
#include "render/compose/ImageRecord.h"

namespace {

// Runs AllocImageRecord on records with a threshold of 4096 pixels and inspects the fields it
// leaves, then does the same for Reset and, apart from the records, for GetBoundingRect.
// EmptyRecord supplies the starting state: nothing allocated, but Invalid and UseVirtualAlloc
// already 1, so a heap allocation passes only if it clears UseVirtualAlloc itself. The tests write
// the last byte of a block to show that its full size is usable.
ImageRecord EmptyRecord(int32_t threshold) {
    ImageRecord r{};
    r.HeapThreshold = threshold;
    r.Invalid = 1;
    r.UseVirtualAlloc = 1;
    return r;
}

}  // namespace

TEST(ImageRecord, SmallPictureComesFromTheHeap) {
    ImageRecord r = EmptyRecord(4096);
    ASSERT_EQ(AllocImageRecord(&r, 63, 65), S_OK);  // 4095 pixels, below 4096
    EXPECT_EQ(r.UseVirtualAlloc, 0u);
    EXPECT_EQ(r.Base.Get(), nullptr);
    ASSERT_NE(r.Bits, nullptr);
    EXPECT_EQ(r.Heap.Get(), r.Bits);
    EXPECT_EQ(r.Width, 63);
    EXPECT_EQ(r.Height, 65);
    EXPECT_EQ(r.RowBytes(), 63 * 4);
    EXPECT_EQ(r.Rect.right, 63);
    EXPECT_EQ(r.Rect.bottom, 65);
    EXPECT_EQ(r.Allocated, 1u);
    EXPECT_EQ(r.Invalid, 1u);
    r.Bits[63 * 65 * 4 - 1] = 0xAB;  // the last byte is inside the block
    r.Reset();
    EXPECT_EQ(r.Allocated, 0u);
    EXPECT_EQ(r.Bits, nullptr);
}

TEST(ImageRecord, ThresholdAndLargerComeFromVirtualMemory) {
    ImageRecord r = EmptyRecord(4096);
    ASSERT_EQ(AllocImageRecord(&r, 64, 64), S_OK);  // exactly 4096 pixels
    EXPECT_EQ(r.UseVirtualAlloc, 1u);
    ASSERT_NE(r.Base.Get(), nullptr);
    EXPECT_EQ(r.Heap.Get(), nullptr);
    // Bits is the first 32-byte boundary at or after Base, so the two may differ by up to 31
    // bytes. Pixels go through Bits, while Base stays the address that owns the block.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r.Bits) % 32, 0u);
    EXPECT_GE(r.Bits, r.Base.Get());
    EXPECT_LT(r.Bits - r.Base.Get(), 32);
    r.Bits[64 * 64 * 4 - 1] = 0xCD;
    // A second allocation releases the first block before taking a new one.
    ASSERT_EQ(AllocImageRecord(&r, 2, 2), S_OK);
    EXPECT_EQ(r.UseVirtualAlloc, 0u);
    EXPECT_EQ(r.Base.Get(), nullptr);
    EXPECT_EQ(r.Width, 2);
    r.Reset();
}

TEST(ImageRecord, FreeingAnUnallocatedRecordChangesNothing) {
    ImageRecord r = EmptyRecord(4096);
    // With Allocated still 0, Reset must return early. Invalid 0 and Width 7 are values that
    // clearing the record would not leave.
    r.Invalid = 0;
    r.Width = 7;
    r.Reset();
    EXPECT_EQ(r.Invalid, 0u);
    EXPECT_EQ(r.Width, 7);
}

TEST(ImageRecord, RefusedSizesFailWithTheRecordEmpty) {
    struct Size {
        int32_t width, height;
    };
    // 65536 x 65536 would be 16 GiB; the 32-bit product of the largest sides wraps.
    const Size sizes[] = {{0, 0},  {0, 5},         {5, 0},     {-1, 5},
                          {5, -1}, {65536, 65536}, {32769, 1}, {0x7FFFFFFF, 0x7FFFFFFF}};
    for (const Size& size : sizes) {
        ImageRecord r = EmptyRecord(4096);
        // Each refused call starts from a record that holds a block, so it must release that block
        // as well as fail. In 32 bits 0x7FFFFFFF squared wraps to 1, which would pass for a tiny
        // picture, and 32769 x 1 can only be refused for the length of its side.
        ASSERT_EQ(AllocImageRecord(&r, 8, 8), S_OK);
        EXPECT_EQ(AllocImageRecord(&r, size.width, size.height), E_OUTOFMEMORY)
            << size.width << " x " << size.height;
        EXPECT_EQ(r.Allocated, 0u);
        EXPECT_EQ(r.Invalid, 1u);
        EXPECT_EQ(r.Bits, nullptr);
        EXPECT_EQ(r.Base.Get(), nullptr);
        EXPECT_EQ(r.Heap.Get(), nullptr);
        EXPECT_EQ(r.Width, 0);
        EXPECT_EQ(r.Height, 0);
        EXPECT_EQ(r.RowBytes(), 0);
        EXPECT_EQ(r.Rect.right, 0);
        EXPECT_EQ(r.Rect.bottom, 0);
    }
}

TEST(BoundingRect, HoldsFourPointsWithInclusiveMaximum) {
    struct Row {
        POINT a, b, c, d;
        RECT expected;
    };
    // In the first row every point supplies one edge: b the left -3, d the top -1, a the right 10
    // and c the bottom 20. Right and bottom are the largest coordinates themselves, with no 1
    // added.
    const Row rows[] = {
        {{10, 5}, {-3, 7}, {4, 20}, {8, -1}, {-3, -1, 10, 20}},
        {{10, 5}, {3, 8}, {7, -2}, {12, 1}, {3, -2, 12, 8}},
    };
    for (const Row& row : rows) {
        RECT r;
        ASSERT_EQ(GetBoundingRect(&r, row.a, row.b, row.c, row.d), S_OK);
        EXPECT_EQ(r.left, row.expected.left);
        EXPECT_EQ(r.top, row.expected.top);
        EXPECT_EQ(r.right, row.expected.right);
        EXPECT_EQ(r.bottom, row.expected.bottom);
    }
    EXPECT_EQ(GetBoundingRect(nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}), E_POINTER);
}
