// Setting the display: which records are taken and which are refused.
#include <gtest/gtest.h>

#include "siblings/dorvix/LoadedDorvix.h"

namespace {

using DorvixDisplaySettings = DorvixTest;

TEST_F(DorvixDisplaySettings, LargerScreenSpreadsTheSameFrameThinner) {
    ASSERT_EQ(dorvix().SetDisplay(&kMillimetreDisplay), S_OK);
    const float onFifty = Disparity(0.25f);
    DorvixDisplay hundred = kMillimetreDisplay;
    hundred.ScreenDiagonal = 100;
    ASSERT_EQ(dorvix().SetDisplay(&hundred), S_OK);
    // At 100 inches the screen is 2032 mm wide, so 1016 pixels leave half a pixel per millimetre
    // and 6.5 becomes 3.25.
    EXPECT_NEAR(Disparity(0.25f), onFifty / 2, 1e-6);
}

TEST_F(DorvixDisplaySettings, OnlyTheWidthAcrossMatters) {
    ASSERT_EQ(dorvix().SetDisplay(&kMillimetreDisplay), S_OK);
    const float reference = Disparity(0.25f);
    // Height and stride change while the diagonal, the aspect ratio and the frame width stay, so
    // there is still one pixel per millimetre and the result must match exactly.
    DorvixDisplay other = kMillimetreDisplay;
    other.FrameHeight = 100;
    other.FrameStride = 9999;
    ASSERT_EQ(dorvix().SetDisplay(&other), S_OK);
    EXPECT_EQ(Disparity(0.25f), reference);
}

TEST_F(DorvixDisplaySettings, NullDisplayIsRefused) {
    EXPECT_EQ(dorvix().SetDisplay(nullptr), E_POINTER);
}

TEST_F(DorvixDisplaySettings, ImpossibleDisplaysAreRefusedAndChangeNothing) {
    ASSERT_EQ(dorvix().SetDisplay(&kMillimetreDisplay), S_OK);
    const float before = Disparity(0.25f);
    // Each record spoils one field with zero or a negative number: the diagonal, one side of the
    // aspect ratio or the frame width. After each refusal the 6.5 of the millimetre display must
    // remain, not the default display's 28.19.
    const DorvixDisplay bad[] = {
        {0, 4, 3, 1016, 762, 4064},   {-50, 4, 3, 1016, 762, 4064}, {50, 0, 3, 1016, 762, 4064},
        {50, 4, -3, 1016, 762, 4064}, {50, 4, 3, 0, 762, 4064},     {50, 4, 3, -1016, 762, 4064},
    };
    for (const DorvixDisplay& display : bad) {
        EXPECT_EQ(dorvix().SetDisplay(&display), E_INVALIDARG);
        EXPECT_EQ(Disparity(0.25f), before);
    }
}

}  // namespace
