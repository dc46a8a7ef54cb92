// Render instances beside the image module but without the stereoscopic module: every view
// of an eye is refused and draws nothing, while the flat renders still draw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/RecordDefaults.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sentinel.h"

namespace {

// Renders one 80x60 red host picture through RenderInstanceFrame into a blue 320x240 frame, once
// for each pair of source layout and output mode in two tables. The pairs are written straight
// into the shared picture record before each render, so a case inherits whatever it does not set.
// Refused pairs must leave the frame wholly blue; drawn pairs must fill exactly one centred
// rectangle.
constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

TEST(InstanceWithoutStereoModule, ViewsAreRefusedAndFlatCellsDraw) {
    EngineHandle engine;
    CPicture& p = *engine.picture();
    ASSERT_NE(p.Velmora, nullptr);
    SetFrameSize(engine.get(), kW, kH);
    MetaPosition pos = DefaultPosition();
    // A quarter of 320x240 is 80x60, the host picture's own size.
    pos.Width = pos.Height = 0.25f;
    ASSERT_EQ(engine->SetPosition(&pos), S_OK);
    std::vector<uint32_t> host(size_t(80) * 60, kRed);
    UseHostPicture(engine.get(), &host, 80, 60);
    ASSERT_EQ(engine->SetInstanceCount(1), S_OK);
    std::vector<BYTE> frame(size_t(kPitch) * kH);
    const BYTE* src = reinterpret_cast<const BYTE*>(host.data());

    struct Case {
        int32_t L, M;
        HRESULT Result;
    };
    // Layout 2 in a flat or eye-1 output is drawn flat; a view that fails ends a "then" cell.
    const Case views[] = {{0, 1, E_INVALIDARG}, {0, 2, E_INVALIDARG}, {1, 0, E_INVALIDARG},
                          {3, 1, E_INVALIDARG}, {1, 3, E_FAIL},       {0, 3, E_FAIL}};
    for (const Case& c : views) {
        p.Instances[0].View.Source.S3DSourceMode = c.L;
        p.Output.StereoOutputMode = c.M;
        p.Output.Stride = c.M == 3 ? 2 * kPitch : kPitch;
        // A row of 80 pixels takes 320 bytes; the other layouts declare twice that. The last case
        // has L 0, so the flat cells below run with 320.
        p.Instances[0].View.BufferSource.Stride = c.L == 0 ? 320 : 640;
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        EXPECT_EQ(engine->RenderInstanceFrame(src, frame.data(), 0.5f, 0), c.Result)
            << c.L << "," << c.M;
        // An empty rectangle contains no pixel, so the whole frame must still be blue.
        EXPECT_TRUE(ExactlyIn(frame.data(), kW, kH, kPitch, RECT{}, kRed, kBlue))
            << c.L << "," << c.M;
    }
    const Case flats[] = {{0, 0, S_OK}, {2, 0, S_OK}, {2, 1, S_OK}};
    for (const Case& c : flats) {
        p.Instances[0].View.Source.S3DSourceMode = c.L;
        p.Output.StereoOutputMode = c.M;
        p.Output.Stride = kPitch;
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        EXPECT_EQ(engine->RenderInstanceFrame(src, frame.data(), 0.5f, 0), c.Result)
            << c.L << "," << c.M;
        // The centre (160, 120) less half of 80x60 gives (120, 90).
        EXPECT_TRUE(ExactlyIn(frame.data(), kW, kH, kPitch, RECT{120, 90, 200, 150}, kRed, kBlue))
            << c.L << "," << c.M;
    }
}

}  // namespace
