// The working position record expressed in the two older position types.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/EngineHandle.h"

namespace {

// Converts the working position to the centre-size form and to the four-corner form, then checks
// the setters of those two forms. DefaultPosition builds an upright rectangle of 0.8 x 0.8 centred
// in the frame, and each conversion test bends one aspect of it. The centre-size conversion is
// static, whereas the corner conversion needs an engine, because rotation depends on the output
// size.
MetaPosition DefaultPosition() {
    MetaPosition p{};
    p.X2 = p.X3 = p.Y3 = p.Y4 = 1.0f;
    p.Width = p.Height = 0.8f;
    p.Alpha = 255;
    p.CenterX = p.CenterY = 0.5f;
    return p;
}

}  // namespace

TEST(PositionConversion, NonRectangleHasNoCentreSizeForm) {
    MetaPosition p = DefaultPosition();
    // The corner is off by about 1e-7, which is enough: the rectangle test is exact and has no
    // tolerance.
    p.X2 = 0.9999999f;
    MetaPosition1 dst;
    // The fill pattern makes a write to any byte visible, so a refused conversion is shown to
    // leave the target alone.
    std::memset(&dst, 0x5A, sizeof dst);
    EXPECT_EQ(CPicture::ConvertPositionToPosition1(&p, &dst), 0u);
    for (size_t i = 0; i < sizeof dst; ++i)
        EXPECT_EQ(reinterpret_cast<unsigned char*>(&dst)[i], 0x5A);
}

TEST(PositionConversion, CentreIncludesTheOffset) {
    MetaPosition p = DefaultPosition();
    p.RectCenterX = 0.1f;
    p.RectCenterY = -0.2f;
    p.Degree = 30.0f;
    MetaPosition1 dst{};
    ASSERT_EQ(CPicture::ConvertPositionToPosition1(&p, &dst), 1u);
    // The offset is added to the centre: 0.5 + 0.1 = 0.6 across and 0.5 - 0.2 = 0.3 down.
    EXPECT_FLOAT_EQ(dst.CenterX, 0.6f);
    EXPECT_FLOAT_EQ(dst.CenterY, 0.3f);
    EXPECT_EQ(dst.Degree, 30.0f);
    EXPECT_EQ(dst.Width, 0.8f);
}

TEST(PositionConversion, RotationHappensInSquarePixels) {
    // On the 320 x 240 output the 256 x 192 pixel picture turned by 90 degrees spans
    // 192 x 256 pixels: half-extents 96/320 = 0.3 and 128/240 = 0.53333.
    EngineHandle engine;
    MetaPosition p = DefaultPosition();
    p.Degree = 90.0f;
    MetaPosition2 dst{};
    engine.picture()->ConvertPositionToPosition2(&p, &dst);
    // The first corner starts at (-0.4, -0.4), which is (-128, -96) pixels. A quarter turn takes
    // it to (96, -128), and dividing by 320 and 240 gives (0.3, -0.53333). Turning the fractions
    // directly would give 0.4 for both.
    const float expected[8] = {0.3f,  -0.533333f, 0.3f,  0.533333f,
                               -0.3f, 0.533333f,  -0.3f, -0.533333f};
    const float got[8] = {dst.X1, dst.Y1, dst.X2, dst.Y2, dst.X3, dst.Y3, dst.X4, dst.Y4};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << i;
}

TEST(PositionConversion, OlderSettersMarkWhatTheyAffect) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->MainView.RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;

    MetaPosition2 pos2;
    p->GetPosition2(&pos2);
    pos2.Alpha = 100;  // appearance only: the cache, nothing else
    ASSERT_EQ(p->SetPosition2(&pos2), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
    EXPECT_EQ(p->RenderCache.Invalid, 1u);
    EXPECT_EQ(p->SettingsChanged, 1u);

    p->RenderCache.Invalid = 0;
    pos2.X1 = -0.3f;  // geometry: every layer and the cache
    ASSERT_EQ(p->SetPosition2(&pos2), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
    EXPECT_EQ(p->RenderCache.Invalid, 1u);

    // The geometry change above left its marks set, so they are cleared again before the
    // centre-size setter is tried.
    p->MainView.RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;
    MetaPosition1 pos1;
    p->GetPosition1(&pos1);
    pos1.CenterX = 0.25f;  // the centre is appearance for the centre-size form
    ASSERT_EQ(p->SetPosition1(&pos1), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
    EXPECT_EQ(p->RenderCache.Invalid, 1u);

    EXPECT_EQ(p->SetPosition1(nullptr), E_FAIL);
    EXPECT_EQ(p->SetPosition2(nullptr), E_FAIL);
}
