// The blurs: mass kept, support bounded by the radius, mirror symmetry, colour weighted by
// alpha (no dark fringe) and independence of concurrent calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

using BlurFn = HRESULT (Velmora::*)(BYTE*, int32_t, int32_t, int32_t, float) noexcept;

// Lets one loop run a check on both pixel blurs and name the one that failed. The mask blur stays
// out of the table because its pictures have one byte per pixel, so its checks are written
// separately.
struct NamedBlur {
    const char* name;
    BlurFn blur;
};

const NamedBlur kPixelBlurs[] = {{"BlurImage", &Velmora::BlurImage},
                                 {"BlurImageFast", &Velmora::BlurImageFast}};

// A 4 x 4 opaque white dot in the middle of a transparent 30 x 30 picture.
TestPicture Dot() {
    // Columns 13..16 of 0..29 leave 13 free on either side, so the dot is its own mirror image,
    // which the symmetry check needs.
    TestPicture p(30, 30, 8);
    p.Fill(0);
    for (int32_t y = 13; y < 17; ++y)
        for (int32_t x = 13; x < 17; ++x) p.SetPixel(x, y, 0xFFFFFFFFu);
    return p;
}

// Chebyshev distance of (x, y) from the dot.
int32_t DistanceFromDot(int32_t x, int32_t y) {
    // Gives 0 inside 13..16 and otherwise the gap to the nearer edge. For (10, 18) the two axes
    // give 3 and 2, so the distance is 3.
    const auto axis = [](int32_t v) { return v < 13 ? 13 - v : (v > 16 ? v - 16 : 0); };
    return std::max(axis(x), axis(y));
}

class BlurTest : public VelmoraTest {};

TEST_F(BlurTest, DotKeepsItsMassStaysWithinTheRadiusAndIsSymmetric) {
    for (const NamedBlur& b : kPixelBlurs) {
        TestPicture p = Dot();
        ASSERT_EQ((velmora().*b.blur)(p.data(), p.width, p.height, p.pitch, 5.f), S_OK);
        double mass = 0;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x) {
                const uint32_t pixel = p.Pixel(x, y);
                // Mass is the sum of alpha alone; the colour bytes do not count.
                mass += pixel >> 24;
                // Radius 5 lets the dot spread over columns and rows 8..21, and outside them all
                // four bytes must still be zero.
                if (DistanceFromDot(x, y) > 5) {
                    EXPECT_EQ(pixel, 0u) << b.name << " " << x << "," << y;
                }
                // Reflecting x to 29 - x swaps columns 13 and 16, so any difference comes from the
                // blur leaning to one side.
                EXPECT_EQ(pixel, p.Pixel(29 - x, y)) << b.name << " " << x << "," << y;
                EXPECT_EQ(pixel, p.Pixel(x, 29 - y)) << b.name << " " << x << "," << y;
            }
        // The 1 percent allowance, about 41 of 4080, leaves room for rounding to whole bytes.
        EXPECT_NEAR(mass, 16 * 255.0, 16 * 255.0 * 0.01) << b.name;
        // Column 8 is exactly 5 away from the dot. Without this check a blur that spread too
        // little would pass the bound above.
        EXPECT_GT(p.Pixel(13 - 5, 15) >> 24, 0u) << b.name << " reaches the full radius";
    }
}

TEST_F(BlurTest, MaskDotKeepsItsMassAndStaysWithinTheRadius) {
    // Rows are 30 pixels in a pitch of 32. The two spare bytes start at zero and the loop below
    // reads them too, so a write into them fails.
    std::vector<BYTE> mask(30 * 32, 0);
    const int32_t pitch = 32;
    for (int32_t y = 13; y < 17; ++y)
        for (int32_t x = 13; x < 17; ++x) mask[y * pitch + x] = 255;
    ASSERT_EQ(velmora().BlurMask(mask.data(), 30, 30, pitch, 5.f), S_OK);
    double mass = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            mass += mask[y * pitch + x];
            if (x >= 30 || DistanceFromDot(x, y) > 5) {
                EXPECT_EQ(mask[y * pitch + x], 0) << x << "," << y;
            }
        }
    EXPECT_NEAR(mass, 16 * 255.0, 16 * 255.0 * 0.01);
}

// Radius 1 is one pass of radius 1 each way: the pixel's alpha thirds to round(255 / 3) = 85
// across its row, then to round(85 / 3) = 28 down the columns, and white stays white.
TEST_F(BlurTest, RadiusOneSpreadsAPixelOverItsThreeByThreeBlock) {
    for (const NamedBlur& b : kPixelBlurs) {
        TestPicture p(9, 7, 4);
        p.Fill(0);
        p.SetPixel(4, 3, 0xFFFFFFFFu);
        ASSERT_EQ((velmora().*b.blur)(p.data(), p.width, p.height, p.pitch, 1.f), S_OK);
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x) {
                const bool inside = std::abs(x - 4) <= 1 && std::abs(y - 3) <= 1;
                // 0x1C is 28, the twice-divided alpha. The colour stays at full white because it
                // is stored apart from alpha, not scaled by it.
                EXPECT_EQ(p.Pixel(x, y), inside ? 0x1CFFFFFFu : 0u)
                    << b.name << " " << x << "," << y;
            }
    }
    // Nine pixels in a pitch of 10: the loop also visits column 9, which is padding and must stay
    // zero.
    std::vector<BYTE> mask(7 * 10, 0);
    mask[3 * 10 + 4] = 255;
    ASSERT_EQ(velmora().BlurMask(mask.data(), 9, 7, 10, 1.f), S_OK);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool inside = std::abs(x - 4) <= 1 && std::abs(y - 3) <= 1;
            EXPECT_EQ(mask[y * 10 + x], inside ? 28 : 0) << "mask " << x << "," << y;
        }
}

// Zero, negative and fractional radii under 1 count as nothing to do: the call succeeds and leaves
// the bytes alone, and is not refused.
TEST_F(BlurTest, RadiusBelowOneChangesNothing) {
    for (const NamedBlur& b : kPixelBlurs)
        for (float radius : {0.f, -3.f, 0.9f}) {
            TestPicture p = Dot();
            const std::vector<BYTE> before = p.bytes;
            ASSERT_EQ((velmora().*b.blur)(p.data(), p.width, p.height, p.pitch, radius), S_OK);
            EXPECT_EQ(p.bytes, before) << b.name << " radius " << radius;
        }
}

// White with alpha rising 0..255 across, inside a transparent black border.
TestPicture WhiteRamp() {
    // Alpha climbs by 4 a column, from 0 at x = 8 to 252 at x = 71. The border of 8 columns and 6
    // rows is wider than the radius of 4 used on it.
    TestPicture p(80, 20);
    p.Fill(0);
    for (int32_t y = 6; y < 14; ++y)
        for (int32_t x = 8; x < 72; ++x) p.SetPixel(x, y, uint32_t((x - 8) * 4) << 24 | 0xFFFFFFu);
    return p;
}

// Pixels with alpha 0 are skipped, since their colour cannot be seen. A failed ASSERT leaves only
// this helper, so the calling test goes on to its next picture.
void ExpectWhereverVisibleWhite(const TestPicture& p, const char* name) {
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (p.Pixel(x, y) >> 24) {
                ASSERT_EQ(p.Pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << name << " " << x << "," << y;
            }
}

// The border is black, so averaging colours without weighting them by alpha would turn the white
// edge grey.
TEST_F(BlurTest, TransparentMarginsNeverDarkenTheColour) {
    for (const NamedBlur& b : kPixelBlurs) {
        TestPicture p = WhiteRamp();
        ASSERT_EQ((velmora().*b.blur)(p.data(), p.width, p.height, p.pitch, 4.f), S_OK);
        ExpectWhereverVisibleWhite(p, b.name);
    }
    const TestPicture src = WhiteRamp();
    TestPicture dst(90, 30);
    dst.Fill(0);
    // The fractional offsets 3.4 and 2.7 make the blend mix neighbouring source pixels, border
    // included, so it needs the same alpha weighting as the blurs.
    const float rect[4] = {3.4f, 2.7f, 80.f, 20.f};
    ASSERT_EQ(velmora().BlendRectSubpixel(dst.data(), 90, 30, dst.pitch, src.data(), 80, 20,
                                          src.pitch, rect, 255, 0, kVelmoraBgra, 1, nullptr),
              S_OK);
    ExpectWhereverVisibleWhite(dst, "sub-pixel blend");
}

// Blurs three pairs of equal pictures, one set in turn and one set at the same time. State shared
// between calls would make the two sets differ.
TEST_F(BlurTest, ConcurrentCallsOnDistinctBuffersEqualSerialOnes) {
    std::vector<TestPicture> serial, concurrent;
    std::mt19937 random(99);
    for (int i = 0; i < 3; ++i) {
        // The sizes differ, 200 x 150, 213 x 143 and 226 x 136, so working memory shared between
        // calls would not fit all three alike.
        TestPicture p(200 + i * 13, 150 - i * 7, 4);
        for (BYTE& byte : p.bytes) byte = BYTE(random());
        serial.push_back(p);
        concurrent.push_back(p);
    }
    for (TestPicture& p : serial)
        ASSERT_EQ(velmora().BlurImage(p.data(), p.width, p.height, p.pitch, 6.f), S_OK);
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and nothing is reallocated.
    // E_FAIL marks a call that never stored its result.
    std::vector<HRESULT> results(3, E_FAIL);
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&, i] {
            TestPicture& p = concurrent[size_t(i)];
            results[size_t(i)] = velmora().BlurImage(p.data(), p.width, p.height, p.pitch, 6.f);
        });
    // Every thread must be joined before the results and pictures are read below.
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[size_t(i)], S_OK);
        EXPECT_EQ(concurrent[size_t(i)].bytes, serial[size_t(i)].bytes) << "buffer " << i;
    }
}

}  // namespace
