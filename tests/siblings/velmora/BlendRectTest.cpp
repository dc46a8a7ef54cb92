// The integer-position blends: row factors, flipped rows, and composition through an
// intermediate buffer. Expected values are worked out from the blend formulas by hand.
#include <gtest/gtest.h>

#include <algorithm>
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

// A red picture 33 pixels wide, long enough for whole vector groups and a remainder:
// transparent columns 0-2 and 30-32, half-covering columns 3 and 29, opaque between, over
// a blue frame of alpha 64. Opaque pixels at opacity 255 come out as the source (its colour
// over the frame's alpha for variant 0), transparent ones leave the frame; at opacity 254
// the opaque pixels are blended, not copied.
TEST_F(BlendRectTest, OpaqueRunsGiveTheSourceAndTransparentRunsKeepTheFrame) {
    struct Row {
        int variant;
        uint8_t opacity;
        uint32_t half, opaque;  // expected at columns 3 and 29, and at 4..28
    };
    const Row rows[] = {
        {0, 255, 0x4080007Fu, 0x40FF0000u}, {1, 255, 0xA0CC0033u, 0xFFFF0000u},
        {2, 255, 0xA0CC0033u, 0xFFFF0000u}, {0, 254, 0x407F0080u, 0x40FE0001u},
        {1, 254, 0x9FCC0033u, 0xFEFF0000u}, {2, 254, 0x9FCC0033u, 0xFEFF0000u},
    };
    const int32_t w = 33;
    TestPicture src(w, 2, 12);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool clear = x < 3 || x >= 30, half = x == 3 || x == 29;
            src.SetPixel(x, y, (clear ? 0u : half ? 0x80u : 0xFFu) << 24 | 0xFF0000u);
        }
    for (const Row& r : rows) {
        TestPicture dst(w, 2, 8);
        dst.Fill(0x400000FFu);
        ASSERT_EQ(Blend(r.variant, dst, src, r.opacity), S_OK);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t expected = x < 3 || x >= 30    ? 0x400000FFu
                                          : x == 3 || x == 29 ? r.half
                                                              : r.opaque;
                ASSERT_EQ(dst.Pixel(x, y), expected) << "variant " << r.variant << " opacity "
                                                     << int(r.opacity) << " at " << x << ", " << y;
            }
        EXPECT_EQ(std::count(dst.bytes.begin() + w * 4, dst.bytes.begin() + dst.pitch,
                             TestPicture::kRowPadding),
                  8);
    }
}

// A tint multiplies an opaque run as it does any pixel: white tinted by (B 64, G 128, R 255).
TEST_F(BlendRectTest, OpaqueRunsCarryTheTint) {
    TestPicture src(20, 3);
    src.Fill(0xFFFFFFFFu);
    for (int variant : {0, 1, 2}) {
        TestPicture dst(20, 3);
        dst.Fill(0x400000FFu);
        ASSERT_EQ((velmora().*kBlends[variant])(dst.data(), src.data(), 20, 3, dst.pitch, src.pitch,
                                                255, 0x00FF8040u, kVelmoraBgra, 0, 1.f, 1.f),
                  S_OK);
        const uint32_t expected = variant == 0 ? 0x40FF8040u : 0xFFFF8040u;
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(dst.Pixel(x, y), expected) << "variant " << variant << " at " << x;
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
