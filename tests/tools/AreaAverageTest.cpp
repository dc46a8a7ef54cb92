// The contact sheet's thumbnails: each target pixel is the coverage-weighted mean of the
// source pixels under it, worked out here by hand for sizes that do not divide evenly.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AreaAverage.h"

namespace {

// A one-row image whose pixels have the given grey values in all four channels.
Image Row(const std::vector<uint8_t>& values) {
    Image image(int32_t(values.size()), 1);
    for (size_t i = 0; i < values.size(); ++i)
        image.Set(int32_t(i), 0, {values[i], values[i], values[i], values[i]});
    return image;
}

std::vector<uint8_t> Greys(const Image& image) {
    std::vector<uint8_t> greys;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Row(y) + size_t(x) * 4;
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) << x << "," << y;
            greys.push_back(p[0]);
        }
    return greys;
}

struct Case {
    std::vector<uint8_t> source;
    int32_t width;
    std::vector<uint8_t> expected;
};

class AreaAverageRow : public ::testing::TestWithParam<Case> {};

TEST_P(AreaAverageRow, WeighsEachSourcePixelByItsCoveredPart) {
    EXPECT_EQ(Greys(AreaAverage(Row(GetParam().source), GetParam().width, 1)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, AreaAverageRow,
                         ::testing::Values(
                             // Halving: plain means of pairs, halves rounded up.
                             Case{{10, 20, 0, 255}, 2, {15, 128}},
                             // Three onto two: each target takes one whole source pixel and half of
                             // the middle one, (2 * 0 + 1 * 255) / 3 = 85 on both sides.
                             Case{{0, 255, 0}, 2, {85, 85}},
                             // Two onto three: the middle target straddles both sources equally.
                             Case{{0, 255}, 3, {0, 128, 255}},
                             // Unchanged size is a copy.
                             Case{{1, 2, 3}, 3, {1, 2, 3}},
                             // One target keeps the mean of everything.
                             Case{{0, 100, 200, 40}, 1, {85}}));

TEST(AreaAverage, AveragesRowsAsItAveragesColumns) {
    Image column(1, 3);
    const uint8_t values[] = {0, 255, 0};
    for (int32_t y = 0; y < 3; ++y) column.Set(0, y, {values[y], values[y], values[y], values[y]});
    EXPECT_EQ(Greys(AreaAverage(column, 1, 2)), (std::vector<uint8_t>{85, 85}));
}

}  // namespace
