// A keyed picture through the whole frame: a red square on green, keyed green over a blue
// frame, shows blue where the green was and red in the square, with each of the three
// keyers the picture's key settings can choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"

namespace {

constexpr int32_t kW = 160, kH = 120, kPicW = 40, kPicH = 30;
constexpr uint32_t kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

struct KeyerCase {
    const char* name;
    float version;  // 5: the legacy keyer, 6: hue and saturation, 8: the chroma plane
};

class ChromaKeyRender : public testing::TestWithParam<KeyerCase> {
protected:
    // Renders the keyed picture, placed as `place` sets it, and checks the frame. The quad
    // warp's bilinear ring round the square keeps pixels of mostly green with some red in
    // them, which are not the key: there only the key colour itself must go (`keyColourOnly`).
    void ExpectKeyedFrame(void (*place)(IVOM_Picture* engine), bool keyColourOnly) {
        EngineHandle engine;
        SetFrameSize(engine.get(), kW, kH);
        std::vector<uint32_t> host(size_t(kPicW) * kPicH, kGreen);
        for (int32_t y = 10; y < 20; ++y)
            for (int32_t x = 15; x < 25; ++x) host[size_t(y) * kPicW + x] = kRed;
        UseHostPicture(engine.get(), &host, kPicW, kPicH);
        EditRecord(engine.get(), &IVOM_Picture::GetShape, &IVOM_Picture::SetShape,
                   [](MetaShape& shape) {
                       shape.EnableColorKey = 1;
                       shape.ColorKey = 0x00FF00;
                       shape.ChromaKey_Version = GetParam().version;
                   });
        // As loaded with this key, so that the version's own keyer is kept.
        engine.picture()->KeyColorAtLoad = 0x00FF00;
        place(engine.get());

        std::vector<uint32_t> frame(size_t(kW) * kH, kBlue);
        ASSERT_EQ(engine->RenderFrame(reinterpret_cast<BYTE*>(frame.data()), 0.5f), S_OK);
        int green = 0, red = 0;
        for (uint32_t pixel : frame) {
            const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF),
                      b = int(pixel & 0xFF);
            // The scaling leaves a ring of red and green mixed round the square, which is
            // neither; the green itself must be gone.
            green += keyColourOnly ? g > 240 && r < 16 && b < 16 : g > 200 && r < 40 && b < 40;
            red += r > 200 && g < 40 && b < 40;
        }
        EXPECT_EQ(green, 0);
        EXPECT_GT(red, 40);
        EXPECT_GT(std::count(frame.begin(), frame.end(), kBlue), kW * kH / 2);
        EXPECT_EQ(engine.picture()->ChromaKeyAndMask.ChromaKey_Version, GetParam().version);
    }
};

TEST_P(ChromaKeyRender, TheKeyColourShowsTheFrameAndTheRestStays) {
    ExpectKeyedFrame([](IVOM_Picture*) {}, false);
}

TEST_P(ChromaKeyRender, AFreeFormQuadIsKeyedAsARectangle) {
    ExpectKeyedFrame(
        [](IVOM_Picture* e) {
            EditRecord(e, &IVOM_Picture::GetPosition, &IVOM_Picture::SetPosition,
                       [](MetaPosition& pos) { pos.X2 = 0.9f; });
        },
        true);
}

const KeyerCase kKeyers[] = {{"legacy", 5.0f}, {"hue_saturation", 6.0f}, {"chroma_plane", 8.0f}};

INSTANTIATE_TEST_SUITE_P(EachKeyer, ChromaKeyRender, testing::ValuesIn(kKeyers),
                         [](const testing::TestParamInfo<KeyerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
