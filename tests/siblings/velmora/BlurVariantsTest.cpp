// The AVX2 blur gives the same bytes as the plain one for every radius a layer uses, on
// pictures narrow and short enough that a pass's window overhangs the run at both ends, and
// on pictures with odd row padding, so that every vector path and every remainder is taken.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "siblings/velmora/Blur.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/TestPicture.h"

namespace {

using velmora::kLevelAvx2;
using velmora::kLevelPlain;

// Calls the blur functions directly with a chosen level, so both versions run on the same machine,
// whichever one the processor would normally get.
class BlurVariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no AVX2 code is reached on a
        // processor that lacks it. Levels are ordered, and any level above AVX2 passes as well.
        if (velmora::CpuLevel() < kLevelAvx2) GTEST_SKIP() << "no AVX2 on this processor";
    }
};

struct Size {
    int32_t width, height;
};

// Most sides are shorter than the largest radius of 40, and long thin shapes come both ways round
// because rows and columns are blurred separately.
const Size kSizes[] = {{1, 1}, {1, 9},   {2, 5},   {3, 3},  {3, 40}, {9, 2},  {40, 3},
                       {8, 8}, {17, 13}, {33, 21}, {70, 9}, {5, 70}, {2, 33}, {26, 1}};

// Random colours; alpha opaque, transparent or random in blocks, so that the unpack meets
// whole vectors of each and mixed ones.
TestPicture RandomPicture(Size size, int32_t padding, std::mt19937& random) {
    TestPicture p(size.width, size.height, padding);
    for (BYTE& b : p.bytes) b = BYTE(random());
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x) {
            // Tiles of 5 x 3 pixels: block 0 is made opaque, 1 transparent, 2 keeps its random
            // alpha. At (7, 4) the sum is 1 + 1 = 2, so alpha stays random.
            const int32_t block = (x / 5 + y / 3) % 3;
            if (block < 2) p.at(x, y)[3] = block == 0 ? 255 : 0;
        }
    return p;
}

// Only a view of the picture's own buffer: the blur writes through it, and the picture must
// outlive it.
velmora::PixelArea Area(TestPicture& p) { return {p.data(), p.width, p.height, p.pitch}; }

// Checks the box passes alone, on integers, before any packing into bytes could hide a small
// difference.
TEST_F(BlurVariantsTest, BoxPassesGiveTheSameValues) {
    // Each entry holds the radii of its passes and then how many there are. Radii of 40 and 90
    // against runs as short as 1 put most of the window outside the run.
    const velmora::BoxRadii kRadii[] = {{{1}, 1},          {{2, 1}, 2},     {{1, 1, 1}, 3},
                                        {{3, 3, 2}, 3},    {{7, 6}, 2},     {{14, 13, 13}, 3},
                                        {{40, 40, 40}, 3}, {{90, 1, 90}, 3}};
    std::mt19937 random(23);
    for (int32_t lanes : {8, 16, 24, 32})
        for (int32_t count : {1, 2, 3, 7, 64, 300})
            for (const velmora::BoxRadii& radii : kRadii) {
                std::vector<int32_t> in(size_t(count) * lanes);
                // Values run from 0 to 65025, which is 255 * 255.
                for (int32_t& v : in) v = int32_t(random() % 65026);
                const size_t between = velmora::BoxPassesBetween(size_t(count)) * size_t(lanes);
                // Both versions share the scratch buffer, so the AVX2 run starts with what the
                // plain one left there and must not depend on its contents.
                std::vector<int32_t> plain(in.size()), avx2(in.size()), scratch(between);
                velmora::BoxPassesPlain(in.data(), plain.data(), scratch.data(), count, lanes,
                                        radii);
                velmora::BoxPassesAvx2(in.data(), avx2.data(), scratch.data(), count, lanes, radii);
                ASSERT_EQ(plain, avx2) << lanes << " lanes, " << count << " long, " << radii.count
                                       << " passes from radius " << radii.value[0];
            }
}

// Covers 14 sizes, 3 paddings, 40 radii and 2 pass counts, 3360 comparisons in all, and stops at
// the first mismatch.
TEST_F(BlurVariantsTest, PictureBlursGiveTheSameBytesForEveryRadius) {
    std::mt19937 random(7);
    for (const Size& size : kSizes)
        for (int32_t padding : {0, 3, 9}) {
            const TestPicture src = RandomPicture(size, padding, random);
            for (int32_t radius = 1; radius <= 40; ++radius)
                for (int32_t passes : {2, 3}) {
                    // Fresh copies for each radius, since blurring in place would otherwise feed
                    // one result into the next.
                    TestPicture plain = src, avx2 = src;
                    ASSERT_EQ(velmora::BlurPixels(Area(plain), radius, passes, kLevelPlain), S_OK);
                    ASSERT_EQ(velmora::BlurPixels(Area(avx2), radius, passes, kLevelAvx2), S_OK);
                    // The vectors include the row padding, which was filled with noise, so a
                    // vector store running past a row's end is caught.
                    ASSERT_EQ(plain.bytes, avx2.bytes)
                        << size.width << "x" << size.height << " padding " << padding << " radius "
                        << radius << " passes " << passes;
                }
        }
}

// The same comparison for one-byte masks, where the pass count is not the caller's to choose.
TEST_F(BlurVariantsTest, MaskBlursGiveTheSameBytesForEveryRadius) {
    std::mt19937 random(8);
    for (const Size& size : kSizes)
        for (int32_t padding : {0, 1, 5}) {
            // With one byte per pixel the padding is added directly: width 8 and padding 1 give a
            // pitch of 9, so rows start at changing alignments.
            const int32_t pitch = size.width + padding;
            std::vector<BYTE> src(size_t(pitch) * size.height);
            // Noise goes into the padding as well, so the final comparison also shows writes past
            // the row's width.
            for (BYTE& b : src) b = BYTE(random());
            for (int32_t radius = 1; radius <= 40; ++radius) {
                std::vector<BYTE> plain = src, avx2 = src;
                ASSERT_EQ(velmora::BlurMaskBytes(plain.data(), size.width, size.height, pitch,
                                                 radius, kLevelPlain),
                          S_OK);
                ASSERT_EQ(velmora::BlurMaskBytes(avx2.data(), size.width, size.height, pitch,
                                                 radius, kLevelAvx2),
                          S_OK);
                ASSERT_EQ(plain, avx2) << size.width << "x" << size.height << " padding " << padding
                                       << " radius " << radius;
            }
        }
}

}  // namespace
