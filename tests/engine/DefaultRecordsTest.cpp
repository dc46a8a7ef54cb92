// A new engine object hands back every parameter record at its documented default.
#include <gtest/gtest.h>

#include <cstring>

#include "VOM_Picture.h"
#include "tests/support/EngineHandle.h"

namespace {

// The test reads the record's raw bytes, so padding between fields counts as well, and a float
// holding -0.0 would fail because its sign bit is set. A size of 0 gives true.
bool AllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

// GoogleTest builds a new fixture object for each TEST_F, so each test starts with its own engine
// and none can see records another has changed.
class DefaultRecords : public ::testing::Test {
protected:
    // The arrow reaches the host's interface, IVOM_Picture; picture() reaches the CPicture behind
    // it, which the older position getters below are called on.
    EngineHandle engine;
};

}  // namespace

TEST_F(DefaultRecords, SourceRecords) {
    MetaSource src;
    // Each getter is checked with ASSERT, since the fields mean nothing unless the call filled
    // them. The fields use EXPECT, so one wrong default does not hide the others.
    ASSERT_EQ(engine->GetSource(&src), S_OK);
    EXPECT_EQ(src.Type, 1);
    EXPECT_EQ(src.S3DSourceMode, 0);
    // A zero first character makes the name empty; the characters after it are not compared.
    EXPECT_EQ(src.FileName[0], u'\0');
    EXPECT_EQ(src.ImageStereoMode, 0);
    EXPECT_EQ(src.UseAlpha, 0);
    EXPECT_EQ(src.SrcFixed, 1);
    EXPECT_EQ(src.SrcAspectRatioX, 0);
    EXPECT_EQ(src.SrcAspectRatioY, 0);
    EXPECT_EQ(src.SrcStretchMode, 0);
    EXPECT_EQ(src.DrawFlipType, 0);
    EXPECT_EQ(src.Subtype, 0);
    EXPECT_EQ(src.ShowShadowBorderColorKey, 1);
    EXPECT_EQ(src.AnimationDuration, 15000u);

    MetaColorSource color;
    ASSERT_EQ(engine->GetColorSource(&color), S_OK);
    EXPECT_EQ(color.Width, 320);
    EXPECT_EQ(color.Height, 240);
    // White has the same value whichever end red is stored at, so this line cannot tell a swap of
    // red and blue.
    EXPECT_EQ(color.Color1, 0xFFFFFFu);
    EXPECT_EQ(color.Color2, 0xFFFFFFu);
    EXPECT_EQ(color.GradType, 0);
    EXPECT_EQ(color.Alpha, 255);

    MetaBufferSource buffer;
    ASSERT_EQ(engine->GetBufferSource(&buffer), S_OK);
    EXPECT_EQ(buffer.Width, 320);
    EXPECT_EQ(buffer.Height, 240);
    EXPECT_EQ(buffer.Bits, nullptr);
    // 320 pixels of 4 bytes make 1280, so this value has to move together with the default width.
    EXPECT_EQ(buffer.Stride, 1280);
    EXPECT_EQ(buffer.FillAlpha, 1);

    MetaSourceRegion region;
    ASSERT_EQ(engine->GetSourceRegion(&region), S_OK);
    // The region is compared as a whole, so a field added to the record later is held to zero here
    // without a line of its own.
    EXPECT_TRUE(AllZero(&region, sizeof region));
}

TEST_F(DefaultRecords, ShapeAndEffects) {
    MetaShape shape;
    ASSERT_EQ(engine->GetShape(&shape), S_OK);
    EXPECT_EQ(shape.ChromaKey_Version, 0.0f);
    EXPECT_EQ(shape.EnableColorKey, 0);
    EXPECT_EQ(shape.ColorKey, 0u);
    EXPECT_EQ(shape.ColorKeyRangeH, 10);
    EXPECT_EQ(shape.ColorKeyRangeS, 20);
    EXPECT_EQ(shape.ColorKeyRange, 15);
    EXPECT_EQ(shape.ColorKeyEdgeSharpness, 1.5f);
    EXPECT_EQ(shape.ColorKeyCoordinateX, -1);
    EXPECT_EQ(shape.ColorKeyCoordinateY, -1);
    EXPECT_EQ(shape.MaskFile[0], u'\0');
    EXPECT_EQ(shape.MaskStretchMode, 1);
    EXPECT_EQ(shape.MaskStretchFactorX0, 0.0f);
    EXPECT_EQ(shape.MaskStretchFactorX1, 1.0f);
    EXPECT_EQ(shape.MaskStretchFactorY0, 0.0f);
    EXPECT_EQ(shape.MaskStretchFactorY1, 1.0f);
    EXPECT_EQ(shape.MaskStretchBGAlpha, 0);
    EXPECT_EQ(shape.MaskBlurRadius, 0);
    // sizeof gives the full length only because Reserved is an array inside the record; for a
    // pointer it would cover just the pointer's own size.
    EXPECT_TRUE(AllZero(shape.Reserved, sizeof shape.Reserved));

    MetaFace face;
    ASSERT_EQ(engine->GetFace(&face), S_OK);
    EXPECT_EQ(face.Enable, 1);
    EXPECT_EQ(face.Alpha, 255);
    EXPECT_EQ(face.BlurRadius, 0);
    EXPECT_EQ(face.EnableBlendingColor, 0);
    EXPECT_EQ(face.BlendingColor, 0xFFFFFFu);

    MetaBorder border;
    ASSERT_EQ(engine->GetBorder(&border), S_OK);
    EXPECT_EQ(border.Enable, 0);
    EXPECT_EQ(border.Size, 5);
    // All four colours are white although GradColorNum is 1, so raising the number alone still
    // leaves a plain white border.
    EXPECT_EQ(border.Color1, 0xFFFFFFu);
    EXPECT_EQ(border.Color2, 0xFFFFFFu);
    EXPECT_EQ(border.Color3, 0xFFFFFFu);
    EXPECT_EQ(border.Color4, 0xFFFFFFu);
    EXPECT_EQ(border.GradColorNum, 1);
    EXPECT_EQ(border.GradType, 0);
    EXPECT_EQ(border.Alpha, 255);
    EXPECT_EQ(border.BlurRadius, 0);
    EXPECT_EQ(border.BorderType, 1);
    EXPECT_EQ(border.ValueType, 0);

    MetaShadow shadow;
    ASSERT_EQ(engine->GetShadow(&shadow), S_OK);
    EXPECT_EQ(shadow.EnableShape, 0);
    EXPECT_EQ(shadow.EnableBorder, 0);
    EXPECT_EQ(shadow.Color1, 0x00FF00u);
    EXPECT_EQ(shadow.Color2, 0x00FF00u);
    EXPECT_EQ(shadow.GradType, 0);
    EXPECT_EQ(shadow.Alpha, 128);
    EXPECT_EQ(shadow.BlurRadius, 3);
    EXPECT_EQ(shadow.OffsetX, 3.0f);
    EXPECT_EQ(shadow.OffsetY, 3.0f);
    EXPECT_EQ(shadow.Height, 0);
    EXPECT_EQ(shadow.OffsetS3Ddepth, 0.0f);

    MetaReflection reflection;
    ASSERT_EQ(engine->GetReflection(&reflection), S_OK);
    EXPECT_EQ(reflection.Enable, 0);
    EXPECT_EQ(reflection.Offset, 0.0f);
    // 0.7 has no exact binary form, so the f suffix matters: the stored float widened to double
    // would not equal the double 0.7.
    EXPECT_EQ(reflection.BottomAlpha, 0.7f);

    MetaMotionBlur blur;
    ASSERT_EQ(engine->GetMotionBlur(&blur), S_OK);
    EXPECT_EQ(blur.Enable, 0);
    EXPECT_EQ(blur.Strength, 1.0f);
    EXPECT_EQ(blur.FrameSamples, 16);

    MetaS3D s3d;
    ASSERT_EQ(engine->GetS3DDistance(&s3d), S_OK);
    EXPECT_EQ(s3d.DistanceType, 0u);
    // The literal rounds to the same float as 1.0f / 3.0f, so a default written either way passes.
    // The two bounds lie evenly about zero.
    EXPECT_EQ(s3d.DepthLowerBound, -0.33333334f);
    EXPECT_EQ(s3d.DepthUpperBound, 0.33333334f);
}

TEST_F(DefaultRecords, PositionAndPicture) {
    MetaPosition pos;
    ASSERT_EQ(engine->GetPosition(&pos), S_OK);
    // The corners run round the unit square, each as x then y. An even index is an x and an odd
    // one a y, so a failure printed with 5 is Y3.
    const float corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const float got[8] = {pos.X1, pos.Y1, pos.X2, pos.Y2, pos.X3, pos.Y3, pos.X4, pos.Y4};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], corners[i]) << i;
    EXPECT_EQ(pos.Width, 0.8f);
    EXPECT_EQ(pos.Height, 0.8f);
    EXPECT_EQ(pos.RectCenterX, 0.0f);
    EXPECT_EQ(pos.RectCenterY, 0.0f);
    EXPECT_EQ(pos.Degree, 0.0f);
    EXPECT_EQ(pos.Alpha, 255);
    EXPECT_EQ(pos.CenterX, 0.5f);
    EXPECT_EQ(pos.CenterY, 0.5f);
    EXPECT_EQ(pos.TangentVectorX1, 0.0f);
    EXPECT_EQ(pos.TangentVectorY2, 0.0f);
    EXPECT_EQ(pos.EnableS3Ddepth, 0);
    EXPECT_EQ(pos.S3Ddepth, 0.0f);

    MetaPicture pic;
    ASSERT_EQ(engine->GetPosType(&pic), S_OK);
    EXPECT_EQ(pic.PosType, 2);
    EXPECT_EQ(pic.Interpolation, 1);
}

TEST_F(DefaultRecords, Output) {
    MetaOutput out;
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    EXPECT_EQ(out.Width, 320);
    EXPECT_EQ(out.Height, 240);
    // The row length again follows from the width, 320 x 4 = 1280, and the aspect ratio below is
    // that of 320 x 240, reduced to 4 : 3.
    EXPECT_EQ(out.Stride, 1280);
    EXPECT_EQ(out.OutputAspectRatioX, 4);
    EXPECT_EQ(out.OutputAspectRatioY, 3);
    EXPECT_EQ(out.Source, 0);
    EXPECT_EQ(out.Spare, 0);
    EXPECT_EQ(out.OutputQuality, 3);
    EXPECT_EQ(out.YUVFormat, 0u);
    // With 0, 0, 1, 1 the last two values could be a far corner or a size; this default does not
    // settle which.
    EXPECT_EQ(out.VisibleRect[0], 0.0f);
    EXPECT_EQ(out.VisibleRect[1], 0.0f);
    EXPECT_EQ(out.VisibleRect[2], 1.0f);
    EXPECT_EQ(out.VisibleRect[3], 1.0f);
    EXPECT_EQ(out.WorkerCount, 1);
    EXPECT_EQ(out.WorkingMode, 0);
    EXPECT_EQ(out.UseSourceAlpha, 0);
    EXPECT_EQ(out.StereoOutputMode, 0);
    EXPECT_EQ(out.Duration, 15000u);
    EXPECT_EQ(out.ScreenDiagonal, 20);
    // The screen's shape is kept apart from the output's: 16 : 9 here, against 4 : 3 above.
    EXPECT_EQ(out.ScreenAspectRationX, 16);
    EXPECT_EQ(out.ScreenAspectRationY, 9);
    EXPECT_EQ(out.FrameRate, 30.0f);
}

TEST_F(DefaultRecords, OlderPositionRecordsFollowTheDefaultPosition) {
    MetaPosition1 p1;
    ASSERT_EQ(engine.picture()->GetPosition1(&p1), S_OK);
    EXPECT_EQ(p1.CenterX, 0.5f);
    EXPECT_EQ(p1.CenterY, 0.5f);
    EXPECT_EQ(p1.Width, 0.8f);
    EXPECT_EQ(p1.Height, 0.8f);
    EXPECT_EQ(p1.Alpha, 255);

    MetaPosition2 p2;
    ASSERT_EQ(engine.picture()->GetPosition2(&p2), S_OK);
    // Each corner of the default unit square is taken relative to 0.5 and scaled by the size 0.8:
    // (0 - 0.5) x 0.8 = -0.4 and (1 - 0.5) x 0.8 = 0.4. The centre is not added in; it is returned
    // separately as 0.5, 0.5.
    const float expected[8] = {-0.4f, -0.4f, 0.4f, -0.4f, 0.4f, 0.4f, -0.4f, 0.4f};
    const float got[8] = {p2.X1, p2.Y1, p2.X2, p2.Y2, p2.X3, p2.Y3, p2.X4, p2.Y4};
    // These corners are computed, so rounding may move the last bits. Neighbouring floats near 0.4
    // are about 3e-8 apart, which 1e-6 covers comfortably.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
    EXPECT_EQ(p2.CenterX, 0.5f);
    EXPECT_EQ(p2.CenterY, 0.5f);
    EXPECT_EQ(p2.Alpha, 255);
}

// A null record gives E_FAIL here, not the E_INVALIDARG that PickKeyColor and GetPixelColor return
// for a null colour, so a shared argument check must keep the two codes apart. EXPECT lets every
// getter be tried even after one fails.
TEST_F(DefaultRecords, GettersRefuseNull) {
    IVOM_Picture* p = engine.get();
    EXPECT_EQ(p->GetSourceRegion(nullptr), E_FAIL);
    EXPECT_EQ(p->GetColorSource(nullptr), E_FAIL);
    EXPECT_EQ(p->GetBufferSource(nullptr), E_FAIL);
    EXPECT_EQ(p->GetSource(nullptr), E_FAIL);
    EXPECT_EQ(p->GetShape(nullptr), E_FAIL);
    EXPECT_EQ(p->GetFace(nullptr), E_FAIL);
    EXPECT_EQ(p->GetBorder(nullptr), E_FAIL);
    EXPECT_EQ(p->GetShadow(nullptr), E_FAIL);
    EXPECT_EQ(p->GetPosition(nullptr), E_FAIL);
    EXPECT_EQ(p->GetPosType(nullptr), E_FAIL);
    EXPECT_EQ(p->GetOutput(nullptr), E_FAIL);
    EXPECT_EQ(p->GetReflection(nullptr), E_FAIL);
    EXPECT_EQ(p->GetMotionBlur(nullptr), E_FAIL);
    EXPECT_EQ(p->GetS3DDistance(nullptr), E_FAIL);
    EXPECT_EQ(engine.picture()->GetPosition1(nullptr), E_FAIL);
    EXPECT_EQ(engine.picture()->GetPosition2(nullptr), E_FAIL);
}
