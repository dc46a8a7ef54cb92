// The pixel placement of an evaluated position: the rounded rectangle of an upright
// picture with its angle, the truncated bounding box of a free quad, and defined results
// for positions and outputs that cannot be placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "motion/KeySetup.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

// Turns evaluated positions into pixel placements with UpdatePlacementFromMotion and checks edges,
// centre, size, angle and corners. An upright picture takes the rectangle form, which rounds its
// edges; a corner offset selects the quad form, which truncates the corners and boxes them. The
// fixture gives each test a fresh engine whose picture holds the output size and aspect that the
// placement reads, so a test changes that output before it calls Place. The last tests feed NaN,
// huge centres and degenerate frames, where edges must saturate or become zero.
constexpr int32_t kMaxEdge = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinEdge = std::numeric_limits<int32_t>::min();

MetaPosition Upright(float cx, float cy, float w, float h) {
    MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
    v.CenterX = cx;
    v.CenterY = cy;
    v.Width = w;
    v.Height = h;
    return v;
}

// The 0.8 x 0.8 picture with its bottom-left corner moved right by 0.0001.
MetaPosition Quad() {
    // One nonzero corner offset is enough to leave the rectangle form. On a 320-pixel row 0.0001
    // is 0.032 pixel, which lifts 31.999998 to about 32.03; the fourth corner therefore truncates
    // to 32 while the first gives 31, and its expected offset from the box is 1.
    MetaPosition v = Upright(0.5f, 0.5f, 0.8f, 0.8f);
    v.X4 = 0.0001f;
    return v;
}

// The engine's default output is 320 x 240 with aspect 4:3: square pixels.
class PlacementTest : public testing::Test {
protected:
    EngineHandle engine;
    // Members are initialised in declaration order, so engine must stay above this reference.
    CPicture& p = *engine.picture();

    Placement Place(const MetaPosition& v) {
        Placement out{};
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // Placement, hence EXPECT.
        EXPECT_EQ(p.UpdatePlacementFromMotion(&out, &v), S_OK);
        return out;
    }
    void UseOutput(int32_t width, int32_t height) {
        MetaOutput out{};
        p.GetOutput(&out);
        out.Width = width;
        out.Height = height;
        // Stride is in bytes at four per pixel: 320 pixels give 1280. It has to change together
        // with the width.
        out.Stride = width * 4;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(p.SetOutput(&out), S_OK);
    }
};

void ExpectRect(const Placement& out, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(out.Left, left);
    EXPECT_EQ(out.Top, top);
    EXPECT_EQ(out.Right, right);
    EXPECT_EQ(out.Bottom, bottom);
}

// The edges are whole pixels and the centre is a float, because the two can disagree: with a key
// present the centre keeps its fraction. The keyframed flag tells the test whether to store a key
// first.
struct RectCase {
    const char* name;
    MetaPosition value;
    bool keyframed;
    int32_t left, top, right, bottom;
    float centerX, centerY;
};

class RectForm : public PlacementTest, public testing::WithParamInterface<RectCase> {};

TEST_P(RectForm, RoundsEachEdgeToTheNearestPixel) {
    const RectCase& c = GetParam();
    // Place receives the same value either way; the presence of a key in MotionKeys is what
    // changes the centre. For 0.301 x 320 it is 96.32 with a key and (56 + 136) / 2 = 96 without.
    if (c.keyframed) PutKey(p.MotionKeys, 0.0f, c.value);
    const Placement out = Place(c.value);
    ExpectRect(out, c.left, c.top, c.right, c.bottom);
    // The size is taken from the rounded edges, so it stays negative when they are swapped: a
    // width of -0.2 gives 128 - 192 = -64.
    EXPECT_EQ(out.Width, static_cast<float>(c.right - c.left));
    EXPECT_EQ(out.Height, static_cast<float>(c.bottom - c.top));
    EXPECT_FLOAT_EQ(out.CenterX, c.centerX);
    EXPECT_FLOAT_EQ(out.CenterY, c.centerY);
    EXPECT_EQ(out.Degree, 0.0f);
    EXPECT_EQ(out.Cos, 1.0f);
    EXPECT_EQ(out.Sin, 0.0f);
}

// The two offsets of 0.25 add up to a centre of 0.5, so the edges must equal those of the centred
// picture: 0.1 x 320 = 32 and 0.9 x 320 = 288.
MetaPosition WithCentreOffset() {
    MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
    v.Width = v.Height = 0.8f;
    v.CenterX = 0.25f;
    v.RectCenterX = 0.25f;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectForm,
    testing::Values(
        RectCase{"Centred", Upright(0.5f, 0.5f, 0.8f, 0.8f), false, 32, 24, 288, 216, 160, 120},
        // 56.32 and 136.32 round down; the centre of the rounded edges is 96.
        RectCase{"StillOffCentre", Upright(0.301f, 0.5f, 0.25f, 0.8f), false, 56, 24, 136, 216, 96,
                 120},
        // Animated, the centre is exact: 320 x 0.301.
        RectCase{"KeyedOffCentre", Upright(0.301f, 0.5f, 0.25f, 0.8f), true, 56, 24, 136, 216,
                 96.32f, 120},
        RectCase{"AtTheOrigin", Upright(0, 0, 0.25f, 0.25f), false, -40, -30, 40, 30, 0, 0},
        RectCase{"NegativeWidth", Upright(0.5f, 0.5f, -0.2f, 0.8f), false, 192, 24, 128, 216, 160,
                 120},
        RectCase{"CentreOffsetMovesIt", WithCentreOffset(), false, 32, 24, 288, 216, 160, 120}),
    [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST_F(PlacementTest, QuarterTurnsAreExact) {
    struct Case {
        float degree;
        float cos, sin;
    };
    // The 30 degree case goes through the general angle path, so the table does not consist of
    // special angles alone.
    const Case cases[] = {
        {0, 1, 0},     {-90, 0, -1},          {90, 0, 1}, {270, 0, -1}, {180, -1, 0},
        {-180, -1, 0}, {30, 0.8660254f, 0.5f}};
    for (const Case& c : cases) {
        MetaPosition v = Upright(0.5f, 0.5f, 0.8f, 0.8f);
        v.Degree = c.degree;
        const Placement out = Place(v);
        EXPECT_EQ(out.Degree, c.degree);
        // Near zero a float comparison within four units of the last place is exact.
        EXPECT_FLOAT_EQ(out.Cos, c.cos) << c.degree;
        EXPECT_FLOAT_EQ(out.Sin, c.sin) << c.degree;
    }
    // A whole turn is computed like any angle: its sine is the rounding of 2 pi.
    MetaPosition v = Upright(0.5f, 0.5f, 0.8f, 0.8f);
    v.Degree = 360;
    const Placement out = Place(v);
    EXPECT_EQ(out.Cos, 1.0f);
    EXPECT_NE(out.Sin, 0.0f);
    EXPECT_NEAR(out.Sin, 1.8544e-7, 1e-10);
}

TEST_F(PlacementTest, RectFormCopiesTheRestAndLeavesCornersAndShadowDepth) {
    MetaPosition v = Upright(0.5f, 0.5f, 0.8f, 0.8f);
    v.Alpha = 77;
    v.EnableS3Ddepth = 1;
    v.S3Ddepth = 2.5f;
    Placement out{};
    // The 7s and the 3 below are markers for fields the rectangle form must leave to the caller.
    // SubPixelDrawn starts at 1 because a successful placement has to reset it.
    out.X1 = out.Y4 = 7.0f;
    out.ShadowS3Ddepth = 3.0f;
    out.SubPixelDrawn = 1;
    ASSERT_EQ(p.UpdatePlacementFromMotion(&out, &v), S_OK);
    EXPECT_EQ(out.Alpha, 77);
    EXPECT_EQ(out.EnableS3Ddepth, 1);
    EXPECT_EQ(out.S3Ddepth, 2.5f);
    EXPECT_EQ(out.X1, 7.0f);
    EXPECT_EQ(out.Y4, 7.0f);
    EXPECT_EQ(out.ShadowS3Ddepth, 3.0f);
    EXPECT_EQ(out.SubPixelDrawn, 0);
}

TEST_F(PlacementTest, ANullValueChangesNothing) {
    Placement out{};
    out.SubPixelDrawn = 1;
    out.Left = 5;
    // The snapshot includes SubPixelDrawn = 1, so the null check has to come before the reset of
    // that flag that a successful call makes.
    const Placement before = out;
    EXPECT_EQ(p.UpdatePlacementFromMotion(&out, nullptr), E_POINTER);
    EXPECT_TRUE(EqualBytes(out, before));
    const MetaPosition v = Upright(0.5f, 0.5f, 0.8f, 0.8f);
    EXPECT_EQ(p.UpdatePlacementFromMotion(nullptr, &v), E_POINTER);
}

// The corners are x, y pairs relative to the left and top of the bounding box, not to the frame.
// In the first case the second corner's x is 288 - 31 = 257.
struct QuadCase {
    const char* name;
    int32_t outputWidth, outputHeight;
    int32_t left, top, right, bottom;
    float corners[8];
};

class QuadForm : public PlacementTest, public testing::WithParamInterface<QuadCase> {};

TEST_P(QuadForm, TruncatesTheCornersAndBoxesThem) {
    const QuadCase& c = GetParam();
    // The output has to be set before Place, which scales the normalised position by it.
    UseOutput(c.outputWidth, c.outputHeight);
    MetaPosition v = Quad();
    v.Alpha = 9;
    const Placement out = Place(v);
    ExpectRect(out, c.left, c.top, c.right, c.bottom);
    // The centre is the middle of the truncated box: (31 + 288) / 2 = 159.5, where the rectangle
    // form of the same picture gives 160.
    EXPECT_EQ(out.CenterX, (c.left + c.right) * 0.5f);
    EXPECT_EQ(out.CenterY, (c.top + c.bottom) * 0.5f);
    EXPECT_EQ(out.Width, static_cast<float>(c.right - c.left));
    EXPECT_EQ(out.Height, static_cast<float>(c.bottom - c.top));
    const float corners[8] = {out.X1, out.Y1, out.X2, out.Y2, out.X3, out.Y3, out.X4, out.Y4};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(corners[i], c.corners[i]) << i;
    EXPECT_EQ(out.Degree, 0.0f);
    EXPECT_EQ(out.Cos, 1.0f);
    EXPECT_EQ(out.Sin, 0.0f);
    EXPECT_EQ(out.Alpha, 9);
}

// On the 720 x 576 output the left edge is just under 72 and truncates to 71, the top 57.6 to 57
// and the bottom 518.4 to 518, so the box is 461 high.
INSTANTIATE_TEST_SUITE_P(
    Outputs, QuadForm,
    testing::Values(
        // 0.099999994 x 320 = 31.999998 truncates to 31 where rounding gave 32.
        QuadCase{"Square320x240", 320, 240, 31, 23, 288, 216, {0, 0, 257, 0, 257, 193, 1, 193}},
        // Pixel aspect 0.9375: the turn is measured in displayed units.
        QuadCase{"Pal720x576", 720, 576, 71, 57, 648, 518, {0, 0, 577, 0, 577, 461, 1, 461}}),
    [](const testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

// The search for the smallest x starts at 99999 and the one for the largest at -9999. Corners near
// 320000 never lower the first, and corners near -320000 never raise the second, so the starting
// value itself comes out.
TEST_F(PlacementTest, TheBoundingBoxStartsAtItsLimits) {
    MetaPosition far = Quad();
    far.CenterX = 1000.0f;  // every corner beyond x = 99999
    EXPECT_EQ(Place(far).Left, 99999);
    far.CenterX = -1000.0f;  // every corner left of -9999
    EXPECT_EQ(Place(far).Right, -9999);
}

// Positions and outputs that cannot be placed give defined results, and no conversion
// or sum overflows on the way.
TEST_F(PlacementTest, NaNWidthPlacesNoColumns) {
    MetaPosition v = Upright(0.5f, 0.5f, NAN, 0.8f);
    Placement out = Place(v);
    // The NaN spoils the horizontal edges alone; the vertical ones still follow from the height of
    // 0.8.
    ExpectRect(out, 0, 24, 0, 216);
    EXPECT_EQ(out.Width, 0.0f);
    v.X4 = 0.0001f;
    out = Place(v);
    EXPECT_EQ(out.Left, 0);
    EXPECT_EQ(out.Right, 0);
}

TEST_F(PlacementTest, FarCentresSaturate) {
    // 1e30 x 320 is far outside int32_t. Both edges saturate at the same maximum, so the width is
    // 0.
    Placement out = Place(Upright(1e30f, 0.5f, 0.8f, 0.8f));
    EXPECT_EQ(out.Left, kMaxEdge);
    EXPECT_EQ(out.Right, kMaxEdge);
    EXPECT_EQ(out.Width, 0.0f);
    // A float cannot hold 2147483647; the nearest value is 2147483648.
    EXPECT_EQ(out.CenterX, 2147483648.0f);

    MetaPosition quad = Quad();
    quad.CenterX = 1e30f;
    out = Place(quad);
    // Left keeps the starting limit of the search, since no corner is smaller, while right takes
    // the saturated corner. The box is therefore wide although both sides of the quad lie at the
    // same far place.
    EXPECT_EQ(out.Left, 99999);
    EXPECT_EQ(out.Right, kMaxEdge);
    EXPECT_EQ(out.Width, static_cast<float>(int64_t{kMaxEdge} - 99999));
    quad.CenterX = -1e30f;
    out = Place(quad);
    EXPECT_EQ(out.Left, kMinEdge);
    EXPECT_EQ(out.Right, -9999);
    EXPECT_EQ(out.Width, static_cast<float>(-9999 - int64_t{kMinEdge}));
}

TEST_F(PlacementTest, AQuadOnAFrameWithoutAspectIsPlacedNowhere) {
    // The aspect is written straight into the picture's stored output and not through SetOutput,
    // so the placement meets the zero itself.
    p.Output.OutputAspectRatioX = 0;
    Placement out{};
    out.X1 = out.Y2 = 5.0f;
    const MetaPosition quad = Quad();
    ASSERT_EQ(p.UpdatePlacementFromMotion(&out, &quad), S_OK);
    ExpectRect(out, 0, 0, 0, 0);
    EXPECT_EQ(out.Width, 0.0f);
    EXPECT_EQ(out.Height, 0.0f);
    EXPECT_EQ(out.CenterX, 0.0f);
    EXPECT_EQ(out.CenterY, 0.0f);
    // Here the quad form overwrites the corners with zero; the rectangle form would have left the
    // 5s in place.
    EXPECT_EQ(out.X1, 0.0f);
    EXPECT_EQ(out.Y2, 0.0f);
    EXPECT_EQ(out.Cos, 1.0f);
}

TEST_F(PlacementTest, AZeroSizedFrameGivesAnEmptyRectangle) {
    p.Output.Width = 0;
    ExpectRect(Place(Quad()), 0, 0, 0, 0);
    // The rectangle form treats the axes separately: zero width collapses the columns, while the
    // rows stay at 24 and 216. The quad above loses both axes.
    ExpectRect(Place(Upright(0.5f, 0.5f, 0.8f, 0.8f)), 0, 24, 0, 216);
}

}  // namespace
