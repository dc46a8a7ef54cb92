// A stereoscopic view where the stereoscopic module cannot be loaded: refused, nothing drawn.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/Sentinel.h"

TEST(NoStereoModuleRender, ViewIsRefusedAndTheFrameUntouched) {
    EngineHandle engine;
    CPicture& p = *engine.picture();
    p.MainView.Source.Type = 0;
    std::vector<BYTE> frame(1280 * 240);
    FillPixels(frame.data(), 320, 240, 1280);
    for (int32_t mode : {1, 2}) {
        p.Output.StereoOutputMode = mode;
        EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), E_INVALIDARG) << mode;
        EXPECT_EQ(CountChangedOutside(frame.data(), 320, 240, 1280, RECT{}), 0) << mode;
    }
    // The host's snapshot has no disparity to give either.
    p.MainView.Position.EnableS3Ddepth = 1;
    RenderParams params;
    EXPECT_EQ(engine->GetRenderParams(0.5f, &params), S_OK);
    EXPECT_EQ(params.RenderPlacement.Disparity, 0.0f);
}
