// A host picture larger than the output needs is kept reduced; the region the face is cut
// from must follow the reduced picture on every frame, not only on the frame that imported it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/RecordDefaults.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sentinel.h"

namespace {

TEST(ReducedHostSource, EveryFrameShowsTheWholeReducedPicture) {
    constexpr int32_t kW = 320, kH = 180, kPitch = kW * 4;
    EngineHandle engine;
    SetFrameSize(engine.get(), kW, kH);
    EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
               [](MetaOutput& out) {
                   out.OutputQuality = 3;
                   out.OutputAspectRatioX = 16;
                   out.OutputAspectRatioY = 9;
               });
    // Four times the frame each way: left half red, right half blue.
    constexpr int32_t kHostW = 4 * kW, kHostH = 4 * kH;
    std::vector<uint32_t> host(size_t(kHostW) * kHostH);
    for (int32_t y = 0; y < kHostH; ++y)
        for (int32_t x = 0; x < kHostW; ++x)
            host[size_t(y) * kHostW + x] = x < kHostW / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    UseHostPicture(engine.get(), &host, kHostW, kHostH);
    EditRecord(engine.get(), &IVOM_Picture::GetSource, &IVOM_Picture::SetSource,
               [](MetaSource& source) { source.SrcFixed = 1; });
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 1.0f;
    ASSERT_EQ(engine->SetPosition(&pos), S_OK);
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        std::vector<BYTE> frame(size_t(kPitch) * kH);
        FillPixels(frame.data(), kW, kH, kPitch, 0xFF000000u);
        ASSERT_EQ(engine->RenderFrame(frame.data(), 0.1f * float(frameNumber)), S_OK);
        EXPECT_EQ(PixelAt(frame.data(), kPitch, kW / 4, kH / 2), 0xFFFF0000u) << frameNumber;
        EXPECT_EQ(PixelAt(frame.data(), kPitch, 3 * kW / 4, kH / 2), 0xFF0000FFu) << frameNumber;
    }
}

}  // namespace
