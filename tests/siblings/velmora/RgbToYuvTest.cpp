// RgbToYuv against the BT.601 full-range matrix worked out here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "siblings/velmora/LoadedVelmora.h"

namespace {

// Compares the module's colour conversion with a double-precision reference, and its four-pixel
// call with its single call. Convert wraps the single call and ReferenceYuv works out the expected
// values. Greys and named colours must match exactly, while the sweep over the colour cube allows
// a difference of one per component.
struct Yuv {
    int32_t y, u, v;
};

// Rounds half up first and clamps second: 255.5 becomes 256, then 255.
int32_t RoundAndClamp(double value) {
    return static_cast<int32_t>(std::clamp(std::floor(value + 0.5), 0.0, 255.0));
}

// The luma weights add up to 1 and each chroma row to 0, so a grey gives its own level and 128
// twice. Pure red gives 76.245, 84.97 and 255.5, hence 76, 85 and 255.
Yuv ReferenceYuv(int r, int g, int b) {
    return {RoundAndClamp(0.299 * r + 0.587 * g + 0.114 * b),
            RoundAndClamp(-0.168736 * r - 0.331264 * g + 0.5 * b + 128),
            RoundAndClamp(0.5 * r - 0.418688 * g - 0.081312 * b + 128)};
}

class RgbToYuvTest : public VelmoraTest {
protected:
    Yuv Convert(uint8_t r, uint8_t g, uint8_t b) {
        // No component can be -1, so an output the call leaves unwritten fails the comparison.
        Yuv out{-1, -1, -1};
        EXPECT_EQ(velmora().RgbToYuv(r, g, b, &out.y, &out.u, &out.v), S_OK);
        return out;
    }
};

TEST_F(RgbToYuvTest, EveryGreyHasItsLevelAsLumaAndNeutralChroma) {
    for (int level = 0; level <= 255; ++level) {
        const auto g = static_cast<uint8_t>(level);
        const Yuv yuv = Convert(g, g, g);
        EXPECT_EQ(yuv.y, level);
        EXPECT_EQ(yuv.u, 128) << "level " << level;
        EXPECT_EQ(yuv.v, 128) << "level " << level;
    }
}

struct NamedColour {
    const char* name;
    uint8_t r, g, b;
};

TEST_F(RgbToYuvTest, BlackWhiteAndPrimariesMatchTheMatrix) {
    const NamedColour colours[] = {
        {"black", 0, 0, 0},   {"white", 255, 255, 255}, {"red", 255, 0, 0},
        {"green", 0, 255, 0}, {"blue", 0, 0, 255},
    };
    for (const NamedColour& c : colours) {
        const Yuv expected = ReferenceYuv(c.r, c.g, c.b);
        const Yuv got = Convert(c.r, c.g, c.b);
        EXPECT_EQ(got.y, expected.y) << c.name;
        EXPECT_EQ(got.u, expected.u) << c.name;
        EXPECT_EQ(got.v, expected.v) << c.name;
    }
}

TEST_F(RgbToYuvTest, SaturatedChromaIsClampedTo255) {
    EXPECT_EQ(Convert(255, 0, 0).v, 255);  // 255.5 before the clamp
    EXPECT_EQ(Convert(0, 0, 255).u, 255);
}

TEST_F(RgbToYuvTest, AnyColourIsWithinOneOfTheMatrix) {
    // Steps of 15 reach both 0 and 255, giving 18 levels per channel and 5832 colours.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const Yuv expected = ReferenceYuv(r, g, b);
                const Yuv got = Convert(uint8_t(r), uint8_t(g), uint8_t(b));
                EXPECT_NEAR(got.y, expected.y, 1) << r << "," << g << "," << b;
                EXPECT_NEAR(got.u, expected.u, 1) << r << "," << g << "," << b;
                EXPECT_NEAR(got.v, expected.v, 1) << r << "," << g << "," << b;
            }
}

TEST_F(RgbToYuvTest, FourPixelFormEqualsFourSingleCalls) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        BYTE pixels[16];
        for (BYTE& b : pixels) b = BYTE(random());
        int32_t y[4], u[4], v[4];
        ASSERT_EQ(velmora().RgbToYuv4(pixels, y, u, v), S_OK);
        for (int i = 0; i < 4; ++i) {
            const BYTE* p = pixels + i * 4;
            // Pixels lie as B, G, R, A, so red is p[2]. The random fourth byte is not passed on,
            // which means the four-pixel call must ignore it too.
            const Yuv single = Convert(p[2], p[1], p[0]);
            EXPECT_EQ(y[i], single.y);
            EXPECT_EQ(u[i], single.u);
            EXPECT_EQ(v[i], single.v);
        }
    }
}

}  // namespace
