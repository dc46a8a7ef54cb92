// The reflection over explicit inputs: a 200 x 100 combined layer at (-10, -10) from a
// 180 x 80 face buffer centred on (320, 200) has its face buffer at (230, 160), so its
// reflection covers (220, 250, 420, 350), frame row 250 + i showing layer row 99 - i at
// the factor start + (end - start) x i / 100 of its alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "render/compose/BlendVariant.h"
#include "render/compose/Reflection.h"
#include "siblings/velmora/LoadedVelmora.h"
#include "tests/render/BlendCountingVelmora.h"
#include "tests/render/LayerFixtures.h"

namespace {

// Each drawing test hands DrawReflection a layer whose pixels name their own row and column, then
// reads the frame back to see which layer pixel landed where and at what alpha. Draw builds the
// picture, origin and look from the fixture's layer and scratch buffer and returns frame,
// rectangle and result together. The whole-pixel and the fractional path run through the same
// checks, chosen by one flag. The last test draws nothing: it asks ReflectionPlanOf whether a
// reflection is shown at all and how large its gap is.
constexpr int32_t kW = 640, kH = 400, kPitch = kW * 4;
constexpr int32_t kLayerW = 200, kLayerH = 100;
// The face buffer's corner plus the layer's offsets: left 230 - 10 = 220, top 160 + 90 = 250 (the
// layer's bottom edge), and 200 x 100 pixels from there.
constexpr RECT kArea{220, 250, 420, 350};
constexpr RECT kWholeFrame{0, 0, kW, kH};

// Layer pixel (x, y): byte 0 its row, byte 1 its column, opaque.
std::vector<BYTE> RowColumnLayer() {
    std::vector<BYTE> layer(size_t(kLayerW) * kLayerH * 4);
    for (int32_t y = 0; y < kLayerH; ++y)
        for (int32_t x = 0; x < kLayerW; ++x) {
            BYTE* p = &layer[(size_t(y) * kLayerW + x) * 4];
            // Rows stay below 100 and columns below 200, so neither wraps in a byte and each pixel
            // identifies its own place in the layer.
            p[0] = BYTE(y);
            p[1] = BYTE(x);
            p[2] = 0x40;
            p[3] = 255;
        }
    return layer;
}

// Starts with values a successful draw has to replace: a failed result and a rectangle of -1. The
// frame starts at zero, so a pixel nobody wrote reads 0, alpha included.
struct Drawing {
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH, 0);
    RECT drawn{-1, -1, -1, -1};
    HRESULT hr = E_FAIL;
};

class ReflectionTest : public VelmoraTest {
protected:
    // Draws into a new frame on every call, so two drawings of one test can be compared byte by
    // byte. The default originX lies on a whole pixel.
    Drawing Draw(bool subPixel, const RECT& clip, float start, float end,
                 uint32_t variant = kBlendSource, float originX = 230.0f) {
        Drawing d;
        const ReflectedPicture picture{layer_.data(), kLayerW, kLayerH, RECT{-10, -10, 190, 90},
                                       kLayerH};
        // The origin carries the exact corner and its whole-pixel form side by side: 230.5 goes in
        // with 230. The vertical position is whole in both.
        const FaceOrigin origin{subPixel, originX, 160.0f, int64_t(std::floor(originX)), 160};
        const ReflectionLook look{variant, 255, 0, kVelmoraBgra, 0, start, end};
        d.hr = DrawReflection(velmora(), {d.frame.data(), kW, kH, kPitch, clip}, picture, origin,
                              look, &scratch_, &d.drawn);
        return d;
    }

    std::vector<BYTE> layer_ = RowColumnLayer();
    // Shared by the draws of one test; gtest builds a new fixture, and so a new scratch buffer,
    // for the next test.
    CompositeBuffer scratch_{};
};

uint32_t Alpha(const Drawing& d, int32_t x, int32_t y) {
    return PixelAt(d.frame.data(), kPitch, x, y) >> 24;
}

struct MirrorCase {
    const char* name;
    bool subPixel;
    int32_t clipBottom;
    float start, end;
};

// Checks every pixel of the frame, so a row or column drawn outside the clip is caught as surely
// as a wrong one inside it.
TEST_F(ReflectionTest, RowsAreMirroredAtTheirFactorsInsideTheClip) {
    const MirrorCase cases[] = {
        {"whole pixels", false, kH, 1.0f, 0.0f},
        {"whole pixels at 0.7", false, kH, 0.7f, 0.0f},
        {"whole pixels cut at 300", false, 300, 0.7f, 0.0f},
        {"fractions", true, kH, 1.0f, 0.0f},
        {"fractions cut at 300", true, 300, 0.7f, 0.0f},
        {"rising factor", false, kH, 0.2f, 0.9f},
    };
    for (const MirrorCase& c : cases) {
        const Drawing d = Draw(c.subPixel, {0, 0, kW, c.clipBottom}, c.start, c.end);
        ASSERT_EQ(d.hr, S_OK) << c.name;
        // The clip shortens the reflection from below: with a clip bottom of 300, rows 250 to 299
        // remain, which is i = 0 to 49.
        const RECT expected{kArea.left, kArea.top, kArea.right,
                            std::min<int32_t>(kArea.bottom, c.clipBottom)};
        EXPECT_TRUE(SameRect(d.drawn, expected)) << c.name;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const uint32_t v = PixelAt(d.frame.data(), kPitch, x, y);
                const bool inside = x >= expected.left && x < expected.right && y >= expected.top &&
                                    y < expected.bottom;
                if (!inside) {
                    ASSERT_EQ(v, 0u) << c.name << " at " << x << "," << y;
                    continue;
                }
                const int32_t i = y - kArea.top;
                // The divisor is the layer's full height even when the clip cuts the reflection,
                // so cutting must not make the fade steeper. From 0.7 to 0, row i = 40 has the
                // factor 0.42 and an alpha of about 107 in both cases.
                const double f = c.start + (c.end - c.start) * i / 100.0;
                ASSERT_NEAR(double(v >> 24), 255.0 * f, 2.0) << c.name << " row " << i;
                // At the faint end the alpha may round to 0, and the colour of such a pixel is not
                // checked. From 0.7 to 0, row 99 expects 255 x 0.007, about 1.8, and 0 is within
                // the tolerance.
                if ((v >> 24) == 0) continue;
                // The colour bytes must arrive unscaled: under kBlendSource the factor shows in
                // the alpha alone. Frame row 250 holds layer row 99, row 349 holds layer row 0.
                ASSERT_EQ(v & 0xFF, uint32_t(99 - i)) << c.name << " at " << x << "," << y;
                ASSERT_EQ((v >> 8) & 0xFF, uint32_t(x - kArea.left)) << c.name;
            }
    }
}

// With the corner at exactly 230 the fractional path has nothing to mix, so it must give the
// whole-pixel result up to rounding. The clip at 320 keeps 70 of the 100 rows, so the cut is
// compared too.
TEST_F(ReflectionTest, BothPathsAgreeAtAWholePixelPosition) {
    const RECT clip{0, 0, kW, 320};
    const Drawing whole = Draw(false, clip, 0.8f, 0.1f);
    const Drawing fractions = Draw(true, clip, 0.8f, 0.1f);
    ASSERT_EQ(whole.hr, S_OK);
    ASSERT_EQ(fractions.hr, S_OK);
    EXPECT_TRUE(SameRect(whole.drawn, fractions.drawn));
    for (size_t i = 0; i < whole.frame.size(); ++i)
        ASSERT_NEAR(int(whole.frame[i]), int(fractions.frame[i]), 2) << "byte " << i;
}

// At half a pixel to the right every pixel mixes two columns, and the drawn rectangle takes
// in the column the picture reaches into.
TEST_F(ReflectionTest, AFractionalPositionMixesNeighbouringColumns) {
    // Both factors are 1, so no fade disturbs the bytes and the half-pixel shift is all that
    // changes them.
    const Drawing d = Draw(true, kWholeFrame, 1.0f, 1.0f, kBlendSource, 230.5f);
    ASSERT_EQ(d.hr, S_OK);
    // The picture spans 220.5 to 420.5; the left edge goes down to 220 and the right edge up to
    // 421.
    EXPECT_TRUE(SameRect(d.drawn, {220, 250, 421, 350}));
    // Frame pixel 221 covers columns 0.5 .. 1.5: half of column 0 and half of column 1.
    const uint32_t v = PixelAt(d.frame.data(), kPitch, 221, 300);
    // The mean of columns 0 and 1 is 0.5, which a byte cannot hold; the tolerance accepts either 0
    // or 1 and refuses 2.
    EXPECT_NEAR(double((v >> 8) & 0xFF), 0.5, 1.0);
    EXPECT_EQ(v >> 24, 255u);
}

// A factor of 1.5 asks for an alpha of about 382, which cut to a byte would be 126. The factor
// stays above 1 up to i = 33, so those rows test the limit and the later ones the normal fade.
TEST_F(ReflectionTest, AStartFactorAboveOneNeverWraps) {
    for (bool subPixel : {false, true}) {
        const Drawing d = Draw(subPixel, kWholeFrame, 1.5f, 0.0f);
        ASSERT_EQ(d.hr, S_OK);
        EXPECT_EQ(Alpha(d, 300, kArea.top), 255u) << subPixel;
        // Starts at the second row because each row is compared with the one above it; a wrapped
        // alpha would show up as a rise.
        for (int32_t y = kArea.top + 1; y < kArea.bottom; ++y)
            ASSERT_LE(Alpha(d, 300, y), Alpha(d, 300, y - 1)) << subPixel << " row " << y;
    }
}

struct NothingCase {
    const char* name;
    bool subPixel;
    uint32_t variant;
    RECT clip;
};

TEST_F(ReflectionTest, NothingToDrawMakesNoBlendAndSucceeds) {
    // Variant 3 draws nothing on either path. The other cases leave no overlap: a clip from x 500
    // lies right of the reflection's end at 420, and a clip from y 350 touches its exclusive
    // bottom edge without sharing a row.
    const NothingCase cases[] = {
        {"variant 3, whole pixels", false, 3, kWholeFrame},
        {"variant 3, fractions", true, 3, kWholeFrame},
        {"left of the clip, whole pixels", false, kBlendSource, {500, 0, kW, kH}},
        {"left of the clip, fractions", true, kBlendSource, {500, 0, kW, kH}},
        {"above the clip, whole pixels", false, kBlendMix, {0, 350, kW, kH}},
        {"empty clip, fractions", true, kBlendUseSourceAlpha, {10, 10, 10, 10}},
    };
    for (const NothingCase& c : cases) {
        // Wraps the loaded library and is made anew for each case, so the counts start over.
        BlendCountingVelmora counting(&velmora());
        Drawing d;
        const ReflectedPicture picture{layer_.data(), kLayerW, kLayerH, RECT{-10, -10, 190, 90},
                                       kLayerH};
        const FaceOrigin origin{c.subPixel, 230.0f, 160.0f, 230, 160};
        const ReflectionLook look{c.variant, 255, 0, kVelmoraBgra, 0, 1.0f, 0.0f};
        EXPECT_EQ(DrawReflection(counting, {d.frame.data(), kW, kH, kPitch, c.clip}, picture,
                                 origin, look, &scratch_, &d.drawn),
                  S_OK)
            << c.name;
        // The two counters belong to the two paths; their sum covers whichever one the case takes.
        EXPECT_EQ(counting.blends + counting.subpixelBlends, 0) << c.name;
        EXPECT_TRUE(platform::IsRectEmpty(&d.drawn)) << c.name;
        EXPECT_TRUE(std::all_of(d.frame.begin(), d.frame.end(), [](BYTE b) { return b == 0; }))
            << c.name;
    }
}

// One case each for null pixels, a zero width and an empty rectangle. Unlike an empty overlap,
// which succeeds, these are errors, and the caller's rectangle must keep its -1 values.
TEST_F(ReflectionTest, APictureWithoutPixelsOrAreaIsRefusedAndDrawnLeftAlone) {
    const ReflectedPicture bad[] = {
        {nullptr, kLayerW, kLayerH, RECT{-10, -10, 190, 90}, kLayerH},
        {layer_.data(), 0, kLayerH, RECT{-10, -10, 190, 90}, kLayerH},
        {layer_.data(), kLayerW, kLayerH, RECT{}, kLayerH},
    };
    for (const ReflectedPicture& picture : bad) {
        Drawing d;
        const ReflectionLook look{kBlendSource, 255, 0, kVelmoraBgra, 0, 1.0f, 0.0f};
        EXPECT_EQ(DrawReflection(velmora(), {d.frame.data(), kW, kH, kPitch, kWholeFrame}, picture,
                                 {false, 230.0f, 160.0f, 230, 160}, look, &scratch_, &d.drawn),
                  E_INVALIDARG);
        EXPECT_TRUE(SameRect(d.drawn, {-1, -1, -1, -1}));
    }
}

// The example's face buffer is 180 x 80 around a centre at y 200: the face buffer ends at
// 240, the placement's picture at 230.
struct PlanCase {
    const char* name;
    float offsetFactor;
    int32_t clipBottom;
    bool shadow;
    float shadowOffsetY;
    ReflectionPlan expected;
};

// The face buffer's end, 200 + 80 / 2 = 240, plus the gap has to lie above the clip bottom; equal
// is already too far. The gap is 0.25 x 60 = 15, taken from the placement's height and not from
// the face buffer's 80. It is reported even when it pushes the reflection out: 240 + 15 is past
// 250.
TEST(ReflectionPlan, ShownOnlyWhenThePictureEndsAboveTheClipBottom) {
    const PlanCase cases[] = {
        {"room below", 0.0f, 400, false, 0.0f, {true, 0}},
        {"the gap is the picture height times the offset", 0.25f, 400, false, 0.0f, {true, 15}},
        {"face buffer reaching the bottom", 0.0f, 240, false, 0.0f, {false, 0}},
        {"the gap pushes it out", 0.25f, 250, false, 0.0f, {false, 15}},
        {"a shadow reaching the bottom", 0.0f, 300, true, 70.0f, {false, 0}},
        {"a shadow above it", 0.0f, 300, true, 10.0f, {true, 0}},
    };
    for (const PlanCase& c : cases) {
        RenderState state{};
        state.FaceLayer.Width = 180;
        state.FaceLayer.Height = 80;
        // The shadow is as tall as the face buffer, so moved down by 70 it ends at 310, past the
        // clip bottom of 300, and moved by 10 it ends at 250.
        state.ShadowLayer.Width = 180;
        state.ShadowLayer.Height = 80;
        Placement placement{};
        placement.CenterY = 200.0f;
        placement.Height = 60.0f;
        placement.Top = 170;
        placement.Bottom = 230;
        MetaReflection reflection{1, c.offsetFactor, 0.5f};
        MetaBorder border{};
        MetaShadow shadow{};
        shadow.EnableShape = c.shadow;
        shadow.OffsetY = c.shadowOffsetY;
        const ReflectionPlan plan = ReflectionPlanOf(reflection, border, shadow, 1.0f, state,
                                                     placement, {0, 0, 640, c.clipBottom});
        EXPECT_EQ(plan.shown, c.expected.shown) << c.name;
        EXPECT_EQ(plan.offset, c.expected.offset) << c.name;
    }
    // A first field of 0 turns the reflection off, and the plan then stays empty in spite of the
    // offset factor 0.5.
    const ReflectionPlan off = ReflectionPlanOf({0, 0.5f, 1.0f}, {}, {}, 1.0f, {}, {}, {});
    EXPECT_FALSE(off.shown);
    EXPECT_EQ(off.offset, 0);
}

}  // namespace
