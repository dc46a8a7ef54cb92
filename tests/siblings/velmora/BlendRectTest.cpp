// The integer-position blends: row factors, flipped rows, and composition through an
// intermediate buffer. Expected values are worked out from the blend formulas by hand.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"
#include "tests/support/ImageCompare.h"

namespace {

using BlendFn = HRESULT (Velmora::*)(BYTE*, const BYTE*, int32_t, int32_t, int32_t, int32_t,
                                     uint8_t, uint32_t, uint32_t, uint32_t, float, float) noexcept;

// Indexed by blend variant.
constexpr BlendFn kBlends[] = {&Velmora::BlendRect, &Velmora::BlendRectUseSourceAlpha,
                               &Velmora::BlendRectSource};

class BlendRectTest : public VelmoraTest {
protected:
    HRESULT Blend(int variant, TestPicture& dst, const TestPicture& src, uint8_t alpha = 255,
                  uint32_t flipV = 0, float firstRow = 1.f, float lastRow = 1.f) {
        return (velmora().*kBlends[variant])(dst.data(), src.data(), src.width, src.height,
                                             dst.pitch, src.pitch, alpha, 0, kVelmoraBgra, flipV,
                                             firstRow, lastRow);
    }
};

TEST_F(BlendRectTest, RowFactorRampsFromFirstRowTowardLast) {
    const int32_t h = 10;
    TestPicture src(1, h);
    for (int32_t y = 0; y < h; ++y) src.SetPixel(0, y, 0xFF000000u | uint32_t(y * 20));
    for (uint32_t flip : {0u, 1u}) {
        TestPicture dst(1, h);
        dst.Fill(0);
        ASSERT_EQ(Blend(1, dst, src, 255, flip, 1.f, 0.f), S_OK);
        for (int32_t i = 0; i < h; ++i) {
            const double expected = 255.0 * (1.0 - double(i) / h);
            EXPECT_NEAR(dst.Pixel(0, i) >> 24, expected, 1.0) << "row " << i << " flip " << flip;
            // Onto zeros the source's colour comes out exactly, from the row flipV asks for.
            const int32_t from = flip ? h - 1 - i : i;
            EXPECT_EQ(dst.Pixel(0, i) & 0xFF, uint32_t(from * 20)) << "row " << i;
        }
    }
}

TEST_F(BlendRectTest, FactorsOutsideZeroToOneAreHeld) {
    TestPicture src(4, 2);
    src.Fill(0xC8FFFFFFu);  // alpha 200
    for (int variant : {0, 1, 2}) {
        TestPicture dst(4, 2);
        dst.Fill(0);
        // A factor of 3 must not push 200 past 255 and wrap; -2 draws nothing.
        ASSERT_EQ(Blend(variant, dst, src, 255, 0, 3.f, 3.f), S_OK);
        if (variant == 0)
            EXPECT_EQ(dst.Pixel(0, 0), 0x00C8C8C8u);  // 255 * 200 / 255, frame alpha kept
        else
            EXPECT_EQ(dst.Pixel(0, 0), 0xC8FFFFFFu);
        TestPicture untouched(4, 2);
        untouched.Fill(0x80102030u);
        const std::vector<BYTE> before = untouched.bytes;
        ASSERT_EQ(Blend(variant, untouched, src, 255, 0, -2.f, -2.f), S_OK);
        EXPECT_EQ(untouched.bytes, before) << "variant " << variant;
    }
}

// Drawing layers into a transparent buffer with variant 2 and blending that buffer with
// variant v gives what drawing the layers straight into the frame with v gives.
TEST_F(BlendRectTest, LayersComposedInABufferEqualLayersDrawnStraight) {
    const int32_t w = 37, h = 9;
    std::mt19937 random(1234);
    const auto noise = [&](TestPicture& p) {
        for (BYTE& b : p.bytes) b = BYTE(random());
    };
    for (int variant : {0, 1, 2}) {
        TestPicture frame(w, h, 8), first(w, h), second(w, h);
        noise(frame);
        noise(first);
        noise(second);
        TestPicture straight = frame;
        ASSERT_EQ(Blend(variant, straight, first), S_OK);
        ASSERT_EQ(Blend(variant, straight, second), S_OK);

        TestPicture buffer(w, h);
        buffer.Fill(0);
        ASSERT_EQ(Blend(2, buffer, first), S_OK);
        ASSERT_EQ(Blend(2, buffer, second), S_OK);
        TestPicture composed = frame;
        ASSERT_EQ(Blend(variant, composed, buffer), S_OK);

        EXPECT_TRUE(ImagesMatch({composed.data(), w, h, composed.pitch},
                                {straight.data(), w, h, straight.pitch}, 1,
                                "composed_variant_" + std::to_string(variant)));
    }
}

}  // namespace
