// A reveal picture file through the decoder, the import, the reveal and the layer blends:
// its pixels are reveal times, so they reach the face untouched by the AYUV conversion and
// the revealed part shows the face's blending colour in the frame's own layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/RecordDefaults.h"
#include "siblings/quenlet/TestPictures.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sentinel.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
// The picture, 80 x 60 in the middle of the frame.
constexpr int32_t kLeft = 120, kTop = 90;

// Left half revealed at a quarter of the clip, right half at three quarters: bytes B, G, R
// hold the time, so R carries its top byte.
std::vector<uint8_t> TwoTimesPng() {
    return quenlet_test::EncodeRgbaPng(
        quenlet_test::LeftRightPicture(80, 60, {0x40, 0, 0, 255}, {0xC0, 0, 0, 255}));
}

struct RevealFrameCase {
    const char* name;
    int32_t yuvFormat;
    float t;
    uint32_t background, red;  // in the frame's layout
    bool leftShown, rightShown;
};

std::ostream& operator<<(std::ostream& os, const RevealFrameCase& c) { return os << c.name; }

class RevealRender : public testing::TestWithParam<RevealFrameCase> {};

TEST_P(RevealRender, TheRevealedPartShowsTheBlendingColour) {
    const RevealFrameCase& c = GetParam();
    TempFolder folder;
    EngineHandle engine;
    SetFrameSize(engine.get(), kW, kH);
    EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
               [&](MetaOutput& out) { out.YUVFormat = c.yuvFormat; });
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    ASSERT_EQ(engine->SetPosition(&pos), S_OK);
    MetaFace face;
    engine->GetFace(&face);
    face.BlendingColor = 0x0000FF;
    ASSERT_EQ(engine->SetFace(&face), S_OK);
    folder.WriteFile("reveal.png", TwoTimesPng());
    const std::u16string path = folder.Child16("reveal.png");
    MetaSource source;
    engine->GetSource(&source);
    source.Type = 1;
    source.Subtype = 1;
    std::copy(path.begin(), path.end(), source.FileName);
    source.FileName[path.size()] = 0;
    ASSERT_EQ(engine->SetSource(&source), S_OK);

    std::vector<BYTE> frame(size_t(kPitch) * kH);
    FillPixels(frame.data(), kW, kH, kPitch, c.background);
    ASSERT_EQ(engine->RenderFrame(frame.data(), c.t), S_OK);
    const auto near = [](uint32_t a, uint32_t b) {
        for (int32_t shift = 0; shift < 32; shift += 8) {
            const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
            if (d > 1 || d < -1) return false;
        }
        return true;
    };
    // Inside the picture's soft one-pixel edge, one sample of each half.
    const uint32_t left = PixelAt(frame.data(), kPitch, kLeft + 20, kTop + 30);
    const uint32_t right = PixelAt(frame.data(), kPitch, kLeft + 60, kTop + 30);
    EXPECT_TRUE(near(left, c.leftShown ? c.red : c.background)) << std::hex << left;
    EXPECT_TRUE(near(right, c.rightShown ? c.red : c.background)) << std::hex << right;
    EXPECT_EQ(PixelAt(frame.data(), kPitch, kLeft - 5, kTop + 30), c.background);
}

const uint32_t kAyuvBlue = AyuvPixel(0, 0, 255);
const uint32_t kAyuvRed = AyuvPixel(255, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Layouts, RevealRender,
    testing::Values(RevealFrameCase{"bgra_at_0", 0, 0.0f, 0xFF0000FFu, 0xFFFF0000u, false, false},
                    RevealFrameCase{"bgra_at_half", 0, 0.5f, 0xFF0000FFu, 0xFFFF0000u, true, false},
                    RevealFrameCase{"bgra_at_1", 0, 1.0f, 0xFF0000FFu, 0xFFFF0000u, true, true},
                    RevealFrameCase{"ayuv_at_half", 1, 0.5f, kAyuvBlue, kAyuvRed, true, false},
                    RevealFrameCase{"ayuv_at_1", 1, 1.0f, kAyuvBlue, kAyuvRed, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
