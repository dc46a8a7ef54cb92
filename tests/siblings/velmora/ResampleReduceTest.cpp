// ResampleReduce averages the exact source area under each output pixel: whole pixels
// count fully and the pixels cut by the area's edges by the fraction inside.
#include <gtest/gtest.h>

#include <vector>

#include "siblings/velmora/ResizeTest.h"

namespace {

class ResampleReduceTest : public ResizeTest {};

constexpr uint32_t kDark = 0xFF1E140Au;   // B 10, G 20, R 30, opaque
constexpr uint32_t kLight = 0xFF3C64FAu;  // B 250, G 100, R 60, opaque
constexpr uint32_t kMean = 0xFF2D3C82u;   // B 130, G 60, R 45, opaque

struct CheckerCase {
    int32_t block;   // side of one checker square in source pixels
    int32_t factor;  // reduction each way; a multiple of 2 * block keeps squares paired
};

TEST_F(ResampleReduceTest, CheckerReducesToTheExactMeanOfItsTwoColours) {
    for (const CheckerCase c : {CheckerCase{1, 2}, CheckerCase{1, 4}, CheckerCase{2, 4},
                                CheckerCase{3, 6}, CheckerCase{1, 6}}) {
        const int32_t outW = 3, outH = 2;
        TestPicture src(outW * c.factor, outH * c.factor, 4);
        for (int32_t y = 0; y < src.height; ++y)
            for (int32_t x = 0; x < src.width; ++x)
                src.SetPixel(x, y, ((x / c.block + y / c.block) % 2) ? kLight : kDark);
        TestPicture dst(outW, outH);
        ASSERT_EQ(Run(Resize::AreaAverage, dst, src), S_OK);
        for (int32_t y = 0; y < outH; ++y)
            for (int32_t x = 0; x < outW; ++x)
                EXPECT_EQ(dst.Pixel(x, y), kMean)
                    << "block " << c.block << " factor " << c.factor << " at " << x << "," << y;
    }
}

struct LineCase {
    std::vector<int> source;    // one opaque grey level per pixel
    std::vector<int> expected;  // worked out from the covered fractions
};

// 3 to 2: each output covers 1.5 pixels, so (s0 + s1 / 2) / 1.5 and (s1 / 2 + s2) / 1.5.
// 5 to 2: 2.5 pixels, so (s0 + s1 + s2 / 2) / 2.5 and (s2 / 2 + s3 + s4) / 2.5.
// 7 to 3: 7/3 pixels, so (s0 + s1 + s2 / 3) * 3/7, (2 s2 / 3 + s3 + 2 s4 / 3) * 3/7 and
// (s4 / 3 + s5 + s6) * 3/7.
const LineCase kLines[] = {
    {{0, 30, 90}, {10, 70}},
    {{0, 10, 20, 30, 40}, {8, 32}},
    {{0, 70, 140, 210, 0, 70, 140}, {50, 130, 90}},
};

TEST_F(ResampleReduceTest, EdgePixelsCountByTheFractionCovered) {
    for (const LineCase& line : kLines) {
        const auto n = static_cast<int32_t>(line.source.size());
        const auto m = static_cast<int32_t>(line.expected.size());
        // Once along a row and once down a column: the two axes share one rule.
        TestPicture row(n, 1), column(1, n);
        for (int32_t i = 0; i < n; ++i) {
            row.SetPixel(i, 0, OpaqueGrey(uint32_t(line.source[size_t(i)])));
            column.SetPixel(0, i, OpaqueGrey(uint32_t(line.source[size_t(i)])));
        }
        TestPicture rowOut(m, 1), columnOut(1, m);
        ASSERT_EQ(Run(Resize::AreaAverage, rowOut, row), S_OK);
        ASSERT_EQ(Run(Resize::AreaAverage, columnOut, column), S_OK);
        for (int32_t i = 0; i < m; ++i) {
            EXPECT_EQ(rowOut.Pixel(i, 0), OpaqueGrey(uint32_t(line.expected[size_t(i)])))
                << n << " to " << m << " at " << i;
            EXPECT_EQ(columnOut.Pixel(0, i), OpaqueGrey(uint32_t(line.expected[size_t(i)])))
                << n << " to " << m << " at " << i;
        }
    }
}

TEST_F(ResampleReduceTest, RampReducesToTheMeansOfItsRuns) {
    // Levels 0..255 by 4 into 64: output d is the mean of 4d .. 4d + 3, which is 4d + 1.5.
    TestPicture src(256, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 256; ++x) src.SetPixel(x, y, OpaqueGrey(uint32_t(x)));
    TestPicture dst(64, 1);
    ASSERT_EQ(Run(Resize::AreaAverage, dst, src), S_OK);
    for (int32_t d = 0; d < 64; ++d)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(dst.at(d, 0)[c], 4 * d + 1.5, 0.5) << d;
}

}  // namespace
