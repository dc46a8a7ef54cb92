// The mask picture and the scratch parts of the estimate against sizes worked out by hand:
// the padded 8-bit mask and the scratch of its load and stretch, the module keyer's planes,
// the blur scratch of each quality with a kernel held to a small layer, and the
// reflection's composed copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/estimate/MemoryEstimate.h"
#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/estimate/EstimateSetup.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

using estimate_test::Megabytes;

// A 160 x 120 picture on a 320 x 240 frame: sizes in 320 x 240 units are pixels.
class ScratchEstimate : public testing::Test {
protected:
    void SetUp() override {
        UseHostPicture(engine.get(), &pixels, 160, 120);
        estimate_test::SetSquareOutput(engine.get(), 320, 240);
        SetPositionSize(engine.get(), 0.5f, 0.5f);
        const auto picture = quenlet_test::FilledPicture(40, 30, quenlet_test::kGreen);
        folder.WriteFile("mask.png", quenlet_test::EncodeRgbaPng(picture));
        folder.WriteFile("mask.jpg",
                         quenlet_test::EncodeJpeg(picture, quenlet_test::JpegKind::Baseline));
    }
    void UseMask(const std::string& name) {
        const std::u16string path = folder.Child16(name);
        path.copy(p.ChromaKeyAndMask.MaskFile, path.size());
        p.ChromaKeyAndMask.MaskFile[path.size()] = 0;
    }
    int64_t FilterScratch() {
        RenderState sizes = InitialRenderState();
        EstimateLayerBuffers(p, p.MotionBlurVector, &sizes);
        return ComputeFilterScratchSize(p, sizes);
    }
    TempFolder folder;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(160 * 120, 0xFF3060C0u);
    EngineHandle engine;
    CPicture& p = *engine.picture();
};

TEST_F(ScratchEstimate, MaskPictureAndItsScratch) {
    struct Case {
        const char* name;
        const char* file;
        int32_t background;
        float x1;  // the right stretch factor; 1 is the default stretch
        int64_t scratch;
    };
    // The 40 x 30 mask: its padded picture (40 x 4 + 8) x 32 + 32 = 5408 bytes while decoded
    // as a PNG; a stretch to 4 times its width cuts 160 x 4 x 30 = 19200 bytes.
    const Case cases[] = {
        {"PNG", "mask.png", 0, 1.0f, 5408},
        {"PNG with a background", "mask.png", 128, 1.0f, 5408},
        {"PNG stretched", "mask.png", 0, 4.0f, 19200},
        {"other picture", "mask.jpg", 0, 1.0f, 0},
        {"other picture with a background", "mask.jpg", 128, 1.0f, 40 * 8 * 30},
        {"other picture stretched", "mask.jpg", 0, 4.0f, 19200},
    };
    for (const Case& c : cases) {
        UseMask(c.file);
        p.ChromaKeyAndMask.MaskStretchBGAlpha = c.background;
        p.ChromaKeyAndMask.MaskStretchFactorX1 = c.x1;
        const MaskEstimate mask = EstimateMaskPicture(p);
        EXPECT_EQ(mask.picture, 42 * 32 + 32) << c.name;
        EXPECT_EQ(mask.scratch, c.scratch) << c.name;
        EXPECT_EQ(engine->GetMemoryUsage(nullptr, 5), Megabytes(42 * 32 + 32)) << c.name;
        EXPECT_EQ(engine->GetMemoryUsage(nullptr, 7), Megabytes(c.scratch)) << c.name;
    }
    UseMask("missing.png");
    EXPECT_EQ(EstimateMaskPicture(p).picture, 0);
    EXPECT_EQ(engine->GetMemoryUsage(nullptr, 5), 0.0f);
}

TEST_F(ScratchEstimate, BlurScratchByQuality) {
    // A face blur of 4 pixels: the 168 x 128 layer, a kernel of 9.
    struct Case {
        int32_t quality;
        int64_t bytes;
    };
    const int64_t layer = 168 * 4 * 128;
    for (const Case c : {Case{0, (168 * 4 + 28) * 9 + 160 + layer}, Case{1, 6300 + 160 + layer},
                         Case{2, 64 + 168 * 20 + layer}, Case{3, 64 + 168 * 20 + layer}}) {
        p.Output.OutputQuality = c.quality;
        p.Face.BlurRadius = 4;
        EXPECT_EQ(FilterScratch(), c.bytes) << "quality " << c.quality;
    }
}

TEST_F(ScratchEstimate, KernelIsHeldToASmallLayer) {
    // A 16 x 12 picture with a mask blurred by 10: the 12 rows hold a kernel of 11 at most.
    SetPositionSize(engine.get(), 0.05f, 0.05f);
    UseMask("mask.png");
    p.ChromaKeyAndMask.MaskBlurRadius = 10;
    EXPECT_EQ(FilterScratch(), (16 * 4 + 28) * 11 + 160 + 16 * 4 * 12);
}

TEST_F(ScratchEstimate, ModuleKeyerPlanes) {
    MetaShape& key = p.ChromaKeyAndMask;
    key.EnableColorKey = 1;
    key.ColorKey = p.KeyColorAtLoad;
    key.ColorKeyRangeS = 20;
    key.ColorKeyEdgeSharpness = 1.5f;
    struct Case {
        const char* name;
        float version;
        int32_t rangeS;
        int64_t bytes;
    };
    // Over the 160 x 120 face: 120 rows of the layer's stride, three 8-bit planes, 64.
    const int64_t planes = 120 * 4 * 160 + 3 * 160 * 120 + 64;
    const Case cases[] = {{"legacy keyer as loaded", 7.0f, 20, 0},
                          {"current version", 8.0f, 20, planes},
                          {"changed since loaded", 7.0f, 30, planes}};
    for (const Case& c : cases) {
        key.ChromaKey_Version = c.version;
        key.ColorKeyRangeS = c.rangeS;
        EXPECT_EQ(FilterScratch(), c.bytes) << c.name;
    }
    key.EnableColorKey = 0;
    EXPECT_EQ(FilterScratch(), 0);
}

TEST_F(ScratchEstimate, ReflectionOfAPictureDrawnAtFractions) {
    // The reflection mirrors a composed copy of the 160 x 120 combined layer only when the
    // last blend placed the layers at fractional positions.
    p.Reflection.Enable = 1;
    struct Case {
        int32_t subPixelDrawn;
        int64_t bytes;
    };
    for (const Case c : {Case{0, 0}, Case{1, 160 * 4 * 120 + 32}}) {
        p.MainView.Placement.SubPixelDrawn = c.subPixelDrawn;
        RenderState sizes = InitialRenderState();
        EstimateLayerBuffers(p, p.MotionBlurVector, &sizes);
        EXPECT_EQ(EstimateReflectionScratch(p, sizes, c.subPixelDrawn != 0), c.bytes);
        EXPECT_EQ(engine->GetMemoryUsage(nullptr, 7), Megabytes(c.bytes));
    }
}

}  // namespace
