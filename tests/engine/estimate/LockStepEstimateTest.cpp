// The estimate in lock step with the render road: one frame is rendered for each
// configuration, and the sizes and bytes its buffers asked for are those the estimate gives
// the same records. The one difference allowed is the turned face layer, whose box the
// estimate takes over the picture with its ring, (w + 2) x (h + 2), where the turn draws
// w x h, which the border and shadow built around the face carry on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Numeric.h"
#include "engine/estimate/MemoryEstimate.h"
#include "siblings/quenlet/TestPictures.h"
#include "tests/engine/estimate/EstimateSetup.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

// Each row of a table edits the records of a small engine, renders one frame, and then runs the
// estimate over the same records into a separate RenderState. The render leaves its own sizes in
// the picture's MainView, so the two states can be compared field by field. Rows that are not
// turned must agree exactly, while turned rows are held to a difference worked out from the angle.
// At 320 x 240 the effect sizes, which are given in units of such a frame, are whole pixels: a
// blur radius of 3 is 3 pixels.
constexpr int32_t kFrameW = 320, kFrameH = 240;
// The picture: half the frame each way, so 160 x 120 pixels.
constexpr int32_t kPictureW = 160, kPictureH = 120;

struct Box {
    int32_t w, h;
};

// The box of a w x h picture turned by the placement's angle, on square pixels.
Box TurnedBox(const Placement& placed, int32_t w, int32_t h) {
    // Absolute values keep both sides of the box positive in every quadrant.
    const float c = std::fabs(placed.Cos), s = std::fabs(placed.Sin);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // At 30 degrees 160 x 120 gives 138.56 + 60 across and 80 + 103.92 down, truncated to 198 x
    // 183. The ringed 162 x 122 gives 201 x 186.
    return {SaturatingTruncate(c * fw + s * fh), SaturatingTruncate(s * fw + c * fh)};
}

// The buffers a row's frame must have built, so that no row compares empty records only.
enum Built : unsigned { kFace = 0, kMask = 1, kBorder = 2, kShadow = 4 };

struct LockStepCase {
    const char* name;
    std::function<void(CPicture&, const std::u16string& maskPath)> setUp;
    // Chooses the comparison: true allows the face, border and shadow the ring's difference, false
    // demands equal sizes.
    bool turned;
    // Zero stands for no buffer besides the face, which needs no bit because the test expects it
    // in every row.
    unsigned built = kFace;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the row.
std::ostream& operator<<(std::ostream& os, const LockStepCase& c) { return os << c.name; }

void Turn(CPicture& p, float degree) {
    MetaPosition pos = SizedPosition(0.5f, 0.5f);
    pos.Degree = degree;
    // ASSERT_EQ returns from the enclosing function, which therefore has to return void.
    ASSERT_EQ(p.SetPosition(&pos), S_OK);
}

void Border(CPicture& p) {
    EditRecord(&p, &IVOM_Picture::GetBorder, &IVOM_Picture::SetBorder, [](MetaBorder& b) {
        b.Enable = 1;
        b.Size = 5;
        b.BlurRadius = 2;
    });
}

void Shadow(CPicture& p, bool followsBorder) {
    EditRecord(&p, &IVOM_Picture::GetShadow, &IVOM_Picture::SetShadow, [&](MetaShadow& s) {
        // Exactly one of the two switches is set, so a shadow that follows the border needs Border
        // applied in the same row.
        s.EnableShape = !followsBorder;
        s.EnableBorder = followsBorder;
        s.BlurRadius = 4;
        s.OffsetX = 6.0f;
        s.OffsetY = -3.0f;
    });
}

const LockStepCase kCases[] = {
    {"plain", [](CPicture&, const std::u16string&) {}, false},
    {"face blur",
     [](CPicture& p, const std::u16string&) {
         EditRecord(&p, &IVOM_Picture::GetFace, &IVOM_Picture::SetFace,
                    [](MetaFace& f) { f.BlurRadius = 3; });
     },
     false},
    {"turned a quarter", [](CPicture& p, const std::u16string&) { Turn(p, 90.0f); }, true},
    {"turned 30 degrees with a blur",
     [](CPicture& p, const std::u16string&) {
         Turn(p, 30.0f);
         p.Face.BlurRadius = 2;
     },
     true},
    {"turned 30 degrees with a border and its shadow",
     [](CPicture& p, const std::u16string&) {
         Turn(p, 30.0f);
         Border(p);
         Shadow(p, true);
     },
     true, kBorder | kShadow},
    {"quad",
     [](CPicture& p, const std::u16string&) {
         MetaPicture picture{2, 0};
         ASSERT_EQ(p.SetPosType(&picture), S_OK);
         // One coordinate of each corner is replaced, and the rest stay as SizedPosition gives
         // them. The row counts as not turned, so its sizes must match exactly.
         MetaPosition pos = SizedPosition(0.5f, 0.5f);
         pos.X1 = 0.1f;
         pos.Y2 = 0.2f;
         pos.X3 = 0.8f;
         pos.Y4 = 0.9f;
         ASSERT_EQ(p.SetPosition(&pos), S_OK);
     },
     false},
    {"border", [](CPicture& p, const std::u16string&) { Border(p); }, false, kBorder},
    {"shadow", [](CPicture& p, const std::u16string&) { Shadow(p, false); }, false, kShadow},
    {"shadow of the border",
     [](CPicture& p, const std::u16string&) {
         Border(p);
         Shadow(p, true);
     },
     false, kBorder | kShadow},
    {"mask",
     [](CPicture& p, const std::u16string& maskPath) {
         EditRecord(&p, &IVOM_Picture::GetShape, &IVOM_Picture::SetShape, [&](MetaShape& s) {
             maskPath.copy(s.MaskFile, maskPath.size());
             // copy writes no terminator, so the zero that ends the path is stored by hand.
             s.MaskFile[maskPath.size()] = 0;
         });
     },
     false, kMask},
    {"keyed at a fractional size, masked, bordered",
     [](CPicture& p, const std::u16string& maskPath) {
         // On this frame the size is 160.96 x 119.28 pixels, so if the two roads rounded
         // differently, the sizes would differ by a whole pixel.
         const MetaPosition pos = SizedPosition(0.503f, 0.497f);
         // The estimate takes the largest key, the render the size at its own time. Two equal keys
         // make these the same size at 0.5.
         for (const float t : {0.0f, 1.0f})
             ASSERT_EQ(p.AddMotionKeyframe(t, &pos, 0, nullptr, nullptr, 0), S_OK);
         Border(p);
         EditRecord(&p, &IVOM_Picture::GetShape, &IVOM_Picture::SetShape, [&](MetaShape& s) {
             maskPath.copy(s.MaskFile, maskPath.size());
             s.MaskFile[maskPath.size()] = 0;
         });
     },
     false, kMask | kBorder},
    {"reflection with border and shadow",
     [](CPicture& p, const std::u16string&) {
         Border(p);
         Shadow(p, false);
         EditRecord(&p, &IVOM_Picture::GetReflection, &IVOM_Picture::SetReflection,
                    [](MetaReflection& r) { r.Enable = 1; });
     },
     false, kBorder | kShadow},
    {"motion blur on square pixels",
     [](CPicture& p, const std::u16string&) {
         Shadow(p, false);
         EditRecord(&p, &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
                    [](MetaMotionBlur& m) { m.Enable = 1; });
     },
     false, kShadow},
};

// Members are destroyed in reverse order, so the engine goes before the pixels, the frame and the
// folder it was given. The reference p must stay below engine, from which it is initialised.
class LockStep : public testing::TestWithParam<LockStepCase> {
protected:
    void SetUp() override {
        folder.WriteFile("mask.png", quenlet_test::EncodeRgbaPng(quenlet_test::FilledPicture(
                                         40, 30, quenlet_test::kGreen)));
        // The picture has the size of its place, half of 320 x 240, so the unturned, unkeyed rows
        // need no change of scale.
        UseHostPicture(engine.get(), &pixels, kPictureW, kPictureH);
        estimate_test::SetSquareOutput(engine.get(), kFrameW, kFrameH);
        SetPositionSize(engine.get(), 0.5f, 0.5f);
    }
    TempFolder folder;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kPictureW * kPictureH, 0xFF3060C0u);
    // Rows of 4 bytes a pixel without padding: 320 x 4 x 240 = 307200 bytes.
    std::vector<BYTE> frame = std::vector<BYTE>(kFrameW * 4 * kFrameH);
    EngineHandle engine;
    CPicture& p = *engine.picture();
};

// The stride and row counts include the margins, so a wrong margin shows here too. Expectations
// that do not stop let one run report every field that differs.
void ExpectSameLayer(const LayerBuffer& estimated, const LayerBuffer& rendered, const char* what) {
    EXPECT_EQ(estimated.StridePixels(), rendered.StridePixels()) << what;
    EXPECT_EQ(estimated.Rows(), rendered.Rows()) << what;
    EXPECT_EQ(estimated.Requested, rendered.Requested) << what;
}

TEST_P(LockStep, EstimateGivesTheSizesOfTheRenderedFrame) {
    const LockStepCase& c = GetParam();
    c.setUp(p, folder.Child16("mask.png"));
    // The render has to come first, because the sizes read below from MainView are the ones it
    // leaves there.
    ASSERT_EQ(engine->RenderFrame(frame.data(), 0.5f), S_OK);

    RenderState estimated = InitialRenderState();
    // A separate state keeps the rendered sizes untouched. A face that failed would leave nothing
    // worth comparing, so the test stops here.
    ASSERT_EQ(EstimateLayerBuffers(p, p.MotionBlurVector, &estimated).faceResult, S_OK);
    const RenderState& render = p.MainView.RenderState;
    EXPECT_GT(render.FaceLayer.Requested, 0);
    // Comparing the two truths works both ways: a buffer the row names must exist, and one it does
    // not name must have asked for nothing.
    EXPECT_EQ(render.MaskBuffer.Requested > 0, (c.built & kMask) != 0);
    EXPECT_EQ(render.BorderLayer.Requested > 0, (c.built & kBorder) != 0);
    EXPECT_EQ(render.ShadowLayer.Requested > 0, (c.built & kShadow) != 0);

    EXPECT_EQ(estimated.ScaledSource.Width, render.ScaledSource.Width);
    EXPECT_EQ(estimated.ScaledSource.Height, render.ScaledSource.Height);
    EXPECT_EQ(estimated.ScaledSource.Requested, render.ScaledSource.Requested);
    // The scaled source above is taken before the turn, so it matches in these rows as well; only
    // the layers drawn after it may differ.
    if (c.turned) {
        const int32_t m = render.FaceLayer.Margin;
        const Box drawn = TurnedBox(p.MainView.Placement, kPictureW, kPictureH);
        // One pixel of ring on each side adds 2 to the width and to the height before the turn.
        // The margin is added after it, so it is the same for both boxes.
        const Box ringed = TurnedBox(p.MainView.Placement, kPictureW + 2, kPictureH + 2);
        EXPECT_EQ(render.FaceLayer.StridePixels(), drawn.w + 2 * m);
        EXPECT_EQ(render.FaceLayer.Rows(), drawn.h + 2 * m);
        EXPECT_EQ(estimated.FaceLayer.StridePixels(), ringed.w + 2 * m);
        EXPECT_EQ(estimated.FaceLayer.Rows(), ringed.h + 2 * m);
        EXPECT_EQ(estimated.FaceLayer.Margin, m);
    } else {
        ExpectSameLayer(estimated.FaceLayer, render.FaceLayer, "face");
    }
    if (c.turned) {
        // Built around the face's picture, the border and its shadow carry the same
        // difference as the face.
        const int32_t dw = estimated.FaceLayer.Width - render.FaceLayer.Width;
        // With 30 degrees the differences are 201 - 198 = 3 across and 186 - 183 = 3 down.
        const int32_t dh = estimated.FaceLayer.Height - render.FaceLayer.Height;
        // Pointers to members let one loop read the same layer from both states.
        const std::pair<LayerBuffer RenderState::*, Built> around[] = {
            {&RenderState::BorderLayer, kBorder}, {&RenderState::ShadowLayer, kShadow}};
        for (const auto& [layer, built] : around) {
            // A layer the row does not build has no face inside it, so its sizes must be equal
            // without the difference.
            const bool present = (c.built & built) != 0;
            EXPECT_EQ((estimated.*layer).StridePixels(),
                      (render.*layer).StridePixels() + (present ? dw : 0));
            EXPECT_EQ((estimated.*layer).Rows(), (render.*layer).Rows() + (present ? dh : 0));
        }
    } else {
        ExpectSameLayer(estimated.BorderLayer, render.BorderLayer, "border");
        ExpectSameLayer(estimated.ShadowLayer, render.ShadowLayer, "shadow");
    }
    // The mask, the combined layer and the motion blur layer get no allowance, even in turned
    // rows. For the last two only the sizes are compared, not the bytes.
    EXPECT_EQ(estimated.MaskBuffer.Width, render.MaskBuffer.Width);
    EXPECT_EQ(estimated.MaskBuffer.Height, render.MaskBuffer.Height);
    EXPECT_EQ(estimated.MaskBuffer.Requested, render.MaskBuffer.Requested);
    EXPECT_EQ(estimated.CombinedLayer.Width, render.CombinedLayer.Width);
    EXPECT_EQ(estimated.CombinedLayer.Height, render.CombinedLayer.Height);
    EXPECT_EQ(estimated.MotionBlurLayer.Width, render.MotionBlurLayer.Width);
    EXPECT_EQ(estimated.MotionBlurLayer.Height, render.MotionBlurLayer.Height);
}

// Makes one test of each row, so a failing configuration does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Configurations, LockStep, testing::ValuesIn(kCases));

// The quarter turn in closed form: the 160 x 120 picture stands 120 x 160, its ringed box
// 122 x 162.
TEST_F(LockStep, QuarterTurnBoxesInClosedForm) {
    // This test has no parameter although it shares the fixture, so it must not call GetParam.
    Turn(p, 90.0f);
    ASSERT_EQ(engine->RenderFrame(frame.data(), 0.5f), S_OK);
    RenderState estimated = InitialRenderState();
    EstimateLayerBuffers(p, p.MotionBlurVector, &estimated);
    const LayerBuffer& rendered = p.MainView.RenderState.FaceLayer;
    // No blur is set, so there is no margin and the stride is the width of the box itself. These
    // plain numbers also check the angle without TurnedBox, which the table rows rely on.
    EXPECT_EQ(rendered.StridePixels(), 120);
    EXPECT_EQ(rendered.Rows(), 160);
    EXPECT_EQ(estimated.FaceLayer.StridePixels(), 122);
    EXPECT_EQ(estimated.FaceLayer.Rows(), 162);
}

}  // namespace
