// What every view is drawn with from the shared settings: the clip from the output's
// visible rectangle, the blend, and which layers are switched on.
#include <gtest/gtest.h>

#include "engine/RecordDefaults.h"
#include "render/compose/BlendVariant.h"
#include "render/compose/PictureEffects.h"
#include "tests/render/LayerFixtures.h"

namespace {

// Feeds settings records straight to PictureEffectsOf and checks the clip, blend variant and layer
// switches it returns, with no engine or frame involved. Each case starts from fresh default
// records and changes only the fields under test, so the other expectations rest on those
// defaults, including the 320 x 240 frame size.
struct ClipCase {
    // Left, top, width and height as fractions of the frame, not two corners: {0.125, 0.25, 0.25,
    // 0.5} starts at 40, 60 and is 80 x 120 pixels, so it ends at 120, 180.
    float visible[4];
    RECT expected;
};

TEST(PictureEffects, ClipIsTheVisibleRectangleInsideTheFrame) {
    // A 320 x 240 frame: fractions become whole pixels truncated toward zero.
    const ClipCase cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, 320, 240}},
        {{0.5f, 0.0f, 0.5f, 1.0f}, {160, 0, 320, 240}},
        {{0.125f, 0.25f, 0.25f, 0.5f}, {40, 60, 120, 180}},
        {{-0.5f, -0.5f, 2.0f, 2.0f}, {0, 0, 320, 240}},
        {{0.75f, 0.75f, 0.5f, 0.5f}, {240, 180, 320, 240}},
    };
    for (const ClipCase& c : cases) {
        MetaOutput output = DefaultOutput();
        for (int i = 0; i < 4; ++i) output.VisibleRect[i] = c.visible[i];
        const PictureEffects e =
            PictureEffectsOf(DefaultFace(), DefaultBorder(), DefaultShadow(), output);
        // Edges past the frame are cut to it: 0.75 + 0.5 of 320 would end at 400 and becomes 320.
        EXPECT_TRUE(SameRect(e.Clip, c.expected)) << c.visible[0] << ", " << c.visible[1];
    }
}

TEST(PictureEffects, VariantIsTheOutputsBlend) {
    MetaOutput output = DefaultOutput();
    output.Source = 1;
    EXPECT_EQ(PictureEffectsOf(DefaultFace(), DefaultBorder(), DefaultShadow(), output).Variant,
              kBlendSource);
    // Source is cleared first so that UseSourceAlpha alone decides the second variant.
    output.Source = 0;
    output.UseSourceAlpha = 1;
    EXPECT_EQ(PictureEffectsOf(DefaultFace(), DefaultBorder(), DefaultShadow(), output).Variant,
              kBlendUseSourceAlpha);
}

struct LayerCase {
    // The shadow has two switches: shadowShape gives one to a face without a border, while
    // shadowBorder counts only when a border is drawn.
    int32_t faceEnable, borderEnable, borderSize, shadowShape, shadowBorder;
    bool face, border, shadow;
};

TEST(PictureEffects, LayersSwitchedOn) {
    // A border needs a size; a shadow follows the face, or the border when there is one.
    const LayerCase cases[] = {
        {1, 0, 0, 0, 0, true, false, false}, {0, 0, 0, 0, 0, false, false, false},
        {1, 1, 5, 0, 0, true, true, false},  {1, 1, 0, 0, 0, true, false, false},
        {1, 0, 0, 1, 0, true, false, true},  {1, 0, 0, 0, 1, true, false, false},
        {1, 1, 5, 0, 1, true, true, true},
    };
    for (const LayerCase& c : cases) {
        MetaFace face = DefaultFace();
        MetaBorder border = DefaultBorder();
        MetaShadow shadow = DefaultShadow();
        face.Enable = c.faceEnable;
        border.Enable = c.borderEnable;
        border.Size = c.borderSize;
        shadow.EnableShape = c.shadowShape;
        shadow.EnableBorder = c.shadowBorder;
        const PictureEffects e = PictureEffectsOf(face, border, shadow, DefaultOutput());
        // Runs the five inputs together to identify a failing row, so the last one prints as
        // 11501.
        const auto row = [&] {
            return testing::Message() << c.faceEnable << c.borderEnable << c.borderSize
                                      << c.shadowShape << c.shadowBorder;
        };
        EXPECT_EQ(e.Face, c.face) << row();
        EXPECT_EQ(e.Border, c.border) << row();
        EXPECT_EQ(e.Shadow, c.shadow) << row();
    }
}

}  // namespace
