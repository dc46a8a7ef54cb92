// Blending at fractional positions: what the bilinear placement must conserve (alpha mass,
// centroid), where it may write, and that whole-pixel positions match the integer blend.
#include <gtest/gtest.h>

#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

struct Moments {
    double mass, x, y;  // alpha sum / 255 and its centroid (pixel centres at + 0.5)
};

Moments AlphaMoments(const TestPicture& p) {
    double mass = 0, mx = 0, my = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const double a = (p.Pixel(x, y) >> 24) / 255.0;
            mass += a;
            mx += a * (x + 0.5);
            my += a * (y + 0.5);
        }
    return {mass, mx / mass, my / mass};
}

class SubpixelBlendTest : public VelmoraTest {
protected:
    SubpixelBlendTest() : block_(40, 20) { block_.Fill(kOpaqueRed); }

    TestPicture Placed(float x, float y, const RECT* clip = nullptr) {
        TestPicture dst(80, 40, 8);
        FillPixels(dst.data(), dst.width, dst.height, dst.pitch);
        const float rect[4] = {x, y, 40.f, 20.f};
        EXPECT_EQ(velmora().BlendRectSubpixelSource(dst.data(), dst.width, dst.height, dst.pitch,
                                                    block_.data(), 40, 20, block_.pitch, rect, 255,
                                                    0, kVelmoraBgra, clip),
                  S_OK);
        return dst;
    }

    TestPicture block_;
};

TEST_F(SubpixelBlendTest, KeepsAlphaMassAndMovesTheCentroidExactly) {
    const TestPicture dst = Placed(10.25f, 5.5f);
    const Moments m = AlphaMoments(dst);
    EXPECT_NEAR(m.mass, 800.0, 800.0 * 0.005);
    EXPECT_NEAR(m.x, 30.25, 0.02);
    EXPECT_NEAR(m.y, 15.5, 0.02);
}

TEST_F(SubpixelBlendTest, WritesOnlyInsideTheFloorCeilBox) {
    const TestPicture dst = Placed(10.25f, 5.5f);
    EXPECT_EQ(CountChangedOutside(dst.data(), dst.width, dst.height, dst.pitch, {10, 5, 51, 26}),
              0);
    // Onto a transparent destination the colour is the source's wherever anything landed.
    for (int32_t y = 0; y < dst.height; ++y)
        for (int32_t x = 0; x < dst.width; ++x)
            if (dst.Pixel(x, y) >> 24) {
                ASSERT_EQ(dst.Pixel(x, y) & 0xFFFFFF, 0xFF0000u);
            }
}

TEST_F(SubpixelBlendTest, ClipLimitsTheWrittenPixels) {
    const RECT clip{20, 0, 30, 12};
    const TestPicture dst = Placed(10.25f, 5.5f, &clip);
    EXPECT_EQ(CountChangedOutside(dst.data(), dst.width, dst.height, dst.pitch, clip), 0);
    EXPECT_EQ(dst.Pixel(25, 8), kOpaqueRed);
}

TEST_F(SubpixelBlendTest, StepsOfAFractionMoveTheCentroidByThatFraction) {
    double previous = AlphaMoments(Placed(10.f, 5.f)).x;
    for (int step = 1; step <= 20; ++step) {
        const double x = AlphaMoments(Placed(10.f + 0.3f * step, 5.f)).x;
        EXPECT_NEAR(x - previous, 0.3, 0.02) << "step " << step;
        previous = x;
    }
}

TEST_F(SubpixelBlendTest, WholePixelPositionGivesTheIntegerBlendsBytes) {
    TestPicture src(40, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x)
            src.SetPixel(x, y, uint32_t(x * 6) << 24 | uint32_t(y * 12) << 16 | uint32_t(x * 3));
    for (uint32_t variant : {0u, 1u, 2u}) {
        TestPicture sub(80, 40), whole(80, 40);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 80; ++x) sub.SetPixel(x, y, 0x80405060u + uint32_t(x + y));
        whole.bytes = sub.bytes;
        const float rect[4] = {10.f, 5.f, 40.f, 20.f};
        const HRESULT hr =
            variant == 2 ? velmora().BlendRectSubpixelSource(sub.data(), 80, 40, sub.pitch,
                                                             src.data(), 40, 20, src.pitch, rect,
                                                             200, 0, kVelmoraBgra, nullptr)
                         : velmora().BlendRectSubpixel(sub.data(), 80, 40, sub.pitch, src.data(),
                                                       40, 20, src.pitch, rect, 200, 0,
                                                       kVelmoraBgra, variant, nullptr);
        ASSERT_EQ(hr, S_OK);
        const auto blend = variant == 0 ? &Velmora::BlendRect : &Velmora::BlendRectSource;
        ASSERT_EQ((velmora().*blend)(whole.at(10, 5), src.data(), 40, 20, whole.pitch, src.pitch,
                                     200, 0, kVelmoraBgra, 0, 1.f, 1.f),
                  S_OK);
        EXPECT_EQ(sub.bytes, whole.bytes) << "variant " << variant;
    }
}

}  // namespace
