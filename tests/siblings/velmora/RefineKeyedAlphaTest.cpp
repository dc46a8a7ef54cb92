// The edge refinement after a key: a hard edge between transparent and opaque pixels is
// softened to the mean alpha of each 3 x 3 neighbourhood that straddles it, and nothing
// else changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

using RefineKeyedAlphaTest = VelmoraTest;

// Columns 0..2 transparent, 3..5 opaque, random colours.
TestPicture HardEdge() {
    TestPicture picture(6, 4, 8);
    std::mt19937 random(9);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            picture.SetPixel(x, y, (uint32_t(random()) & 0xFFFFFFu) | (x < 3 ? 0u : 0xFF000000u));
    return picture;
}

TEST_F(RefineKeyedAlphaTest, AHardEdgeIsSoftenedOnlyWithinOnePixelOfIt) {
    // Next to the edge a third (column 2) or two thirds (column 3) of every neighbourhood,
    // cut at the top and bottom rows or not, is opaque: 255 / 3 and 2 * 255 / 3, moved
    // there by the strength from 0 and 255.
    const struct {
        float strength;
        BYTE column2, column3;
    } rows[] = {{1.f, 85, 170}, {0.5f, 43, 213}, {0.f, 0, 255}, {4.f, 85, 170}};
    for (const auto& row : rows) {
        TestPicture picture = HardEdge();
        const TestPicture before = picture;
        ASSERT_EQ(velmora().RefineKeyedAlpha(picture.data(), picture.width, picture.height,
                                             picture.pitch, row.strength),
                  S_OK);
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                const BYTE expected =
                    x == 2 ? row.column2 : (x == 3 ? row.column3 : before.at(x, y)[3]);
                EXPECT_EQ(picture.at(x, y)[3], expected) << row.strength << " at " << x << "," << y;
                EXPECT_EQ(picture.Pixel(x, y) & 0xFFFFFFu, before.Pixel(x, y) & 0xFFFFFFu);
            }
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t i = 0; i < 8; ++i)
                EXPECT_EQ(picture.at(picture.width, y)[i], TestPicture::kRowPadding);
    }
}

TEST_F(RefineKeyedAlphaTest, AreasWithoutATransparentEdgeStayAsTheyWere) {
    std::mt19937 random(4);
    for (uint32_t alpha : {0u, 1u, 128u, 255u}) {
        TestPicture picture(9, 5, 4);
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x)
                picture.SetPixel(x, y, (uint32_t(random()) & 0xFFFFFFu) | alpha << 24);
        // Soft alphas that never reach 0 are not an edge either.
        if (alpha == 1) picture.at(4, 2)[3] = 200;
        const TestPicture before = picture;
        ASSERT_EQ(velmora().RefineKeyedAlpha(picture.data(), picture.width, picture.height,
                                             picture.pitch, 1.f),
                  S_OK);
        EXPECT_EQ(picture.bytes, before.bytes) << alpha;
    }
}

TEST_F(RefineKeyedAlphaTest, OneTransparentPixelTakesItsNeighbourhoodsMean) {
    TestPicture picture(3, 3);
    picture.Fill(0xFF204060u);
    picture.at(1, 1)[3] = 0;
    ASSERT_EQ(velmora().RefineKeyedAlpha(picture.data(), 3, 3, picture.pitch, 1.f), S_OK);
    // The centre: 8 of 9 opaque. A corner: 3 of its 4 opaque. An edge: 5 of 6.
    EXPECT_EQ(picture.at(1, 1)[3], 227);  // 2040 / 9 = 226.7
    EXPECT_EQ(picture.at(0, 0)[3], 191);  // 765 / 4 = 191.25
    EXPECT_EQ(picture.at(1, 0)[3], 213);  // 1275 / 6 = 212.5
}

// The rule written out directly, pixel by pixel over the alphas as they were before: the
// mean of the neighbourhood (cut at the edges) where it holds a 0 and a non-0.
TestPicture RefinedByTheRule(const TestPicture& before, float strength) {
    TestPicture after = before;
    for (int32_t y = 0; y < before.height; ++y)
        for (int32_t x = 0; x < before.width; ++x) {
            int32_t sum = 0, count = 0;
            bool zero = false, nonZero = false;
            for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, before.height - 1); ++ny)
                for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, before.width - 1);
                     ++nx) {
                    const BYTE a = before.at(nx, ny)[3];
                    sum += a;
                    ++count;
                    zero = zero || a == 0;
                    nonZero = nonZero || a != 0;
                }
            if (!zero || !nonZero) continue;
            const float alpha = before.at(x, y)[3];
            const float mean = float(sum) / float(count);
            after.at(x, y)[3] = BYTE(std::floor(alpha + strength * (mean - alpha) + 0.5f));
        }
    return after;
}

// Random pictures of blobs of 0 and of other alphas, with uniform rows and long uniform runs
// between the edges, of widths and heights around every step the refinement passes over.
TEST_F(RefineKeyedAlphaTest, RandomPicturesFollowTheRule) {
    std::mt19937 random(17);
    const int32_t sizes[][2] = {{1, 1},  {1, 9},  {9, 1},  {2, 2},   {10, 3}, {11, 4},
                                {17, 6}, {18, 5}, {33, 9}, {64, 12}, {131, 7}};
    for (const auto& size : sizes)
        for (float strength : {1.f, 0.37f}) {
            TestPicture picture(size[0], size[1], 4);
            const int32_t edge = int32_t(random() % uint32_t(size[0] + 1));
            for (int32_t y = 0; y < picture.height; ++y)
                for (int32_t x = 0; x < picture.width; ++x) {
                    const uint32_t draw = random();
                    const bool hole = (x < edge) != (y % 4 == 3) || draw % 29 == 0;
                    const uint32_t alpha = hole ? 0u : (draw % 3 == 0 ? 255u : draw >> 24 | 1u);
                    picture.SetPixel(x, y, (draw & 0xFFFFFFu) | alpha << 24);
                }
            const TestPicture expected = RefinedByTheRule(picture, strength);
            ASSERT_EQ(velmora().RefineKeyedAlpha(picture.data(), picture.width, picture.height,
                                                 picture.pitch, strength),
                      S_OK);
            EXPECT_EQ(picture.bytes, expected.bytes)
                << size[0] << "x" << size[1] << " " << strength;
        }
}

TEST_F(RefineKeyedAlphaTest, BadArgumentsAreRefusedAndChangeNothing) {
    TestPicture picture = HardEdge();
    const TestPicture before = picture;
    const struct {
        const char* name;
        BYTE* pixels;
        int32_t w, h, pitch;
        float strength;
    } rows[] = {
        {"null", nullptr, 6, 4, picture.pitch, 1.f},
        {"pitch short of the row", picture.data(), 6, 4, 23, 1.f},
        {"no width", picture.data(), 0, 4, picture.pitch, 1.f},
        {"no height", picture.data(), 6, 0, picture.pitch, 1.f},
        {"strength NaN", picture.data(), 6, 4, picture.pitch, std::nanf("")},
        {"strength infinite", picture.data(), 6, 4, picture.pitch, INFINITY},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(velmora().RefineKeyedAlpha(row.pixels, row.w, row.h, row.pitch, row.strength),
                  E_INVALIDARG)
            << row.name;
        EXPECT_EQ(picture.bytes, before.bytes) << row.name;
    }
}

}  // namespace
