// Whole frames of a colour source: an 80 x 60 colour picture placed at a quarter of a
// 320 x 240 frame covers (120, 90) .. (200, 150) pixel for pixel, so each frame pixel there
// shows the colour worked out for its source pixel over the black frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/RecordDefaults.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr int32_t kLeft = 120, kTop = 90, kSourceW = 80, kSourceH = 60;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

class ColourSourceRender : public testing::Test {
public:
    void SetUp() override {
        SetFrameSize(engine.get(), kW, kH);
        MetaPosition pos = DefaultPosition();
        pos.Width = pos.Height = 0.25f;
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        EditRecord(engine.get(), &IVOM_Picture::GetSource, &IVOM_Picture::SetSource,
                   [](MetaSource& source) { source.Type = 0; });
    }
    void UseColour(COLORREF c1, COLORREF c2, int32_t gradType, uint8_t alpha,
                   int32_t width = kSourceW, int32_t height = kSourceH) {
        const MetaColorSource colour{width, height, c1, c2, gradType, alpha};
        ASSERT_EQ(engine->SetColorSource(&colour), S_OK);
    }
    std::vector<BYTE> Render(HRESULT expected = S_OK) {
        std::vector<BYTE> frame(size_t(kPitch) * kH);
        FillPixels(frame.data(), kW, kH, kPitch, kBlack);
        EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), expected);
        return frame;
    }
    EngineHandle engine;
};

uint32_t At(const std::vector<BYTE>& frame, int32_t x, int32_t y) {
    return PixelAt(frame.data(), kPitch, x, y);
}

TEST_F(ColourSourceRender, ASolidColourFillsThePictureAndFollowsItsRecord) {
    UseColour(kRed, kRed, 0, 255);
    std::vector<BYTE> frame = Render();
    for (const auto [x, y] : {std::pair{kLeft, kTop}, {160, 120}, {kLeft + 79, kTop + 59}})
        EXPECT_EQ(At(frame, x, y), 0xFFFF0000u) << x << ", " << y;
    EXPECT_EQ(At(frame, kLeft - 1, 120), kBlack);
    EXPECT_EQ(At(frame, 160, kTop + 60), kBlack);

    UseColour(kGreen, kGreen, 0, 255);
    frame = Render();
    EXPECT_EQ(At(frame, 160, 120), 0xFF00FF00u);
}

// Half opacity over black: the red channel is 255 x 128 / 255 within the blend's rounding.
TEST_F(ColourSourceRender, TheOpacityWeighsTheColourOverTheFrame) {
    UseColour(kRed, kRed, 0, 128);
    const uint32_t centre = At(Render(), 160, 120);
    EXPECT_NEAR(double((centre >> 16) & 0xFF), 128.0, 2.0);
    EXPECT_EQ(centre & 0xFFFF, 0u);
}

// Gradient type 2 puts the second colour on the left and the first on the right: source
// column x has red 255 x / 80 and blue 255 - 255 x / 80 (truncated), on every row.
TEST_F(ColourSourceRender, AGradientRunsBetweenItsTwoColours) {
    UseColour(kRed, kBlue, 2, 255);
    const std::vector<BYTE> frame = Render();
    for (const int32_t x : {1, 20, 40, 78}) {
        const int32_t red = 255 * x / kSourceW;
        for (const int32_t y : {kTop + 2, kTop + 57}) {
            const uint32_t pixel = At(frame, kLeft + x, y);
            EXPECT_NEAR(int32_t((pixel >> 16) & 0xFF), red, 2) << x;
            EXPECT_NEAR(int32_t(pixel & 0xFF), 255 - red, 2) << x;
        }
    }
}

TEST_F(ColourSourceRender, ASizeOutsideThePictureBoundIsRefusedWithTheFrameUntouched) {
    for (const auto [w, h] : {std::pair{0, 60}, {80, -1}, {1 << 20, 1 << 20}}) {
        UseColour(kRed, kRed, 0, 255, w, h);
        const std::vector<BYTE> frame = Render(E_INVALIDARG);
        EXPECT_EQ(At(frame, 160, 120), kBlack) << w << " x " << h;
    }
}

}  // namespace
