// The effect-layer builder: which face builder the position type and corners choose, and
// the shadow's source and colours.
#include <gtest/gtest.h>

#include <limits>

#include "render/layers/LayerPresence.h"
#include "tests/render/EffectLayerFixture.h"

namespace {

using EffectLayersTest = EffectLayerTest;

// Checks the choices BuildEffectLayers makes by looking at what a build leaves in the render
// state: the width of ScaledSource tells which face builder ran, Dirty tells whether the build
// completed, and pixels of ShadowLayer show its shape and colour. Position and shadow settings are
// written straight into the engine's picture before each build. The rule for the shadow's source
// is tested apart, on plain records without an engine.
void SetUnitSquare(MetaPosition* p) {
    p->X1 = 0, p->Y1 = 0, p->X2 = 1, p->Y2 = 0, p->X3 = 1, p->Y3 = 1, p->X4 = 0, p->Y4 = 1;
    p->Width = 0.25f;
    p->Height = 0.25f;
}

TEST_F(EffectLayersTest, CornersAtTheUnitSquareTakeTheRectangleBuilder) {
    PaddedPicture src(16, 8);
    src.Fill(0xFF102030u);
    picture().Picture.PosType = 2;
    MetaPosition& position = picture().MainView.Position;
    // Only the rectangle builder fits the picture into ScaledSource: that tells the two apart.
    const auto takesQuad = [&] {
        // Cleared before each build, since the width left by an earlier rectangle build would
        // otherwise be taken for this one's.
        state().ScaledSource.Width = 0;
        EXPECT_EQ(BuildAll(src.buffer(), UprightPlacement(16, 8)), S_OK);
        return state().ScaledSource.Width == 0;
    };
    // The angle must not influence the choice; just the corners count.
    for (float degree : {0.f, 15.f, 90.f, -200.f}) {
        SetUnitSquare(&position);
        position.Degree = degree;
        EXPECT_FALSE(takesQuad()) << degree;
        EXPECT_EQ(state().Dirty, 0);
        float* corners[8] = {&position.X1, &position.Y1, &position.X2, &position.Y2,
                             &position.X3, &position.Y3, &position.X4, &position.Y4};
        for (float* corner : corners) {
            // Puts the previous corner back, so that exactly one coordinate is off. A shift of
            // 1e-6 is still several float steps at 1.0, so even a corner that close to the square
            // must count as moved.
            SetUnitSquare(&position);
            *corner += 1e-6f;
            EXPECT_TRUE(takesQuad()) << degree;
        }
        SetUnitSquare(&position);
        // NaN is unequal to everything, so a comparison for equality sends it to the free-form
        // builder; a test for a difference above some limit would be false and pick the rectangle.
        position.X3 = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(takesQuad());
    }
}

TEST_F(EffectLayersTest, PositionTypesAndArguments) {
    PaddedPicture src(16, 8);
    const SourceRegionState region = WholeRegion(src.buffer());
    const Placement placement = UprightPlacement(16, 8);
    state().Dirty = AllLayerBits;
    EXPECT_EQ(picture().BuildEffectLayers(&state(), src.buffer(), &region, &placement, nullptr),
              E_POINTER);
    picture().Picture.PosType = 1;
    state().ScaledSource.Width = 0;
    EXPECT_EQ(BuildAll(src.buffer(), placement), S_OK);
    EXPECT_EQ(state().ScaledSource.Width, 0);  // the free-form builder's
    // The successful build before this cleared the bits. They are set again to show that a refused
    // position type leaves them, so the layers still count as unbuilt.
    state().Dirty = AllLayerBits;
    picture().Picture.PosType = 3;  // only a direct write can store it
    EXPECT_EQ(BuildAll(src.buffer(), placement), E_FAIL);
    EXPECT_EQ(state().Dirty, AllLayerBits);
}

// The border is the source when the shadow follows it, it is enabled and its size is above 0.
// Otherwise the face is used if EnableShape is set, and without that there is no shadow, as in row
// {1, 0, 1, 0}.
TEST(ShadowSourceTest, TheBorderOnlyWhenThereIsOne) {
    const struct {
        BOOL followBorder, followShape, borderOn;
        int32_t borderSize;
        ShadowSource expected;
    } rows[] = {
        {1, 1, 1, 4, ShadowSource::Border}, {1, 0, 1, 4, ShadowSource::Border},
        {1, 1, 1, 0, ShadowSource::Face},   {1, 1, 0, 4, ShadowSource::Face},
        {1, 0, 1, 0, ShadowSource::None},   {0, 1, 1, 4, ShadowSource::Face},
        {0, 0, 1, 4, ShadowSource::None},
    };
    for (const auto& row : rows) {
        MetaShadow shadow{};
        shadow.EnableBorder = row.followBorder;
        shadow.EnableShape = row.followShape;
        MetaBorder border{};
        border.Enable = row.borderOn;
        border.Size = row.borderSize;
        EXPECT_EQ(ShadowSourceOf(shadow, border), row.expected)
            << row.followBorder << row.followShape << row.borderOn << row.borderSize;
    }
}

TEST_F(EffectLayersTest, TheShadowTakesTheFaceShapeInItsColour) {
    PaddedPicture src(6, 4);
    src.Fill(0xFF808080u);
    src.SetPixel(2, 1, 0x40808080u);
    src.SetPixel(3, 1, 0x00808080u);
    picture().Shadow.EnableShape = 1;
    picture().Shadow.Color1 = picture().Shadow.Color2 = 0x00332211;  // R 0x11, G 0x22, B 0x33
    ASSERT_EQ(BuildAll(src.buffer(), UprightPlacement(6, 4)), S_OK);
    const LayerBuffer& shadow = state().ShadowLayer;
    ASSERT_EQ(shadow.Width, 6);
    ASSERT_EQ(shadow.Height, 4);
    // The alpha comes from the face and the colour from the shadow record: 0x40808080 turns into
    // 0x40112233. Where the face's alpha is 0 the whole pixel is 0, with no colour left in it.
    EXPECT_EQ(LayerPixel(shadow, 0, 0, 0), 0xFF112233u);
    EXPECT_EQ(LayerPixel(shadow, 0, 2, 1), 0x40112233u);
    EXPECT_EQ(LayerPixel(shadow, 0, 3, 1), 0u);

    picture().Shadow.EnableShape = 0;
    ASSERT_EQ(BuildAll(src.buffer(), UprightPlacement(6, 4)), S_OK);
    // The first build left a 6 x 4 shadow in the same state, so the second has to empty its
    // rectangle for the layer to count as absent.
    EXPECT_EQ(state().ShadowLayer.Rect.right, 0) << "no shadow";
}

TEST_F(EffectLayersTest, ColoursEqualAfterTheYuvConversionGiveASolidShadow) {
    // Two colours one step apart in red that convert to the same Y, U, V.
    COLORREF first = 0, second = 0;
    // A zero in second means not found yet, which works because a found colour has non-zero green
    // and blue. Stopping at 254 keeps r + 1 within the red byte, so adding 1 to the COLORREF
    // changes red alone.
    for (uint32_t r = 0; r < 255 && second == 0; ++r) {
        int32_t a[3], b[3];
        ASSERT_EQ(real_->RgbToYuv(uint8_t(r), 100, 50, &a[0], &a[1], &a[2]), S_OK);
        ASSERT_EQ(real_->RgbToYuv(uint8_t(r + 1), 100, 50, &b[0], &b[1], &b[2]), S_OK);
        if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
            first = r | 100 << 8 | 50 << 16, second = first + 1;
    }
    ASSERT_NE(second, 0u) << "no such pair";
    PaddedPicture src(5, 3);
    src.Fill(0xFF808080u);
    picture().Output.YUVFormat = 1;
    picture().Shadow.EnableShape = 1;
    picture().Shadow.Color1 = first;
    picture().Shadow.Color2 = second;
    // A gradient type is set and the RGB colours differ, so comparing them before the conversion
    // would take the gradient path instead of the solid one.
    picture().Shadow.GradType = 4;
    ASSERT_EQ(BuildAll(src.buffer(), UprightPlacement(5, 3)), S_OK);
    int32_t y, u, v;
    real_->RgbToYuv(uint8_t(first), 100, 50, &y, &u, &v);
    // Alpha, Y, U and V from the highest byte down, the AYUV order.
    const uint32_t expected = 0xFF000000u | uint32_t(y) << 16 | uint32_t(u) << 8 | uint32_t(v);
    for (int32_t py = 0; py < 3; ++py)
        for (int32_t px = 0; px < 5; ++px)
            EXPECT_EQ(LayerPixel(state().ShadowLayer, 0, px, py), expected) << px << "," << py;
}

}  // namespace
