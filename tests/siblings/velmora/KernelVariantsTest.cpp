// The AVX2 kernels give the same bytes as the plain ones, so a picture does not change with
// the machine it is drawn on. Sizes cover every remainder of the vector loops.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "siblings/velmora/Colour.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/Resample.h"
#include "siblings/velmora/TestPicture.h"

namespace {

using velmora::kLevelAvx2;
using velmora::kLevelPlain;

// Random bytes, or (opaque) random colours whose alpha is 255 in blocks, 0 in others and
// random in the rest, so that every path of the box reductions is taken. Odd row padding.
TestPicture Noise(int32_t width, int32_t height, uint32_t seed, bool blocks = false) {
    TestPicture picture(width, height, 4 * int32_t(seed % 3) + 3);
    std::mt19937 random(seed);
    for (BYTE& b : picture.bytes) b = BYTE(random());
    if (blocks)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t block = (x / 8 + y / 4) % 3;
                if (block < 2) picture.at(x, y)[3] = block == 0 ? 255 : 0;
            }
    return picture;
}

velmora::PixelArea Area(TestPicture& p) { return {p.data(), p.width, p.height, p.pitch}; }
velmora::ConstPixelArea Area(const TestPicture& p) {
    return {p.data(), p.width, p.height, p.pitch};
}

class KernelVariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (velmora::CpuLevel() < kLevelAvx2) GTEST_SKIP() << "no AVX2 on this processor";
    }
};

struct Sizes {
    int32_t srcW, srcH, dstW, dstH;
};

const Sizes kSizes[] = {
    {1, 1, 9, 5},     {9, 5, 1, 1},     {5, 3, 7, 2},           {17, 4, 3, 9},
    {33, 19, 65, 40}, {65, 40, 33, 19}, {100, 7, 21, 3},        {6, 6, 15, 15},
    {300, 9, 4, 2},   {19, 23, 18, 22}, {1920, 1080, 960, 540},
    {2, 2, 1, 1},     {4, 4, 1, 1},     {6, 4, 3, 2},           {34, 18, 17, 9},
    {68, 36, 17, 9},  {1, 7, 2, 3},     {2, 5, 3, 9},           {3, 3, 1, 2},
};

using ResizeFn = HRESULT (*)(const velmora::PixelArea&, const velmora::ConstPixelArea&, bool,
                             int32_t);

void ExpectVariantsAgree(ResizeFn resize, const char* name) {
    uint32_t seed = 1;
    for (const Sizes& s : kSizes)
        for (bool forceOpaque : {false, true}) {
          for (bool blocks : {false, true}) {
            const TestPicture src = Noise(s.srcW, s.srcH, seed++, blocks);
            TestPicture plain(s.dstW, s.dstH, 4), avx2(s.dstW, s.dstH, 4);
            ASSERT_EQ(resize(Area(plain), Area(src), forceOpaque, kLevelPlain), S_OK);
            ASSERT_EQ(resize(Area(avx2), Area(src), forceOpaque, kLevelAvx2), S_OK);
            EXPECT_EQ(plain.bytes, avx2.bytes)
                << name << " " << s.srcW << "x" << s.srcH << " to " << s.dstW << "x" << s.dstH;
          }
        }
}

TEST_F(KernelVariantsTest, BilinearGivesTheSameBytes) {
    ExpectVariantsAgree(velmora::ResampleBilinear, "bilinear");
}

TEST_F(KernelVariantsTest, AreaAverageGivesTheSameBytes) {
    ExpectVariantsAgree(velmora::ResampleAreaAverage, "area average");
}

TEST_F(KernelVariantsTest, CubicGivesTheSameBytes) {
    ExpectVariantsAgree(velmora::ResampleCubic, "cubic");
}

// The exact 2x and 4x reductions sum their blocks on a path of their own; it must give
// the bytes of the general passes, for area averaging and (halving) for bilinear.
TEST(BoxReductionTest, EqualsTheGeneralPasses) {
    using velmora::AxisFilter;
    uint32_t seed = 100;
    for (const Sizes s : {Sizes{2, 2, 1, 1}, Sizes{36, 14, 18, 7}, Sizes{64, 40, 16, 10},
                          Sizes{4, 8, 1, 2}, Sizes{202, 98, 101, 49}})
        for (bool forceOpaque : {false, true})
            for (bool blocks : {false, true}) {
                const TestPicture src = Noise(s.srcW, s.srcH, seed++, blocks);
                for (int32_t level : {kLevelPlain, velmora::CpuLevel()}) {
                    TestPicture box(s.dstW, s.dstH, 4), general(s.dstW, s.dstH, 4);
                    ASSERT_EQ(velmora::ResampleAreaAverage(Area(box), Area(src), forceOpaque, level),
                              S_OK);
                    ASSERT_EQ(velmora::ResampleInPasses(Area(general), Area(src), forceOpaque,
                                                        kLevelPlain, AxisFilter::Area, AxisFilter::Area),
                              S_OK);
                    EXPECT_EQ(box.bytes, general.bytes) << s.srcW << " to " << s.dstW;
                    if (s.srcW != 2 * s.dstW) continue;
                    ASSERT_EQ(velmora::ResampleBilinear(Area(box), Area(src), forceOpaque, level), S_OK);
                    ASSERT_EQ(velmora::ResampleInPasses(Area(general), Area(src), forceOpaque,
                                                        kLevelPlain, AxisFilter::Linear,
                                                        AxisFilter::Linear),
                              S_OK);
                    EXPECT_EQ(box.bytes, general.bytes) << "bilinear " << s.srcW << " to " << s.dstW;
                }
            }
}

TEST_F(KernelVariantsTest, ColourConversionGivesTheSameBytes) {
    for (int32_t width = 1; width <= 41; ++width) {
        const TestPicture src = Noise(width, 3, uint32_t(width));
        TestPicture plain(width, 3), avx2(width, 3);
        velmora::ConvertToAyuv(Area(src), Area(plain), kLevelPlain);
        velmora::ConvertToAyuv(Area(src), Area(avx2), kLevelAvx2);
        EXPECT_EQ(plain.bytes, avx2.bytes) << "width " << width;
    }
}

}  // namespace
