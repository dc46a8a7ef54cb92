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

TestPicture Noise(int32_t width, int32_t height, uint32_t seed) {
    TestPicture picture(width, height, 8);
    std::mt19937 random(seed);
    for (BYTE& b : picture.bytes) b = BYTE(random());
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
};

using ResizeFn = HRESULT (*)(const velmora::PixelArea&, const velmora::ConstPixelArea&, bool,
                             int32_t);

void ExpectVariantsAgree(ResizeFn resize, const char* name) {
    uint32_t seed = 1;
    for (const Sizes& s : kSizes)
        for (bool forceOpaque : {false, true}) {
            const TestPicture src = Noise(s.srcW, s.srcH, seed++);
            TestPicture plain(s.dstW, s.dstH, 4), avx2(s.dstW, s.dstH, 4);
            ASSERT_EQ(resize(Area(plain), Area(src), forceOpaque, kLevelPlain), S_OK);
            ASSERT_EQ(resize(Area(avx2), Area(src), forceOpaque, kLevelAvx2), S_OK);
            EXPECT_EQ(plain.bytes, avx2.bytes)
                << name << " " << s.srcW << "x" << s.srcH << " to " << s.dstW << "x" << s.dstH;
        }
}

TEST_F(KernelVariantsTest, BilinearGivesTheSameBytes) {
    ExpectVariantsAgree(velmora::ResampleBilinear, "bilinear");
}

TEST_F(KernelVariantsTest, AreaAverageGivesTheSameBytes) {
    ExpectVariantsAgree(velmora::ResampleAreaAverage, "area average");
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
