// The AVX2 kernels give the same bytes as the plain ones, so a picture does not change with
// the machine it is drawn on. Sizes cover every remainder of the vector loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "Velmora.h"
#include "siblings/velmora/Blend.h"
#include "siblings/velmora/BlendRuns.h"
#include "siblings/velmora/Blur.h"
#include "siblings/velmora/ChromaKey.h"
#include "siblings/velmora/Colour.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/MaskResample.h"
#include "siblings/velmora/MotionBlur.h"
#include "siblings/velmora/NoisePicture.h"
#include "siblings/velmora/Resample.h"
#include "siblings/velmora/ResampleRegion.h"
#include "siblings/velmora/Subpixel.h"
#include "siblings/velmora/SubpixelRuns.h"
#include "siblings/velmora/TestPicture.h"
#include "siblings/velmora/Transform.h"
#include "siblings/velmora/TransformRows.h"

namespace {

using velmora::kLevelAvx2;
using velmora::kLevelPlain;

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
    {1, 1, 9, 5},
    {9, 5, 1, 1},
    {5, 3, 7, 2},
    {17, 4, 3, 9},
    {33, 19, 65, 40},
    {65, 40, 33, 19},
    {100, 7, 21, 3},
    {6, 6, 15, 15},
    {300, 9, 4, 2},
    {19, 23, 18, 22},
    {1920, 1080, 960, 540},
    {2, 2, 1, 1},
    {4, 4, 1, 1},
    {6, 4, 3, 2},
    {34, 18, 17, 9},
    {68, 36, 17, 9},
    {1, 7, 2, 3},
    {2, 5, 3, 9},
    {3, 3, 1, 2},
    // Columns first (wide and short to narrower and taller), with an odd number of rows
    // per output row, and rows first with an odd number too.
    {200, 6, 40, 30},
    {64, 7, 24, 5},
    {1000, 3, 37, 50},
    {16, 7, 48, 5},
};

using ResizeFn = HRESULT (*)(const velmora::PixelArea&, const velmora::ConstPixelArea&, bool,
                             int32_t);

void ExpectVariantsAgree(ResizeFn resize, const char* name) {
    uint32_t seed = 1;
    for (const Sizes& s : kSizes)
        for (bool forceOpaque : {false, true}) {
            for (int32_t blockWidth : {0, 8, 32}) {
                const TestPicture src = Noise(s.srcW, s.srcH, seed++, blockWidth);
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

// The exact 2x reduction averages its blocks on a path of their own (opaque ones by their
// bytes); it must give the bytes of the general passes, for area averaging and for
// bilinear. A 4x reduction takes the general passes.
TEST(BoxReductionTest, EqualsTheGeneralPasses) {
    using velmora::AxisFilter;
    uint32_t seed = 100;
    for (const Sizes s : {Sizes{2, 2, 1, 1}, Sizes{36, 14, 18, 7}, Sizes{64, 40, 16, 10},
                          Sizes{4, 8, 1, 2}, Sizes{202, 98, 101, 49}})
        for (bool forceOpaque : {false, true})
            for (int32_t blockWidth : {0, 8, 32}) {
                const TestPicture src = Noise(s.srcW, s.srcH, seed++, blockWidth);
                for (int32_t level : {kLevelPlain, velmora::CpuLevel()}) {
                    TestPicture box(s.dstW, s.dstH, 4), general(s.dstW, s.dstH, 4);
                    ASSERT_EQ(
                        velmora::ResampleAreaAverage(Area(box), Area(src), forceOpaque, level),
                        S_OK);
                    ASSERT_EQ(
                        velmora::ResampleInPasses(Area(general), Area(src), forceOpaque,
                                                  kLevelPlain, AxisFilter::Area, AxisFilter::Area),
                        S_OK);
                    EXPECT_EQ(box.bytes, general.bytes) << s.srcW << " to " << s.dstW;
                    if (s.srcW != 2 * s.dstW) continue;
                    ASSERT_EQ(velmora::ResampleBilinear(Area(box), Area(src), forceOpaque, level),
                              S_OK);
                    ASSERT_EQ(velmora::ResampleInPasses(Area(general), Area(src), forceOpaque,
                                                        kLevelPlain, AxisFilter::Linear,
                                                        AxisFilter::Linear),
                              S_OK);
                    EXPECT_EQ(box.bytes, general.bytes)
                        << "bilinear " << s.srcW << " to " << s.dstW;
                }
            }
}

// Out of place into rows of another odd pitch, and in place, where the vector loop must
// read each group of pixels before it writes over it.
TEST_F(KernelVariantsTest, ColourConversionGivesTheSameBytes) {
    for (int32_t width = 1; width <= 41; ++width) {
        const TestPicture src = Noise(width, 3, uint32_t(width));
        TestPicture plain(width, 3, 5), avx2(width, 3, 5);
        velmora::ConvertToAyuv(Area(src), Area(plain), kLevelPlain);
        velmora::ConvertToAyuv(Area(src), Area(avx2), kLevelAvx2);
        EXPECT_EQ(plain.bytes, avx2.bytes) << "width " << width;

        TestPicture plainInPlace = src, avx2InPlace = src;
        velmora::ConvertToAyuv(Area(std::as_const(plainInPlace)), Area(plainInPlace), kLevelPlain);
        velmora::ConvertToAyuv(Area(std::as_const(avx2InPlace)), Area(avx2InPlace), kLevelAvx2);
        EXPECT_EQ(plainInPlace.bytes, avx2InPlace.bytes) << "in place, width " << width;
    }
}

// Every colour once: the vector matrix splits coefficients that do not fit 16 bits, and a
// fault there shows on a few colours only. Row b holds every (r, g) pair.
TEST_F(KernelVariantsTest, ColourConversionGivesTheSameBytesForEveryColour) {
    TestPicture colours(256 * 256, 256), plain(256 * 256, 256), avx2(256 * 256, 256);
    for (int32_t b = 0; b < 256; ++b)
        for (int32_t x = 0; x < 256 * 256; ++x)
            colours.SetPixel(x, b, uint32_t(x % 7 * 40) << 24 | uint32_t(x) << 8 | uint32_t(b));
    const TestPicture& src = colours;
    velmora::ConvertToAyuv(Area(src), Area(plain), kLevelPlain);
    velmora::ConvertToAyuv(Area(src), Area(avx2), kLevelAvx2);
    EXPECT_EQ(plain.bytes, avx2.bytes);
}

TEST_F(KernelVariantsTest, BlendRowGivesTheSameBytes) {
    for (int32_t width = 1; width <= 41; ++width)
        for (bool over : {false, true})
            for (int32_t opacity : {0, 1, 128, 200, 255}) {
                const TestPicture src = Noise(width, 1, uint32_t(width * 7 + opacity));
                const TestPicture dst = Noise(width, 1, uint32_t(width * 13 + opacity));
                TestPicture plain = dst, avx2 = dst;
                velmora::BlendRowPlain(plain.data(), src.data(), width, opacity, over);
                velmora::BlendRunsAvx2(avx2.data(), src.data(), width, opacity, over);
                ASSERT_EQ(plain.bytes, avx2.bytes)
                    << "width " << width << " over " << over << " opacity " << opacity;
            }
}

// Random colours whose alpha comes in runs of 1 to 40 pixels, each run opaque, transparent,
// random, or a ramp, so that run boundaries fall at every place within a group of eight.
// With `sameRows` every row has row 0's alphas, so that runs span rows too.
TestPicture AlphaRuns(int32_t width, int32_t height, uint32_t seed, bool sameRows = false) {
    TestPicture picture = Noise(width, height, seed);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width;) {
            const int32_t end = std::min<int32_t>(width, x + 1 + int32_t(random() % 40));
            const uint32_t kind = random() % 4;
            for (int32_t i = x; i < end; ++i) {
                BYTE& alpha = picture.at(i, y)[3];
                if (sameRows && y > 0)
                    alpha = picture.at(i, 0)[3];
                else if (kind < 3)
                    alpha = kind == 0 ? 255 : kind == 1 ? 0 : BYTE(random());
                else
                    alpha = BYTE(std::min(255, 1 + (i - x) * 37));
            }
            x = end;
        }
    return picture;
}

TEST_F(KernelVariantsTest, BlendRunsGiveTheArithmeticsBytes) {
    for (int32_t width = 1; width <= 70; ++width)
        for (uint32_t seed = 0; seed < 4; ++seed)
            for (bool over : {false, true})
                for (int32_t opacity : {1, 127, 128, 254, 255}) {
                    const TestPicture src = AlphaRuns(width, 1, uint32_t(width * 5 + seed));
                    const TestPicture dst = Noise(width, 1, uint32_t(width * 13 + opacity));
                    TestPicture expected = dst, plain = dst, avx2 = dst;
                    velmora::BlendRowPlain(expected.data(), src.data(), width, opacity, over);
                    velmora::BlendRunsPlain(plain.data(), src.data(), width, opacity, over);
                    velmora::BlendRunsAvx2(avx2.data(), src.data(), width, opacity, over);
                    ASSERT_EQ(expected.bytes, plain.bytes)
                        << "width " << width << " over " << over << " opacity " << opacity;
                    ASSERT_EQ(expected.bytes, avx2.bytes)
                        << "width " << width << " over " << over << " opacity " << opacity;
                }
}

// Whole blends through every option, at both levels, against the rows blended pixel by
// pixel by the arithmetic kernel.
TEST_F(KernelVariantsTest, WholeBlendsByRunsGiveTheArithmeticsBytes) {
    struct Ramp {
        double first, last;
    };
    const Ramp ramps[] = {{1, 1}, {1, 0}, {0.2, 1.3}, {0.999, 1}};
    const uint32_t tints[] = {0, 0xFFFFFF, 0x30C0FF80};
    uint32_t seed = 40;
    for (int32_t width : {1, 7, 8, 9, 16, 17, 31, 33, 70})
        for (uint32_t layout : {kVelmoraBgra, kVelmoraAyuv})
            for (uint32_t tint : tints)
                for (bool over : {false, true})
                    for (bool flip : {false, true})
                        for (const Ramp& ramp : ramps)
                            for (int32_t opacity : {255, 200}) {
                                const int32_t height = 6;
                                const TestPicture src = AlphaRuns(width, height, seed++);
                                const TestPicture frame = Noise(width, height, seed++);
                                const velmora::BlendOptions options{
                                    opacity,    velmora::MakeTint(tint, layout),
                                    over,       flip,
                                    ramp.first, ramp.last};
                                TestPicture expected = frame;
                                for (int32_t y = 0; y < height; ++y) {
                                    const int32_t rowOpacity = RowOpacity(options, y, height);
                                    if (rowOpacity == 0) continue;
                                    velmora::BlendTintedRow(expected.at(0, y),
                                                            src.at(0, flip ? height - 1 - y : y),
                                                            width, rowOpacity, options.tint, over,
                                                            velmora::BlendRowPlain);
                                }
                                for (int32_t level : {kLevelPlain, kLevelAvx2}) {
                                    TestPicture out = frame;
                                    velmora::BlendArea(Area(out), Area(src), options, level);
                                    ASSERT_EQ(expected.bytes, out.bytes)
                                        << "width " << width << " layout " << layout << " tint "
                                        << tint << " over " << over << " flip " << flip << " ramp "
                                        << ramp.first << " opacity " << opacity << " level "
                                        << level;
                                }
                            }
}

// The general sample of an opaque neighbourhood, for every bilinear sum S of its colour,
// is the plainly rounded (S + 2^13) >> 14.
TEST(OpaqueSampleTest, GeneralSampleOfOpaquePixelsRoundsLikeThePlainMix) {
    const int32_t weightOne = 1 << velmora::kWeightBits;
    for (int32_t sum = 0; sum <= 255 * weightOne; ++sum) {
        const int32_t colour[3] = {255 * sum, 255 * sum, 255 * sum};
        BYTE out[4];
        velmora::FinishSample(255 * weightOne, colour, out);
        ASSERT_EQ(out[0], (sum + weightOne / 2) >> velmora::kWeightBits) << "sum " << sum;
        ASSERT_EQ(out[3], 255);
    }
}

// Rows with the whole weight (one row, two rows, either alone), and a row missing at the
// top or the bottom edge, whose samples must not take the opaque mix.
TEST_F(KernelVariantsTest, SampleRunsGiveTheGeneralBytes) {
    struct Weights {
        int32_t a, b;
    };
    const Weights weights[] = {{0, 128}, {33, 95}, {64, 64}, {127, 1}, {128, 0}, {0, 95}, {33, 0}};
    std::vector<int32_t> widths = {70, 301};
    for (int32_t width = 1; width <= 33; ++width) widths.push_back(width);
    uint32_t seed = 300;
    for (int32_t width : widths)
        for (bool sameRows : {false, true}) {
            const TestPicture rows = AlphaRuns(width, 2, seed++, sameRows);
            for (int32_t fraction : {0, 1, 45, 64, 127})
                for (const Weights& w : weights)
                    for (int32_t first : {0, 1, 3})
                        for (int32_t count : {1, 8, 20, width + 1 - first}) {
                            if (count < 1) continue;
                            std::vector<BYTE> general(size_t(count) * 4), plain(general.size()),
                                avx2(general.size());
                            const auto run = [&](velmora::SampleRowFn sample, BYTE* out) {
                                sample(rows.at(0, 0), rows.at(0, 1), w.a, w.b, first, count, width,
                                       fraction, out);
                            };
                            run(velmora::SampleRowPlain, general.data());
                            run(velmora::SampleRunsPlain, plain.data());
                            run(velmora::SampleRunsAvx2, avx2.data());
                            const auto where = [&] {
                                return ::testing::Message()
                                       << "width " << width << " fraction " << fraction
                                       << " weights " << w.a << ", " << w.b << " first " << first
                                       << " count " << count << " same rows " << sameRows;
                            };
                            ASSERT_EQ(general, plain) << where();
                            ASSERT_EQ(general, avx2) << where();
                        }
        }
}

// Sampling and blending at opacity 255 without tint in one pass, against the general
// sampler followed by the arithmetic blend; counts beyond a chunk of samples too.
TEST_F(KernelVariantsTest, SampleBlendRunsGiveTheGeneralBytes) {
    struct Weights {
        int32_t a, b;
    };
    const Weights weights[] = {{0, 128}, {33, 95}, {127, 1}, {128, 0}, {0, 95}, {33, 0}};
    uint32_t seed = 700;
    for (int32_t width : {1, 8, 9, 17, 33, 70, 600})
        for (bool sameRows : {false, true}) {
            const TestPicture rows = AlphaRuns(width, 2, seed++, sameRows);
            for (int32_t fraction : {0, 1, 64, 127})
                for (const Weights& w : weights)
                    for (int32_t first : {0, 1, 5})
                        for (int32_t count : {1, 9, 20, width + 1 - first})
                            for (bool over : {false, true}) {
                                if (count < 1) continue;
                                const TestPicture frame = Noise(count, 1, seed++);
                                TestPicture expected = frame, plain = frame, avx2 = frame;
                                std::vector<BYTE> samples(size_t(count) * 4);
                                velmora::SampleRowPlain(rows.at(0, 0), rows.at(0, 1), w.a, w.b,
                                                        first, count, width, fraction,
                                                        samples.data());
                                velmora::BlendRowPlain(expected.data(), samples.data(), count, 255,
                                                       over);
                                const auto run = [&](velmora::SampleBlendRowFn fn, TestPicture& p) {
                                    fn(rows.at(0, 0), rows.at(0, 1), w.a, w.b, first, count, width,
                                       fraction, p.data(), over);
                                };
                                run(velmora::SampleBlendRunsPlain, plain);
                                run(velmora::SampleBlendRunsAvx2, avx2);
                                const auto where = [&] {
                                    return ::testing::Message()
                                           << "width " << width << " fraction " << fraction
                                           << " weights " << w.a << ", " << w.b << " first "
                                           << first << " count " << count << " over " << over;
                                };
                                ASSERT_EQ(expected.bytes, plain.bytes) << where();
                                ASSERT_EQ(expected.bytes, avx2.bytes) << where();
                            }
        }
}

// AlphaRuns' alphas on pixels of one colour; transparent pixels keep that colour, are
// black, or keep their random colour, as the layers of a shadow or a border may hold them.
// With `stray` one pixel of alpha above 0 takes another colour, so groups near it are not
// of one colour.
enum class Clear { Solid, Black, Random };
TestPicture SolidRuns(int32_t width, int32_t height, uint32_t seed, uint32_t colour, Clear clear,
                      bool stray) {
    TestPicture picture = AlphaRuns(width, height, seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            BYTE* p = picture.at(x, y);
            if (p[3] == 0 && clear == Clear::Random) continue;
            const uint32_t c = p[3] == 0 && clear == Clear::Black ? 0 : colour;
            for (int i = 0; i < 3; ++i) p[i] = BYTE(c >> (8 * i));
        }
    if (stray) {
        BYTE* p = picture.at(width / 2, height - 1);
        p[3] = std::max<BYTE>(p[3], 1);
        p[0] ^= 1;
    }
    return picture;
}

// Samples of one colour, on their own and blended straight onto a frame, against the
// general sampler (followed by the arithmetic blend).
TEST_F(KernelVariantsTest, SampleRunsOfOneColourGiveTheGeneralBytes) {
    struct Weights {
        int32_t a, b;
    };
    const Weights weights[] = {{0, 128}, {33, 95}, {64, 64}, {127, 1}, {128, 0}, {0, 95}};
    uint32_t seed = 900;
    for (int32_t width : {9, 33, 70, 301})
        for (uint32_t colour : {0x000000u, 0xFFFFFFu, 0x2080C0u})
            for (Clear clear : {Clear::Solid, Clear::Black, Clear::Random})
                for (bool stray : {false, true}) {
                    const TestPicture rows = SolidRuns(width, 2, seed++, colour, clear, stray);
                    for (int32_t fraction : {0, 1, 45, 127})
                        for (const Weights& w : weights)
                            for (int32_t first : {0, 1}) {
                                const int32_t count = width + 1 - first;
                                std::vector<BYTE> general(size_t(count) * 4), plain(general.size()),
                                    avx2(general.size());
                                const auto run = [&](velmora::SampleRowFn sample, BYTE* out) {
                                    sample(rows.at(0, 0), rows.at(0, 1), w.a, w.b, first, count,
                                           width, fraction, out);
                                };
                                run(velmora::SampleRowPlain, general.data());
                                run(velmora::SampleRunsPlain, plain.data());
                                run(velmora::SampleRunsAvx2, avx2.data());
                                const auto where = [&] {
                                    return ::testing::Message()
                                           << "width " << width << " colour " << colour << " clear "
                                           << int(clear) << " stray " << stray << " fraction "
                                           << fraction << " weights " << w.a << ", " << w.b
                                           << " first " << first;
                                };
                                ASSERT_EQ(general, plain) << where();
                                ASSERT_EQ(general, avx2) << where();
                                for (bool over : {false, true}) {
                                    const TestPicture frame = Noise(count, 1, seed++);
                                    TestPicture expected = frame, blended = frame;
                                    velmora::BlendRowPlain(expected.data(), general.data(), count,
                                                           255, over);
                                    velmora::SampleBlendRunsAvx2(rows.at(0, 0), rows.at(0, 1), w.a,
                                                                 w.b, first, count, width, fraction,
                                                                 blended.data(), over);
                                    ASSERT_EQ(expected.bytes, blended.bytes)
                                        << where() << " over " << over;
                                }
                            }
                }
}

// The samples at the edges of an opaque picture, which weigh one column, for every
// fraction and row weight, against the general sampler.
TEST_F(KernelVariantsTest, EdgeSamplesOfOpaquePixelsGiveTheGeneralBytes) {
    const int32_t width = 11;
    TestPicture rows = Noise(width, 2, 31);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < width; ++x) rows.at(x, y)[3] = 255;
    for (int32_t fraction = 0; fraction < velmora::kFractionOne; ++fraction)
        for (int32_t weightA = 0; weightA <= velmora::kFractionOne; ++weightA)
            for (int32_t weightB : {velmora::kFractionOne - weightA, 0}) {
                const int32_t count = width + 1;
                std::vector<BYTE> general(size_t(count) * 4), plain(general.size()),
                    avx2(general.size());
                const auto run = [&](velmora::SampleRowFn sample, BYTE* out) {
                    sample(rows.at(0, 0), rows.at(0, 1), weightA, weightB, 0, count, width,
                           fraction, out);
                };
                run(velmora::SampleRowPlain, general.data());
                run(velmora::SampleRunsPlain, plain.data());
                run(velmora::SampleRunsAvx2, avx2.data());
                ASSERT_EQ(general, plain)
                    << "fraction " << fraction << " weights " << weightA << ", " << weightB;
                ASSERT_EQ(general, avx2)
                    << "fraction " << fraction << " weights " << weightA << ", " << weightB;
            }
}

// Long transparent runs (the inside of a border's layer) ended by one visible pixel at every
// place, in either row, against the general sampler, on their own and blended.
TEST_F(KernelVariantsTest, LongTransparentRunsGiveTheGeneralBytes) {
    const int32_t width = 90;
    for (int32_t at = 0; at < 2 * width; ++at) {
        TestPicture rows = Noise(width, 2, uint32_t(at));
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < width; ++x) rows.at(x, y)[3] = 0;
        rows.at(at % width, at / width)[3] = BYTE(1 + at % 255);
        for (int32_t fraction : {0, 77})
            for (int32_t weightA : {0, 50}) {
                const int32_t weightB = velmora::kFractionOne - weightA, count = width + 1;
                std::vector<BYTE> general(size_t(count) * 4), avx2(general.size());
                velmora::SampleRowPlain(rows.at(0, 0), rows.at(0, 1), weightA, weightB, 0, count,
                                        width, fraction, general.data());
                velmora::SampleRunsAvx2(rows.at(0, 0), rows.at(0, 1), weightA, weightB, 0, count,
                                        width, fraction, avx2.data());
                ASSERT_EQ(general, avx2) << "at " << at << " fraction " << fraction;
                const TestPicture frame = Noise(count, 1, uint32_t(at + 1000));
                TestPicture expected = frame, blended = frame;
                velmora::BlendRowPlain(expected.data(), general.data(), count, 255, false);
                velmora::SampleBlendRunsAvx2(rows.at(0, 0), rows.at(0, 1), weightA, weightB, 0,
                                             count, width, fraction, blended.data(), false);
                ASSERT_EQ(expected.bytes, blended.bytes) << "at " << at << " fraction " << fraction;
            }
    }
}

// A source placed at x0 + fx / 128, y0 + fy / 128 inside the frame, row by row through the
// general sampler and the arithmetic blend, every pixel of its footprint.
void ReferenceSubpixel(TestPicture& dst, const TestPicture& src, int32_t x0, int32_t y0, int32_t fx,
                       int32_t fy, int32_t opacity, const velmora::Tint& tint, bool over) {
    const int32_t w = src.width + (fx > 0 ? 1 : 0), h = src.height + (fy > 0 ? 1 : 0);
    std::vector<BYTE> samples(size_t(w) * 4);
    for (int32_t j = 0; j < h; ++j) {
        const bool hasA = fy > 0 && j >= 1, hasB = j < src.height;
        const BYTE* rowB = src.at(0, hasB ? j : j - 1);
        const BYTE* rowA = hasA ? src.at(0, j - 1) : rowB;
        velmora::SampleRowPlain(rowA, rowB, hasA ? fy : 0, hasB ? velmora::kFractionOne - fy : 0, 0,
                                w, src.width, fx, samples.data());
        velmora::BlendTintedRow(dst.at(x0, y0 + j), samples.data(), w, opacity, tint, over,
                                velmora::BlendRowPlain);
    }
}

// Whole-pixel positions (the integer road), one fractional axis, both, at both levels.
TEST_F(KernelVariantsTest, SubpixelBlendsByRunsGiveTheGeneralBytes) {
    struct Fractions {
        int32_t x, y;
    };
    const Fractions fractions[] = {{0, 0}, {47, 0}, {0, 78}, {64, 64}, {47, 78}, {1, 127}};
    uint32_t seed = 500;
    for (int32_t width : {1, 7, 9, 16, 33, 70, 300})
        for (const Fractions& f : fractions)
            for (uint32_t layout : {kVelmoraBgra, kVelmoraAyuv})
                for (uint32_t tint : {0u, 0x30C0FF80u})
                    for (bool over : {false, true})
                        for (int32_t opacity : {255, 180}) {
                            const int32_t height = 5;
                            const bool sameRows = seed % 2 == 0;
                            const TestPicture src = AlphaRuns(width, height, seed++, sameRows);
                            const TestPicture frame = Noise(width + 6, height + 5, seed++);
                            const velmora::Tint t = velmora::MakeTint(tint, layout);
                            TestPicture expected = frame;
                            ReferenceSubpixel(expected, src, 2, 1, f.x, f.y, opacity, t, over);
                            const float rect[4] = {2 + f.x / 128.f, 1 + f.y / 128.f, float(width),
                                                   float(height)};
                            for (int32_t level : {kLevelPlain, kLevelAvx2}) {
                                TestPicture out = frame;
                                velmora::BlendSubpixel(Area(out), Area(src), rect, nullptr, opacity,
                                                       t, over, level);
                                ASSERT_EQ(expected.bytes, out.bytes)
                                    << "width " << width << " fractions " << f.x << ", " << f.y
                                    << " layout " << layout << " tint " << tint << " over " << over
                                    << " opacity " << opacity << " level " << level;
                            }
                        }
}

TEST_F(KernelVariantsTest, SubpixelSamplingGivesTheSameBytes) {
    const int32_t width = 37;
    const TestPicture rows = Noise(width, 2, 5);
    for (int32_t fraction : {0, 1, 45, 64, 127})
        for (int32_t weightA : {0, 33, 128})
            for (int32_t first : {0, 1, 3})
                for (int32_t count : {1, 8, 20, width + 1 - first}) {
                    std::vector<BYTE> plain(size_t(count) * 4), avx2(size_t(count) * 4);
                    const int32_t weightB = velmora::kFractionOne - weightA;
                    velmora::SampleRowPlain(rows.at(0, 0), rows.at(0, 1), weightA, weightB, first,
                                            count, width, fraction, plain.data());
                    velmora::SampleRunsAvx2(rows.at(0, 0), rows.at(0, 1), weightA, weightB, first,
                                            count, width, fraction, avx2.data());
                    ASSERT_EQ(plain, avx2) << "fraction " << fraction << " weight " << weightA
                                           << " first " << first << " count " << count;
                }
}

TEST_F(KernelVariantsTest, BoxPassGivesTheSameValues) {
    std::mt19937 random(11);
    for (int32_t lanes : {8, 16, 32})
        for (int32_t count : {1, 2, 7, 64})
            for (int32_t radius : {1, 2, 5, 80}) {
                std::vector<int32_t> in(size_t(count) * lanes);
                for (int32_t& v : in) v = int32_t(random() % 65026);
                std::vector<int32_t> plain(in.size()), avx2(in.size());
                const float scale = 1.f / float(2 * radius + 1);
                velmora::BoxPassPlain(in.data(), plain.data(), count, lanes, radius, scale);
                velmora::BoxPassAvx2(in.data(), avx2.data(), count, lanes, radius, scale);
                ASSERT_EQ(plain, avx2)
                    << lanes << " lanes, " << count << " long, radius " << radius;
            }
}

TEST_F(KernelVariantsTest, WholeBlendsAndBlursGiveTheSameBytes) {
    for (const Sizes& s : kSizes) {
        if (s.srcW * s.srcH > 100000) continue;
        const TestPicture src = Noise(s.srcW, s.srcH, uint32_t(s.srcW * s.srcH));
        const TestPicture frame = Noise(s.dstW + 4, s.dstH + 3, uint32_t(s.dstW));
        for (bool over : {false, true}) {
            TestPicture plain = frame, avx2 = frame;
            const float rect[4] = {1.3f, -0.6f, float(s.srcW), float(s.srcH)};
            const velmora::Tint tint = velmora::MakeTint(0xFF80C0FFu, kVelmoraBgra);
            velmora::BlendSubpixel(Area(plain), Area(src), rect, nullptr, 230, tint, over,
                                   kLevelPlain);
            velmora::BlendSubpixel(Area(avx2), Area(src), rect, nullptr, 230, tint, over,
                                   kLevelAvx2);
            EXPECT_EQ(plain.bytes, avx2.bytes) << "sub-pixel " << s.srcW << "x" << s.srcH;
        }
        for (int32_t passes : {2, 3}) {
            TestPicture plain = src, avx2 = src;
            ASSERT_EQ(velmora::BlurPixels(Area(plain), 7, passes, kLevelPlain), S_OK);
            ASSERT_EQ(velmora::BlurPixels(Area(avx2), 7, passes, kLevelAvx2), S_OK);
            EXPECT_EQ(plain.bytes, avx2.bytes) << "blur " << s.srcW << "x" << s.srcH;
        }
        TestPicture plain = src, avx2 = src;
        ASSERT_EQ(velmora::BlurMaskBytes(plain.data(), s.srcW, s.srcH, plain.pitch, 4, kLevelPlain),
                  S_OK);
        ASSERT_EQ(velmora::BlurMaskBytes(avx2.data(), s.srcW, s.srcH, avx2.pitch, 4, kLevelAvx2),
                  S_OK);
        EXPECT_EQ(plain.bytes, avx2.bytes) << "mask blur " << s.srcW << "x" << s.srcH;
    }
}

TEST_F(KernelVariantsTest, RegionFitGivesTheSameBytes) {
    struct Row {
        int32_t srcW, srcH, dstW, dstH;
        float region[4], target[2];
        velmora::StretchMode stretch;
        bool sharp;
    };
    const Row rows[] = {
        {37, 21, 19, 30, {0.f, 0.f, 37.f, 21.f}, {18.4f, 29.5f}, velmora::StretchMode::Fill, false},
        {37, 21, 60, 17, {3.5f, 2.25f, 30.f, 19.f}, {60.f, 17.f}, velmora::StretchMode::Fit, false},
        {64, 40, 33, 33, {0.f, 0.f, 64.f, 40.f}, {33.f, 32.6f}, velmora::StretchMode::Crop, true},
        {9, 5, 41, 23, {1.f, 0.5f, 8.f, 5.f}, {40.7f, 23.f}, velmora::StretchMode::Fill, true},
    };
    uint32_t seed = 77;
    for (const Row& r : rows)
        for (bool ignoreAlpha : {false, true}) {
            const TestPicture src = Noise(r.srcW, r.srcH, seed++);
            TestPicture plain(r.dstW, r.dstH, 4), avx2(r.dstW, r.dstH, 4);
            const velmora::RegionDraw draw{r.region[0], r.region[1], r.region[2], r.region[3],
                                           r.target[0], r.target[1], 1.0,         1.1,
                                           r.stretch,   r.sharp,     ignoreAlpha};
            ASSERT_EQ(velmora::ResampleRegion(Area(plain), Area(src), draw, kLevelPlain), S_OK);
            ASSERT_EQ(velmora::ResampleRegion(Area(avx2), Area(src), draw, kLevelAvx2), S_OK);
            EXPECT_EQ(plain.bytes, avx2.bytes) << r.srcW << "x" << r.srcH << " " << r.sharp;
        }
}

TEST_F(KernelVariantsTest, TurnGivesTheSameBytes) {
    struct Row {
        int32_t srcW, srcH, dstW, dstH;
        double degrees, srcAspect, dstAspect;
        bool sharp;
    };
    const Row rows[] = {
        {100, 50, 109, 74, 15, 1, 1, false},
        {100, 50, 50, 100, 90, 1, 1, false},
        {33, 17, 41, 38, -37.5, 1.2, 0.9, false},
        {33, 17, 41, 38, 200, 1, 1, true},
        {7, 3, 9, 9, 45, 1, 1, false},
        {64, 64, 91, 91, 30, 1, 1, false},
        {64, 64, 91, 91, 30, 1, 1, true},
        {100, 50, 109, 74, 15, 1, 1, true},
        {61, 37, 80, 70, -30, 1.1, 0.8, true},
        {61, 37, 80, 70, 89.9, 1, 1, true},
        {61, 37, 70, 80, 1e-4, 1, 1, true},
        {61, 37, 70, 80, 180, 1, 1, true},
        {2, 9, 11, 11, 45, 1, 1, true},
        {3, 40, 30, 40, 15, 1, 1, true},
    };
    uint32_t seed = 5;
    for (const Row& r : rows)
        for (bool ignoreAlpha : {false, true}) {
            const TestPicture src = Noise(r.srcW, r.srcH, seed++);
            TestPicture plain(r.dstW, r.dstH, 4), avx2(r.dstW, r.dstH, 4);
            velmora::TurnDraw draw{r.srcAspect, r.dstAspect, 0, 0, r.sharp, ignoreAlpha};
            velmora::TurnOf(r.degrees, &draw.cosine, &draw.sine);
            velmora::TransformPicture(Area(plain), Area(src), draw, 0, r.dstH, kLevelPlain);
            velmora::TransformPicture(Area(avx2), Area(src), draw, 0, r.dstH, kLevelAvx2);
            EXPECT_EQ(plain.bytes, avx2.bytes) << r.degrees << " " << r.sharp << " " << ignoreAlpha;
        }
}

// Sources for the turn: random colours and alphas, the same with every alpha 255 or only
// inside a soft ring two pixels wide, and blocks of opaque, transparent and random alpha.
enum class TurnSource { Soft, Opaque, SoftRing, Blocks };

TestPicture TurnNoise(int32_t w, int32_t h, uint32_t seed, TurnSource kind) {
    TestPicture p = Noise(w, h, seed, kind == TurnSource::Blocks ? 3 : 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool ring = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)) < 2;
            if (kind == TurnSource::Opaque || (kind == TurnSource::SoftRing && !ring))
                p.at(x, y)[3] = 255;
        }
    return p;
}

// The box a turned picture needs, plus a pixel each side.
std::pair<int32_t, int32_t> TurnedBox(int32_t w, int32_t h, double degrees, double srcAspect,
                                      double dstAspect) {
    double c, s;
    velmora::TurnOf(degrees, &c, &s);
    const double u = w / srcAspect;
    return {int32_t(std::ceil((std::fabs(u * c) + std::fabs(h * s)) * dstAspect)) + 2,
            int32_t(std::ceil(std::fabs(u * s) + std::fabs(h * c))) + 2};
}

// Every row of the turn, at either level and in bands, gives the bytes of the per-pixel
// sample with its exact covered share: the transparent corners, the wholly covered runs and
// the opaque road decide each pixel as that sample does.
TEST_F(KernelVariantsTest, TurnRunsGiveThePerPixelBytes) {
    const std::pair<int32_t, int32_t> sources[] = {{1, 1}, {1, 7},   {2, 5},  {3, 2},
                                                   {3, 3}, {17, 11}, {40, 23}};
    const double angles[] = {0, 15, 45, 89.9, 90, 180, -30, 1e-4, 200, 37.5};
    // A wide source aspect puts covered pixels several source pixels beyond the edge.
    const std::pair<double, double> aspects[] = {{1, 1}, {1.2, 0.9}, {0.75, 1.5}, {8, 1}};
    const TurnSource kinds[] = {TurnSource::Soft, TurnSource::Opaque, TurnSource::SoftRing,
                                TurnSource::Blocks};
    uint32_t seed = 11;
    for (const auto& [w, h] : sources)
        for (double degrees : angles)
            for (const auto& [srcAspect, dstAspect] : aspects)
                for (TurnSource kind : kinds)
                    for (bool sharp : {false, true})
                        for (bool ignoreAlpha : {false, true}) {
                            if (ignoreAlpha && kind != TurnSource::Soft) continue;
                            const TestPicture src = TurnNoise(w, h, seed++, kind);
                            auto [dw, dh] = TurnedBox(w, h, degrees, srcAspect, dstAspect);
                            // Every other case cuts the turned picture.
                            if (seed % 2 == 0) dw = std::max(1, dw / 2), dh = std::max(1, dh - 3);
                            velmora::TurnDraw draw{srcAspect, dstAspect, 0, 0, sharp, ignoreAlpha};
                            velmora::TurnOf(degrees, &draw.cosine, &draw.sine);
                            TestPicture expected(dw, dh, 4);
                            const velmora::TurnPlan plan =
                                velmora::MakeTurnPlan(Area(expected), Area(src), draw, 0, dh);
                            for (int32_t y = 0; y < dh; ++y)
                                for (int32_t x = 0; x < dw; ++x)
                                    velmora::TurnPixel(plan, x, y, expected.at(x, y));
                            for (int32_t level : {kLevelPlain, kLevelAvx2}) {
                                TestPicture whole(dw, dh, 4), banded(dw, dh, 4), rows(dw, dh, 4);
                                velmora::TransformPicture(Area(whole), Area(src), draw, 0, dh,
                                                          level);
                                for (int32_t y = 0; y < dh; y += 3)
                                    velmora::TransformPicture(Area(banded), Area(src), draw, y,
                                                              std::min(3, dh - y), level);
                                for (int32_t y = 0; y < dh; ++y)
                                    velmora::TransformPicture(Area(rows), Area(src), draw, y, 1,
                                                              level);
                                ASSERT_EQ(whole.bytes, expected.bytes)
                                    << w << "x" << h << " by " << degrees << " aspects "
                                    << srcAspect << "," << dstAspect << " kind " << int(kind)
                                    << " sharp " << sharp << " ignore " << ignoreAlpha << " level "
                                    << level;
                                ASSERT_EQ(banded.bytes, expected.bytes) << "bands at " << level;
                                ASSERT_EQ(rows.bytes, expected.bytes) << "rows at " << level;
                            }
                        }
}

// A source eight times wider than it is shown: the turned picture's edge rows sample
// several source pixels beyond its last column and read that soft column, and a band of
// only such rows still gives the per-pixel bytes. Row 5's centre lies 7/16 of a pixel
// beyond the edge.
TEST_F(KernelVariantsTest, ATurnedBandBeyondTheEdgeReadsTheEdgeColumn) {
    const TestPicture src = TurnNoise(25, 5, 3, TurnSource::SoftRing);
    for (bool sharp : {false, true}) {
        velmora::TurnDraw draw{8, 1, 0, 0, sharp, false};
        velmora::TurnOf(90, &draw.cosine, &draw.sine);
        TestPicture expected(7, 7, 4);
        const velmora::TurnPlan plan = velmora::MakeTurnPlan(Area(expected), Area(src), draw, 0, 7);
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 7; ++x) velmora::TurnPixel(plan, x, y, expected.at(x, y));
        ASSERT_NE(expected.Pixel(3, 5), 0u) << "row 5 is partly covered";
        for (int32_t level : {kLevelPlain, kLevelAvx2}) {
            TestPicture rows(7, 7, 4);
            for (int32_t y = 0; y < 7; ++y)
                velmora::TransformPicture(Area(rows), Area(src), draw, y, 1, level);
            EXPECT_EQ(rows.bytes, expected.bytes) << sharp << " at " << level;
        }
    }
}

// ---- Mask resamplers ----

TEST_F(KernelVariantsTest, MaskLineBlendGivesTheSameBytes) {
    std::mt19937 random(29);
    for (int32_t taps : {1, 2, 4, 9, 70})
        for (int32_t count : {1, 7, 8, 9, 31, 64}) {
            // Lines run a little beyond 0..255 in 1/256, as a cubic's overshoot does, so the
            // clamps at both ends are taken; the weights add up to 2^13.
            std::vector<std::vector<int32_t>> lines(
                static_cast<size_t>(taps), std::vector<int32_t>(static_cast<size_t>(count)));
            for (auto& line : lines)
                for (int32_t& v : line) v = int32_t(random() % 70000) - 2000;
            std::vector<int32_t> weights(static_cast<size_t>(taps), 8192 / taps);
            weights[0] += 8192 - (8192 / taps) * taps;
            std::vector<const int32_t*> rows;
            for (const auto& line : lines) rows.push_back(line.data());
            std::vector<BYTE> plain(static_cast<size_t>(count)), avx2 = plain;
            velmora::BlendMaskLinesPlain(rows.data(), weights.data(), taps, count, 21,
                                         plain.data());
            velmora::BlendMaskLinesAvx2(rows.data(), weights.data(), taps, count, 21, avx2.data());
            ASSERT_EQ(plain, avx2) << taps << " taps, " << count << " long";
        }
}

TEST_F(KernelVariantsTest, MaskResamplersGiveTheSameBytes) {
    struct Row {
        int32_t srcW, srcH, dstW, dstH, mappedW, mappedH, originX, originY;
    };
    const Row rows[] = {
        {320, 240, 960, 540, 320, 240, 0, 0},
        {960, 540, 320, 240, 960, 540, 0, 0},
        {37, 23, 37, 23, 37, 23, 1 << 15, -(1 << 14)},
        {400, 100, 200, 200, 400, 400, 0, -150 << 16},
        {100, 400, 200, 200, 100, 100, 0, 150 << 16},
        {17, 9, 65, 3, 12, 9, 3 << 16, 0},
        {5, 5, 1, 1, 5, 5, 0, 0},
        {1, 1, 19, 11, 1, 1, 0, 0},
        {64, 48, 23, 100, 80, 30, -(7 << 16) + 99, 5 << 16},
    };
    uint32_t seed = 41;
    for (const Row& r : rows)
        for (auto filter : {velmora::MaskFilter::Nearest, velmora::MaskFilter::Smooth,
                            velmora::MaskFilter::Cubic}) {
            std::mt19937 random(seed++);
            const int32_t pitch = r.srcW + 3;
            std::vector<BYTE> src(size_t(pitch) * r.srcH);
            for (BYTE& b : src) b = BYTE(random());
            const velmora::MaskSampling sampling{src.data(), r.srcW,    r.srcH,    pitch,
                                                 r.originX,  r.originY, r.mappedW, r.mappedH};
            std::vector<BYTE> plain(size_t(r.dstW) * r.dstH, 7), avx2 = plain;
            ASSERT_EQ(velmora::ResampleMaskBytes({plain.data(), r.dstW, r.dstH, r.dstW}, sampling,
                                                 filter, kLevelPlain),
                      S_OK);
            ASSERT_EQ(velmora::ResampleMaskBytes({avx2.data(), r.dstW, r.dstH, r.dstW}, sampling,
                                                 filter, kLevelAvx2),
                      S_OK);
            EXPECT_EQ(plain, avx2) << r.srcW << "x" << r.srcH << " to " << r.dstW << "x" << r.dstH
                                   << " filter " << int(filter);
        }
}

// ---- Chroma keyer ----

// Keys of both algorithms, with and without chroma, in both layouts, with ranges that put
// a fair share of random pixels in the soft band and the spill band.
std::vector<velmora::KeyModel> KeyModels() {
    std::vector<velmora::KeyModel> models;
    const VelmoraChromaKey keys[] = {
        {1, -2.24f, 136, 150, 2, 0.7f, 60, 20, 1.5f}, {2, -2.24f, 136, 150, 2, 0.7f, 60, 20, 1.5f},
        {1, 2.9f, 80, 60, 3, 1.4f, 90, 20, 0.f},      {2, 2.9f, 80, 60, 3, 1.4f, 90, 20, 0.f},
        {1, 0.f, 0, 128, 0, 0.2f, 40, 60, 3.f},       {2, 0.f, 2, 128, 0, 0.2f, 40, 60, 3.f},
        {2, 1.f, 100, 100, 1, 0.f, 0, 0, 1e30f},
    };
    for (const VelmoraChromaKey& key : keys)
        for (bool ayuv : {false, true}) {
            velmora::KeyModel model{};
            EXPECT_TRUE(velmora::MakeKeyModel(key, ayuv, &model));
            models.push_back(model);
        }
    return models;
}

// Every chroma at a few lumas and alphas.
TestPicture EveryChroma() {
    TestPicture colours(256 * 4, 256);
    for (int32_t v = 0; v < 256; ++v)
        for (int32_t x = 0; x < 256 * 4; ++x)
            colours.SetPixel(x, v,
                             uint32_t(255 - x % 4 * 60) << 24 | uint32_t(x / 4 * 37 % 256) << 16 |
                                 uint32_t(x / 4) << 8 | uint32_t(v));
    return colours;
}

TEST_F(KernelVariantsTest, ChromaKeyGivesTheSameBytes) {
    uint32_t seed = 300;
    for (const velmora::KeyModel& model : KeyModels())
        for (int32_t width = 1; width <= 41; ++width) {
            const TestPicture src = Noise(width, 3, seed++, width > 20 ? 8 : 0);
            TestPicture plain = src, avx2 = src;
            velmora::ApplyChromaKey(Area(plain), model, kLevelPlain);
            velmora::ApplyChromaKey(Area(avx2), model, kLevelAvx2);
            ASSERT_EQ(plain.bytes, avx2.bytes) << "width " << width << " ayuv " << model.ayuv;
        }
}

// Every chroma at a few lumas and alphas: the arc tangent's octants and the spill's clamps
// show on a few colours only.
TEST_F(KernelVariantsTest, ChromaKeyGivesTheSameBytesForEveryChroma) {
    const TestPicture colours = EveryChroma();
    for (const velmora::KeyModel& model : KeyModels()) {
        TestPicture plain = colours, avx2 = colours;
        velmora::ApplyChromaKey(Area(plain), model, kLevelPlain);
        velmora::ApplyChromaKey(Area(avx2), model, kLevelAvx2);
        EXPECT_EQ(plain.bytes, avx2.bytes) << "ayuv " << model.ayuv;
    }
}

// ---- Chroma keyer: its table of chroma effects ----

void KeyPixelByPixel(TestPicture& picture, const velmora::KeyModel& model, int32_t level) {
    const auto row = level >= kLevelAvx2 ? velmora::KeyRowAvx2 : velmora::KeyRowPlain;
    for (int32_t y = 0; y < picture.height; ++y)
        row(picture.data() + y * picture.pitch, picture.width, model);
}

TEST_F(KernelVariantsTest, ChromaTablesOfBothFillsAreTheSame) {
    auto plain = std::make_unique<velmora::ChromaTable>();
    auto avx2 = std::make_unique<velmora::ChromaTable>();
    for (const velmora::KeyModel& model : KeyModels()) {
        if (model.lumaKey) continue;
        velmora::FillChromaTablePlain(model, plain.get());
        velmora::FillChromaTableAvx2(model, avx2.get());
        EXPECT_EQ(std::memcmp(plain.get(), avx2.get(), sizeof(velmora::ChromaTable)), 0)
            << "ayuv " << model.ayuv;
    }
}

// The table road at each level gives the bytes of the plain kernel pixel by pixel, on every
// chroma and on random pictures of every remainder of the vector loop; and the vector
// kernel pixel by pixel gives them on every chroma too.
TEST_F(KernelVariantsTest, ChromaKeyThroughItsTableGivesTheSameBytes) {
    auto table = std::make_unique<velmora::ChromaTable>();
    std::vector<TestPicture> pictures = {EveryChroma()};
    for (int32_t width = 1; width <= 17; ++width)
        pictures.push_back(Noise(width, 3, 700 + width, width > 9 ? 8 : 0));
    for (const velmora::KeyModel& model : KeyModels()) {
        if (model.lumaKey) continue;
        for (const TestPicture& picture : pictures) {
            TestPicture expected = picture;
            KeyPixelByPixel(expected, model, kLevelPlain);
            for (int32_t level : {kLevelPlain, kLevelAvx2}) {
                TestPicture byTable = picture;
                velmora::ApplyChromaKeyByTable(Area(byTable), model, level, table.get());
                ASSERT_EQ(byTable.bytes, expected.bytes)
                    << picture.width << " wide, level " << level << " ayuv " << model.ayuv;
            }
        }
        TestPicture avx2 = pictures[0];
        KeyPixelByPixel(avx2, model, kLevelAvx2);
        TestPicture plain = pictures[0];
        KeyPixelByPixel(plain, model, kLevelPlain);
        EXPECT_EQ(avx2.bytes, plain.bytes) << "ayuv " << model.ayuv;
    }
}

// The motion blur at both levels over translations (along each axis, off them, both ways,
// sub-pixel and long), size changes and turns (small ones too, whose runs of taps lie within a
// few columns and rows), on soft pictures of odd sizes.
TEST_F(KernelVariantsTest, MotionBlurGivesTheSameBytes) {
    struct Row {
        int32_t w, h;
        VelmoraMotionVector vector;
    };
    const Row rows[] = {
        {40, 40, {1, 16, 20, 0, 1, 1, 0}},
        {37, 23, {1, 16, -13.3f, 0, 1, 1, 0}},
        {9, 31, {1, 8, 0, 17.7f, 1, 1, 0}},
        {33, 17, {0.7f, 64, 11, -6.2f, 1, 1, 0}},
        {21, 19, {1, 16, -4.1f, -9.9f, 1, 1, 0}},
        {5, 3, {1, 16, 0.3f, 0.1f, 1, 1, 0}},
        {64, 9, {1, 16, 150, 40, 1, 1, 0}},
        {40, 40, {1, 16, 0, 0, 1, 1, 90}},
        {37, 23, {1, 16, 7, -3, 1, 1, -33}},
        {17, 29, {1, 12, 0, 0, 1.6f, 0.7f, 0}},
        {61, 37, {0.5f, 64, -9, 5, 0.8f, 1.3f, 200}},
        {1, 1, {1, 16, 2, 3, 1.5f, 1.5f, 45}},
        {3, 40, {1, 16, 0, 0, 1, 1, 15}},
        {45, 46, {1, 2, 3, 4, 1.1f, 1, 5}},
        {30, 20, {1, 16, 0, 0, 1024, 1, 10}},
        {300, 7, {1, 16, 40, 90, 1, 1, 0}},
        {300, 7, {1, 16, -90, 20, 1, 1, 0}},
        {67, 41, {1, 16, 2, -1, 1, 1, 3}},
        {53, 50, {1, 16, 0, 0, 1, 1, -4}},
        {90, 60, {1, 9, 1, 1, 0.97f, 1.02f, 1}},
    };
    uint32_t seed = 910;
    for (const Row& r : rows) {
        const uint32_t picture = seed++;
        const TestPicture src = Noise(r.w, r.h, picture, picture % 2 ? 4 : 0);
        velmora::MotionPlan plan{};
        ASSERT_EQ(velmora::PlanMotionBlur(r.w, r.h, r.vector, &plan), S_OK);
        TestPicture plain(plan.width, plan.height, 4), avx2(plan.width, plan.height, 4);
        ASSERT_EQ(velmora::DrawMotionBlur(Area(plain), Area(src), r.vector, plan, kLevelPlain),
                  S_OK);
        ASSERT_EQ(velmora::DrawMotionBlur(Area(avx2), Area(src), r.vector, plan, kLevelAvx2), S_OK);
        EXPECT_EQ(plain.bytes, avx2.bytes) << r.w << "x" << r.h << " moved " << r.vector.Dx << ", "
                                           << r.vector.Dy << " turned " << r.vector.DegreeDelta;
    }
}

}  // namespace
