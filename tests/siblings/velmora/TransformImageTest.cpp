// TransformImage turns a picture about its centre: a quarter turn moves every pixel
// exactly, other angles write every destination pixel, smooth the edges by the covered
// share of each pixel, and never mix a picture's colour with its transparent surround.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/NoisePicture.h"
#include "siblings/velmora/TestPicture.h"

namespace {

// Turns pictures with the whole-picture call and with the row-band call, and checks exact pixel
// moves, edge quality, bands against the whole, and refused arguments. Turn and TurnRows fix most
// arguments; they use different aspects, so their results are not comparable with each other.
// Several tests depend on TestPicture filling all its bytes with kRowPadding, not just the
// padding: a pixel still holding that value counts as untouched.
constexpr uint32_t kQuadrants[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
// Differs from 0 and from the four quadrant colours, so neither an outside pixel nor a plain
// copied one can pass for it.
constexpr uint32_t kSentinel = 0x5A5A5A5Au;

// 100 x 50 in four quadrants: top left, top right, bottom left, bottom right.
TestPicture Quadrants() {
    TestPicture p(100, 50, 8);
    // The two comparisons form the index: (60, 30) gives 1 * 2 + 1 = 3, bottom right.
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x) p.SetPixel(x, y, kQuadrants[(y >= 25) * 2 + (x >= 50)]);
    return p;
}

// White, opaque inside or with alpha rising by `step` per pixel from 0 at a transparent
// black ring.
TestPicture White(int32_t w, int32_t h, int32_t step) {
    TestPicture p(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Distance to the nearest edge, 0 on the outermost ring. With step 32, alpha runs 0,
            // 32, 64 up to 224, and is capped at 255 from the eighth pixel inwards.
            const int32_t inside = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const int32_t alpha = step == 0 ? 255 : std::min(255, inside * step);
            // The ring is black, not transparent white, so an average that does not weight colours
            // by alpha would turn the white next to it grey.
            p.SetPixel(x, y, alpha == 0 ? 0u : uint32_t(alpha) << 24 | 0xFFFFFFu);
        }
    return p;
}

class TransformImageTest : public VelmoraTest {
protected:
    HRESULT Turn(const TestPicture& src, TestPicture& dst, float degrees, uint32_t quality) {
        return velmora().TransformImage(src.data(), src.width, src.height, src.pitch, 1.f,
                                        dst.data(), dst.width, dst.height, dst.pitch, 1.f, quality,
                                        1, 1, degrees, 1);
    }
    // The aspects 1.1 and 0.9 are unequal on purpose of the comparison with TransformImage below,
    // which must be given the same pair.
    HRESULT TurnRows(const TestPicture& src, TestPicture& dst, float degrees, uint32_t quality,
                     int32_t firstRow, int32_t rowCount) {
        return velmora().TransformImageRows(src.data(), src.width, src.height, src.pitch, 1.1f,
                                            dst.data(), dst.width, dst.height, dst.pitch, 0.9f,
                                            quality, 1, degrees, firstRow, rowCount);
    }
};

TEST_F(TransformImageTest, AQuarterTurnMovesEveryPixelExactly) {
    const TestPicture src = Quadrants();
    for (uint32_t quality : {1u, 3u}) {
        TestPicture dst(50, 100);
        ASSERT_EQ(Turn(src, dst, 90.f, quality), S_OK);
        // Turned clockwise: the source's top left quadrant is now at the top right.
        EXPECT_EQ(dst.Pixel(5, 5), kQuadrants[2]);
        EXPECT_EQ(dst.Pixel(44, 5), kQuadrants[0]);
        EXPECT_EQ(dst.Pixel(5, 94), kQuadrants[3]);
        EXPECT_EQ(dst.Pixel(44, 94), kQuadrants[1]);
        // Pixel (44, 5) reads source (5, 5) in the top left, and (5, 94) reads (94, 44) in the
        // bottom right, in line with the corner checks above.
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 50; ++x)
                ASSERT_EQ(dst.Pixel(x, y), src.Pixel(y, 49 - x)) << x << "," << y;
    }
}

TEST_F(TransformImageTest, EveryDestinationPixelIsWritten) {
    const TestPicture src = Quadrants();
    // The exact box is 100 cos 15 + 50 sin 15 = 109.5 by 100 sin 15 + 50 cos 15 = 74.2; the
    // fractions are dropped.
    TestPicture dst(109, 74);  // the 15-degree box of 100 x 50
    dst.Fill(kSentinel);
    ASSERT_EQ(Turn(src, dst, 15.f, 1), S_OK);
    for (int32_t y = 0; y < dst.height; ++y)
        for (int32_t x = 0; x < dst.width; ++x)
            ASSERT_NE(dst.Pixel(x, y), kSentinel) << x << "," << y;
    // A corner the picture does not reach must be cleared to 0, not merely left alone.
    EXPECT_EQ(dst.Pixel(0, 0), 0u) << "outside the picture";
}

TEST_F(TransformImageTest, EdgesAreSmoothAndKeepTheirColour) {
    struct Case {
        int32_t step;
        float degrees;
        uint32_t quality;
    };
    const Case cases[] = {{0, 15.f, 1},  {0, 15.f, 3},  {32, 15.f, 1},
                          {32, 30.f, 1}, {32, 15.f, 3}, {32, 30.f, 3}};
    for (const Case& c : cases) {
        const TestPicture src = White(60, 40, c.step);
        TestPicture dst(90, 80);
        ASSERT_EQ(Turn(src, dst, c.degrees, c.quality), S_OK);
        int32_t softRows = 0;
        for (int32_t y = 0; y < dst.height; ++y) {
            int32_t previous = 0;
            // Per-row state: alpha has not fallen so far, a partly covered pixel was met, and the
            // first opaque pixel was reached. Once crossed is set, the rest of the row is checked
            // for colour only.
            bool rising = true, soft = false, crossed = false;
            for (int32_t x = 0; x < dst.width; ++x) {
                const uint32_t pixel = dst.Pixel(x, y);
                const uint32_t alpha = pixel >> 24;
                if (alpha > 0) {
                    // Holds at any alpha above 0: a soft edge pixel stays pure white and only its
                    // alpha drops.
                    ASSERT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu)
                        << c.step << " " << c.degrees << " at " << x << "," << y;
                }
                // Across the left edge, up to the first opaque pixel.
                if (!crossed && c.step == 0) {
                    rising = rising && int32_t(alpha) >= previous;
                    soft = soft || (alpha > 0 && alpha < 255);
                    crossed = alpha == 255;
                    previous = int32_t(alpha);
                }
            }
            // Rows that miss the picture, or never reach full alpha, have no complete edge to
            // judge and are left out.
            if (c.step == 0 && crossed) {
                EXPECT_TRUE(rising) << "row " << y;
                EXPECT_TRUE(soft) << "row " << y;
                ++softRows;
            }
        }
        if (c.step == 0) {
            // Without this count the edge checks could pass because no row ever became opaque. The
            // turned 60 x 40 picture is about 54 rows tall, so more than 20 rows should qualify.
            EXPECT_GT(softRows, 20);
        }
    }
}

// Bands of rows put together give the whole turn, and each band leaves every other row alone.
TEST_F(TransformImageTest, RowBandsGiveTheWholeTurnAndTouchNothingElse) {
    const TestPicture src = Noise(37, 23, 9);
    for (uint32_t quality : {1u, 3u}) {
        TestPicture whole(45, 41, 4);
        ASSERT_EQ(TurnRows(src, whole, 23.f, quality, 0, whole.height), S_OK);
        TestPicture banded(45, 41, 4);
        // The 41 rows make six bands of 6 and a last one of 5, rows 36 to 40, which is why count
        // is limited below.
        for (int32_t first = 0; first < banded.height; first += 6) {
            // This picture receives a single band, so a stray write stays visible; in banded, a
            // later band could cover it up.
            TestPicture alone(45, 41, 4);
            const int32_t count = std::min(6, banded.height - first);
            ASSERT_EQ(TurnRows(src, alone, 23.f, quality, first, count), S_OK);
            ASSERT_EQ(TurnRows(src, banded, 23.f, quality, first, count), S_OK);
            for (int32_t y = 0; y < alone.height; ++y) {
                if (y >= first && y < first + count) continue;
                const BYTE* row = alone.data() + y * alone.pitch;
                // Checks the full pitch, so the row's padding bytes are included.
                ASSERT_TRUE(std::all_of(row, row + alone.pitch,
                                        [](BYTE b) { return b == TestPicture::kRowPadding; }))
                    << "band " << first << " wrote row " << y;
            }
        }
        EXPECT_EQ(banded.bytes, whole.bytes) << quality;
    }
    // The same turn as TransformImage with the same aspects.
    TestPicture full(45, 41, 4), rows(45, 41, 4);
    // TransformImage takes two arguments that the band call lacks. Both are 0 here, whereas Turn
    // passes 1 for them.
    ASSERT_EQ(
        velmora().TransformImage(src.data(), src.width, src.height, src.pitch, 1.1f, full.data(),
                                 full.width, full.height, full.pitch, 0.9f, 3, 1, 0, 23.f, 0),
        S_OK);
    ASSERT_EQ(TurnRows(src, rows, 23.f, 3, 0, rows.height), S_OK);
    EXPECT_EQ(rows.bytes, full.bytes);
}

TEST_F(TransformImageTest, ARowRangeOutsideTheDestinationIsRefused) {
    const TestPicture src = Noise(8, 6, 3);
    struct Range {
        int32_t first, count;
    };
    // The destination has 10 rows. {11, 0} is refused although it is empty, because it starts
    // beyond the end; in {5, INT32_MAX} the sum of first and count does not fit in 32 bits, so a
    // bounds check must not rely on it.
    const Range bad[] = {{-1, 2}, {0, 11}, {10, 1}, {11, 0}, {3, -1}, {5, INT32_MAX}};
    for (const Range& r : bad) {
        TestPicture dst(12, 10);
        EXPECT_EQ(TurnRows(src, dst, 10.f, 1, r.first, r.count), E_INVALIDARG)
            << r.first << "+" << r.count;
        EXPECT_TRUE(std::all_of(dst.bytes.begin(), dst.bytes.end(),
                                [](BYTE b) { return b == TestPicture::kRowPadding; }));
    }
    // Starting at row 10 with no rows is still valid: it succeeds and writes nothing.
    TestPicture dst(12, 10);
    EXPECT_EQ(TurnRows(src, dst, 10.f, 1, 10, 0), S_OK) << "an empty range at the end";
    EXPECT_EQ(TurnRows(src, dst, 10.f, 1, 4, 0), S_OK);
    EXPECT_TRUE(std::all_of(dst.bytes.begin(), dst.bytes.end(),
                            [](BYTE b) { return b == TestPicture::kRowPadding; }));
}

// The band operation checks its other arguments as TransformImage does.
TEST_F(TransformImageTest, ARowBandRefusesWhatTheWholeTurnRefuses) {
    const TestPicture src = Noise(8, 6, 4);
    struct Case {
        const char* what;
        bool nullSource;
        float srcAspect, degrees;
        uint32_t quality, useAlpha;
    };
    // Each entry spoils one argument and keeps the rest usable. The band passed below, rows 2 to 4
    // of 10, is valid, so a refusal is due to the named argument.
    const Case cases[] = {{"no source", true, 1.f, 10.f, 1, 1},
                          {"aspect 0", false, 0.f, 10.f, 1, 1},
                          {"angle not a number", false, 1.f, NAN, 1, 1},
                          {"quality 4", false, 1.f, 10.f, 4, 1},
                          {"useAlpha 2", false, 1.f, 10.f, 1, 2}};
    for (const Case& c : cases) {
        TestPicture dst(12, 10);
        EXPECT_EQ(
            velmora().TransformImageRows(c.nullSource ? nullptr : src.data(), src.width, src.height,
                                         src.pitch, c.srcAspect, dst.data(), dst.width, dst.height,
                                         dst.pitch, 1.f, c.quality, c.useAlpha, c.degrees, 2, 3),
            E_INVALIDARG)
            << c.what;
        EXPECT_TRUE(std::all_of(dst.bytes.begin(), dst.bytes.end(), [](BYTE b) {
            return b == TestPicture::kRowPadding;
        })) << c.what;
    }
}

}  // namespace
