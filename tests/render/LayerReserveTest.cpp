// Layer blocks: a block is kept while large enough, a growing one is committed with
// headroom so that small growths keep it, a buffer beyond the picture bound is refused
// without a block, and clearing the margin leaves the picture as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "render/layers/LayerGeometry.h"

namespace {

TEST(LayerReserve, AGrowingLayerKeepsItsBlockThroughSmallGrowths) {
    LayerBuffer layer{};
    ASSERT_EQ(ReserveLayer(&layer, 400, 300, 0), S_OK);
    const int32_t first = layer.Capacity;
    EXPECT_GE(first, 400 * 300 * 4 + 32);
    // Past the first block: a new one, an eighth larger than asked.
    ASSERT_EQ(ReserveLayer(&layer, 400, 340, 0), S_OK);
    const BYTE* grown = layer.Bits;
    EXPECT_GE(layer.Capacity, (400 * 340 * 4 + 32) * 9 / 8);
    EXPECT_EQ(layer.Requested, 400 * 340 * 4 + 32);
    // Growths within the headroom keep that block.
    for (int32_t height : {350, 360, 370, 380})
        ASSERT_EQ(ReserveLayer(&layer, 400, height, 0), S_OK);
    EXPECT_EQ(layer.Bits, grown);
    EXPECT_EQ(layer.Rows(), 380);
}

TEST(LayerReserve, ABufferBeyondThePictureBoundIsRefusedWithoutABlock) {
    struct Case {
        int32_t width, height, margin;
    };
    const Case cases[] = {{32768, 1, 1},     {1, 1, 16384},  {20000, 20000, 0},
                          {0, 0, INT32_MAX}, {100, 100, -1}, {INT32_MAX, INT32_MAX, INT32_MAX}};
    for (const Case& c : cases) {
        LayerBuffer layer{};
        ASSERT_EQ(ReserveLayer(&layer, 8, 8, 2, true), S_OK);
        EXPECT_EQ(ReserveLayer(&layer, c.width, c.height, c.margin, true), E_OUTOFMEMORY)
            << c.width << " x " << c.height << " in " << c.margin;
        EXPECT_EQ(layer.Bits, nullptr);
        EXPECT_EQ(layer.Plane2(), nullptr);
        EXPECT_EQ(layer.Requested, 0);
    }
    // The largest accepted side with a margin still fits.
    LayerBuffer wide{};
    EXPECT_EQ(ReserveLayer(&wide, 32766, 2, 1, true), S_OK);
}

TEST(LayerReserve, ThePlaneFollowsThePixelsAligned) {
    LayerBuffer layer{};
    ASSERT_EQ(ReserveLayer(&layer, 13, 7, 3, true), S_OK);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(layer.Plane2()) % 32, 0u);
    EXPECT_GE(layer.Plane2(), layer.Bits + 19 * 13 * 4);
    // The plane's last byte is inside the block.
    EXPECT_LE(layer.Plane2() + 19 * 13, layer.Base.Get() + layer.Capacity);
}

TEST(LayerReserve, ClearingTheMarginLeavesThePicture) {
    LayerBuffer layer{};
    const int32_t m = 3;
    ASSERT_EQ(ReserveLayer(&layer, 5, 4, m), S_OK);
    std::memset(layer.Bits, 0xAB, size_t(layer.StridePixels()) * 4 * layer.Rows());
    ClearLayerMargin(layer);
    for (int32_t y = 0; y < layer.Rows(); ++y)
        for (int32_t x = 0; x < layer.StridePixels(); ++x) {
            const bool picture = x >= m && x < m + 5 && y >= m && y < m + 4;
            for (int b = 0; b < 4; ++b)
                ASSERT_EQ(layer.Bits[(y * layer.StridePixels() + x) * 4 + b], picture ? 0xAB : 0)
                    << x << ", " << y;
        }
}

}  // namespace
