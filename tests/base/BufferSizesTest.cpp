// The size rules of the pixel buffers, worked out by hand: a layer of w x h inside margin m
// is (w + 2m) x (h + 2m) pixels, its plane one byte each, each part with 32 bytes of
// alignment slack; a padded picture has rows of 4w + 8 bytes and h + 2 rows; an image
// record 4w bytes a row, from the heap below its threshold.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "base/BufferSizes.h"
#include "base/PixelView.h"

namespace {

struct LayerCase {
    const char* name;
    int64_t width, height, margin;
    bool withPlane;
    bool accepted;
    int64_t stridePixels, rows, pixelBytes, planeBytes, blockBytes;
};

const LayerCase kLayerCases[] = {
    {"no margin", 10, 4, 0, false, true, 10, 4, 160, 0, 192},
    {"margin on every side", 10, 4, 3, false, true, 16, 10, 640, 0, 672},
    {"with the plane", 10, 4, 3, true, true, 16, 10, 640, 160, 864},
    {"empty picture, no margin", 0, 0, 0, true, true, 0, 0, 0, 0, 64},
    {"empty picture inside a margin", 0, 0, 2, false, true, 4, 4, 64, 0, 96},
    {"negative width", -1, 4, 0, false, false, 0, 0, 0, 0, 0},
    {"negative margin", 10, 4, -1, false, false, 0, 0, 0, 0, 0},
    {"a line of no pixels", 0, 5, 0, false, false, 0, 5, 0, 0, 0},
    {"side at the bound", 32768, 1, 0, false, true, 32768, 1, 131072, 0, 131104},
    {"margin past the side bound", 32767, 1, 1, false, false, 32769, 3, 0, 0, 0},
    {"area past the pixel bound", 16384, 16384, 1, false, false, 16386, 16386, 0, 0, 0},
    {"a margin from a hostile radius", 1, 1, int64_t{1} << 40, false, false, 0, 0, 0, 0, 0},
};

TEST(LayerSizeRule, CountsThePixelsThePlaneAndTheSlack) {
    for (const LayerCase& c : kLayerCases) {
        const LayerSize s = LayerSizeOf(c.width, c.height, c.margin, c.withPlane);
        EXPECT_EQ(s.Accepted, c.accepted) << c.name;
        if (!c.accepted) continue;
        EXPECT_EQ(s.StridePixels, c.stridePixels) << c.name;
        EXPECT_EQ(s.Rows, c.rows) << c.name;
        EXPECT_EQ(s.PixelBytes, c.pixelBytes) << c.name;
        EXPECT_EQ(s.PlaneBytes, c.planeBytes) << c.name;
        EXPECT_EQ(s.BlockBytes, c.blockBytes) << c.name;
    }
}

TEST(PaddedSizeRule, RowsOfTheRingAndTheSlack) {
    // 3 x 2: rows of 3 * 4 + 8 = 20 bytes, 4 rows, 32 bytes of slack.
    const PaddedSize small = PaddedSizeOf(3, 2);
    ASSERT_TRUE(small.Accepted);
    EXPECT_EQ(small.RowBytes, 20);
    EXPECT_EQ(small.BlockBytes, 112);
    // The largest accepted picture still counts below INT32_MAX:
    // 65544 * 16386 + 32 = 1074004016.
    const PaddedSize largest = PaddedSizeOf(16384, 16384);
    ASSERT_TRUE(largest.Accepted);
    EXPECT_EQ(largest.RowBytes, 65544);
    EXPECT_EQ(largest.BlockBytes, 1074004016);
    for (const auto& [w, h] :
         {std::pair<int64_t, int64_t>{0, 5}, {5, 0}, {-3, 2}, {32769, 1}, {16385, 16384}})
        EXPECT_FALSE(PaddedSizeOf(w, h).Accepted) << w << " x " << h;
}

TEST(ImageSizeRule, HeapBelowTheThresholdElseVirtualMemoryWithSlack) {
    const ImageSize heap = ImageSizeOf(8, 4, 33);
    ASSERT_TRUE(heap.Accepted);
    EXPECT_TRUE(heap.FromHeap);
    EXPECT_EQ(heap.RowBytes, 32);
    EXPECT_EQ(heap.BlockBytes, 128);
    // 32 pixels are not below a threshold of 32.
    const ImageSize pages = ImageSizeOf(8, 4, 32);
    EXPECT_FALSE(pages.FromHeap);
    EXPECT_EQ(pages.BlockBytes, 160);
    EXPECT_FALSE(ImageSizeOf(8, 4, -5).FromHeap)
        << "a negative threshold sends nothing to the heap";
    EXPECT_FALSE(ImageSizeOf(0, 4, 0).Accepted);
    EXPECT_FALSE(ImageSizeOf(32769, 1, 0).Accepted);
}

TEST(PixelViewAddressing, RowsByRowBytesAndPixelsByTheirSize) {
    uint8_t bytes[64] = {};
    const PixelView pixels{bytes, 3, 2, 20};
    EXPECT_EQ(pixels.At(2, 1), bytes + 20 + 8);
    const PlaneView plane{bytes, 5, 3, 7};
    EXPECT_EQ(plane.At(4, 2), bytes + 14 + 4);
    EXPECT_FALSE(pixels.Empty());
    EXPECT_TRUE((PixelView{nullptr, 3, 2, 20}.Empty()));
    EXPECT_TRUE((PlaneView{bytes, 0, 2, 7}.Empty()));
}

}  // namespace
