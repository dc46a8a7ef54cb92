// Settings no render could hold give an estimate all the same: every count stays finite and
// never negative (the tests run under UndefinedBehaviorSanitizer, which stops at any
// overflow), and a layer beyond the picture bound counts nothing and keeps no size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/PictureBounds.h"
#include "engine/estimate/MemoryEstimate.h"
#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/estimate/EstimateSetup.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

// Each row of a table puts extreme numbers into the records of a fresh engine that otherwise holds
// a 64 x 48 picture, a 320 x 240 frame and a mask file. The memory figures are then asked for
// through the interface, and the layer sizes are worked out again into a local RenderState, where
// each can be looked at. No frame is rendered.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
// Finite as a float but far past int32_t, so a plain cast to an integer would be undefined. The
// product of two such values, 1e60, is infinite in float.
constexpr float kHuge = 1e30f;

struct HostileCase {
    const char* name;
    // Writes the fields directly, so no setter stands between the extreme value and the estimate.
    std::function<void(CPicture&)> setUp;
};

TEST(HostileSettingsEstimate, EveryCategoryStaysFiniteAndNotNegative) {
    // NaN fails every ordered comparison, so a range check made of < and > tests alone does not
    // catch it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const HostileCase cases[] = {
        {"face blur of the largest radius", [](CPicture& p) { p.Face.BlurRadius = kMaxInt; }},
        {"border of the largest size in pixels, reflected",
         [](CPicture& p) {
             p.Border = {1, kMaxInt, 0, 0, 0, 0, 0, 0, 255, kMaxInt, 0, 1};
             p.Shadow.EnableBorder = 1;
             p.Reflection.Enable = 1;
         }},
        {"shadow thrown beyond any frame, motion-blurred",
         [](CPicture& p) {
             p.Shadow.EnableShape = 1;
             p.Shadow.OffsetX = kHuge;
             p.Shadow.OffsetY = -kHuge;
             p.MotionBlur.Enable = 1;
             p.Reflection.Enable = 1;
         }},
        {"mask stretched beyond any picture",
         [](CPicture& p) {
             p.ChromaKeyAndMask.MaskStretchFactorX1 = kHuge;
             p.ChromaKeyAndMask.MaskStretchFactorY0 = -kHuge;
             p.ChromaKeyAndMask.MaskBlurRadius = kMaxInt;
         }},
        {"mask stretched by NaN",
         [nan](CPicture& p) {
             p.ChromaKeyAndMask.MaskStretchFactorX0 = nan;
             p.ChromaKeyAndMask.MaskStretchFactorY1 = nan;
             p.ChromaKeyAndMask.MaskStretchBGAlpha = 1;
         }},
        {"placement beyond any frame, keyed",
         [](CPicture& p) {
             p.MainView.Position.Width = kHuge;
             p.MainView.Position.Height = kHuge;
             p.ChromaKeyAndMask.EnableColorKey = 1;
             p.ChromaKeyAndMask.ChromaKey_Version = 8.0f;
         }},
        {"turned placement beyond any frame",
         [](CPicture& p) {
             p.MainView.Position.Width = kHuge;
             // At 45 degrees sine and cosine are both about 0.707, so the huge width reaches both
             // sides of the turned box.
             p.MainView.Position.Degree = 45.0f;
         }},
    };
    TempFolder folder;
    folder.WriteFile("mask.png", quenlet_test::EncodeRgbaPng(
                                     quenlet_test::FilledPicture(40, 30, quenlet_test::kGreen)));
    const std::u16string mask = folder.Child16("mask.png");
    for (const HostileCase& c : cases) {
        EngineHandle engine;
        CPicture& p = *engine.picture();
        std::vector<uint32_t> pixels(64 * 48, 0xFF808080u);
        UseHostPicture(engine.get(), &pixels, 64, 48);
        estimate_test::SetSquareOutput(engine.get(), 320, 240);
        mask.copy(p.ChromaKeyAndMask.MaskFile, mask.size());
        c.setUp(p);
        for (uint32_t category = 0; category <= 8; ++category) {
            const float megabytes = engine->GetMemoryUsage(nullptr, category);
            // Both checks are needed, since infinity would pass the one below.
            EXPECT_TRUE(std::isfinite(megabytes)) << c.name << ", category " << category;
            EXPECT_GE(megabytes, 0.0f) << c.name << ", category " << category;
        }
        RenderState sizes = InitialRenderState();
        EstimateLayerBuffers(p, p.MotionBlurVector, &sizes);
        // A layer either asked for bytes, and then its size with margins is an accepted one, or
        // has zero for both sides. A refused layer that kept its width would fail here.
        for (const LayerBuffer* layer : {&sizes.FaceLayer, &sizes.BorderLayer, &sizes.ShadowLayer})
            EXPECT_TRUE(layer->Requested > 0
                            ? IsAcceptedPictureSize(layer->StridePixels(), layer->Rows())
                            : layer->StridePixels() == 0 && layer->Rows() == 0)
                << c.name;
    }
}

}  // namespace
