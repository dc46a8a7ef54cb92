// Disparity in frame pixels for a depth: half the on-screen parallax e·d/(1 + d).
#include <gtest/gtest.h>

#include <cmath>

#include "siblings/dorvix/LoadedDorvix.h"

namespace {

using DorvixDisparity = DorvixTest;

TEST_F(DorvixDisparity, HandComputedOnAMillimetreDisplay) {
    ASSERT_EQ(dorvix().SetDisplay(&kMillimetreDisplay), S_OK);
    // d = 1/4: parallax 65 · 0.25 / 1.25 = 13 mm; d = −1/4: 65 · −0.25 / 0.75 = −65/3 mm.
    EXPECT_NEAR(Disparity(0.25f), 6.5, 1e-5);
    // The same depth in front of the screen shifts more than behind it, because 1 + d shrinks:
    // 65/6 is about 10.83 pixels against 6.5.
    EXPECT_NEAR(Disparity(-0.25f), -65.0 / 6, 1e-5);
    // At the bounds ±1/3: 65/4 mm behind, 65/2 mm in front.
    EXPECT_NEAR(Disparity(1.0f / 3), 65.0 / 8, 1e-5);
    EXPECT_NEAR(Disparity(-1.0f / 3), -65.0 / 4, 1e-5);
}

TEST_F(DorvixDisparity, DefaultDisplayIsTwentyInchesWideScreenAt1920) {
    // 20-inch 16:9: 20 · 25.4 · 16/√337 mm wide; 6.5 mm of half-parallax at d = 1/4.
    const double widthMm = 20 * 25.4 * 16 / std::sqrt(337.0);
    // The width comes to about 442.76 mm, so a millimetre holds about 4.336 pixels and the
    // expected disparity is about 28.19.
    EXPECT_NEAR(Disparity(0.25f), 6.5 * 1920 / widthMm, 1e-4);
}

TEST_F(DorvixDisparity, ZeroOnTheScreenAndSignFollowsDepth) {
    for (uint32_t type : {0u, 1u, 2u}) {
        ASSERT_EQ(dorvix().SetDistanceType(type), S_OK);
        float lower = 0, upper = 0;
        ASSERT_EQ(dorvix().GetDepthBounds(&lower, &upper), S_OK);
        EXPECT_EQ(Disparity(0.0f), 0.0f) << type;
        // Starting at minus infinity lets the first sample pass the strict comparison.
        float previous = -INFINITY;
        for (int i = 0; i <= 40; ++i) {
            // The 41 samples span just the range of the current type, since depths past a bound
            // all give one value and would fail the strict growth check.
            const float depth = lower + (upper - lower) * i / 40;
            const float disparity = Disparity(depth);
            EXPECT_GT(disparity, previous) << type << " " << depth;  // grows with depth
            if (depth != 0) {
                EXPECT_EQ(disparity > 0, depth > 0) << type << " " << depth;
            }
            previous = disparity;
        }
    }
}

TEST_F(DorvixDisparity, ScalesWithTheFrameWidth) {
    ASSERT_EQ(dorvix().SetDisplay(&kMillimetreDisplay), S_OK);
    const float reference = Disparity(0.2f);
    for (int32_t width : {254, 508, 2032, 4064}) {
        DorvixDisplay display = kMillimetreDisplay;
        display.FrameWidth = width;
        ASSERT_EQ(dorvix().SetDisplay(&display), S_OK);
        // At 1016 pixels the value is 65 · 0.2 / 1.2 / 2, about 5.417, so 254 pixels give a
        // quarter of it, about 1.354, and 4064 give four times, about 21.67.
        EXPECT_NEAR(Disparity(0.2f), reference * width / 1016.0, 1e-5 * std::fabs(reference))
            << width;
    }
}

TEST_F(DorvixDisparity, DepthsBeyondTheBoundsStopAtThem) {
    ASSERT_EQ(dorvix().SetDisplay(&kMillimetreDisplay), S_OK);
    EXPECT_EQ(Disparity(0.9f), Disparity(0.33333334f));
    // The limit has to act before the formula, which would divide by zero at d = −1 and yield no
    // number at minus infinity.
    EXPECT_EQ(Disparity(-1.0f), Disparity(-0.33333334f));
    EXPECT_EQ(Disparity(-INFINITY), Disparity(-0.33333334f));
    ASSERT_EQ(dorvix().SetDistanceType(1), S_OK);
    // Near viewing stops at d = 1/7: parallax 65 · (1/7) / (8/7) = 65/8 mm.
    EXPECT_NEAR(Disparity(0.25f), 65.0 / 16, 1e-5);
}

TEST_F(DorvixDisparity, NaNDepthIsRefusedWithZero) {
    // Starting from −7 shows that the refusal itself writes the zero. The Disparity helper does
    // not fit here because it expects S_OK.
    float disparity = -7;
    EXPECT_EQ(dorvix().GetDisparity(NAN, &disparity), E_INVALIDARG);
    EXPECT_EQ(disparity, 0.0f);
}

TEST_F(DorvixDisparity, NullOutputIsRefused) {
    EXPECT_EQ(dorvix().GetDisparity(0.1f, nullptr), E_POINTER);
}

}  // namespace
