// A series of real picture files through the engine's own decoder module: found from one of
// its files, loaded, and each delivered at its time with its known colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/sequence/SequenceEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using quenlet_test::Rgba;

uint32_t AsBgra(Rgba c) { return Bgra(c.b, c.g, c.r, c.a); }

TEST(RealSequenceFiles, EachFrameArrivesAtItsTime) {
    TempFolder folder;
    const std::vector<Rgba> colours = {quenlet_test::kRed, quenlet_test::kGreen,
                                       quenlet_test::kBlue};
    for (size_t i = 0; i < colours.size(); ++i) {
        const std::vector<uint8_t> png =
            quenlet_test::EncodeRgbaPng(quenlet_test::FilledPicture(8, 6, colours[i]));
        std::string name = "clip_";
        name += std::to_string(i + 1);
        name += ".png";
        folder.WriteFile(name, png);
    }
    folder.WriteFile("notes_1.png", "not part of the series");

    EngineHandle engine;
    ASSERT_NE(engine.picture()->Decoder, nullptr);
    SetSequenceSource(engine.get(), 15000);
    ASSERT_EQ(engine->SetAnimationFolder(folder.Child16("clip_2.png").c_str()), S_OK);
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    // Three frames of 5000 ms over the 15000 ms clip.
    const float times[] = {0.1f, 0.5f, 0.9f};
    for (size_t i = 0; i < colours.size(); ++i) {
        int32_t w = 0, h = 0, pitch = 0;
        ASSERT_EQ(engine->GetAnimationFrame(times[i], nullptr, &w, &h, &pitch), S_OK);
        ASSERT_EQ(w, 8);
        ASSERT_EQ(h, 6);
        std::vector<uint32_t> pixels(static_cast<size_t>(pitch / 4) * h);
        ASSERT_EQ(engine->GetAnimationFrame(times[i], reinterpret_cast<BYTE*>(pixels.data()), &w,
                                            &h, &pitch),
                  S_OK);
        EXPECT_EQ(pixels[0], AsBgra(colours[i])) << "frame " << i;
        EXPECT_EQ(pixels.back(), AsBgra(colours[i])) << "frame " << i;
    }
}

}  // namespace
