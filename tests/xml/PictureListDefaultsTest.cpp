// What the picture-list reader puts in place of attributes and elements a document lacks:
// each record element is read into the values older documents meant by leaving them out,
// and a record without its element keeps the engine's value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LoadSupport.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own engine. Several loads
// inside one test go into the same engine, and what an earlier load left is still there when the
// next begins.
class PictureListDefaults : public ::testing::Test {
protected:
    // Wraps the body in a current-version document, so a test spells out just the elements it is
    // about. It returns void because ASSERT_EQ requires that.
    void Load(const std::string& body) {
        ASSERT_EQ(S_OK, LoadText(engine.get(), CurrentPicture(body)));
    }
    EngineHandle engine;
};

// The element names two attributes, and all the other fields checked here must come from the
// reader's defaults for a shape that leaves them out.
TEST_F(PictureListDefaults, AShapeWithOnlyTheKeyGetsTheClassicKeyerSettings) {
    Load("<ShapeList><MetaShape EnableColorKey=\"true\" ColorKey=\"65280\"/></ShapeList>");
    MetaShape shape{};
    ASSERT_EQ(S_OK, engine->GetShape(&shape));
    EXPECT_EQ(1, shape.EnableColorKey);
    EXPECT_EQ(65280u, shape.ColorKey);
    EXPECT_EQ(10, shape.ColorKeyRangeH);
    EXPECT_EQ(20, shape.ColorKeyRangeS);
    EXPECT_EQ(15, shape.ColorKeyRange);
    EXPECT_EQ(1.5f, shape.ColorKeyEdgeSharpness);
    EXPECT_EQ(0.0f, shape.MaskStretchFactorX0);
    EXPECT_EQ(1.0f, shape.MaskStretchFactorX1);
    EXPECT_EQ(0.0f, shape.MaskStretchFactorY0);
    EXPECT_EQ(1.0f, shape.MaskStretchFactorY1);
    EXPECT_EQ(-1, shape.ColorKeyCoordinateX);
    EXPECT_EQ(-1, shape.ColorKeyCoordinateY);
    EXPECT_EQ(0, shape.MaskStretchMode);
    EXPECT_EQ(0, shape.MaskFile[0]);
    // The loaded key colour is also kept outside the shape record, and both copies must hold the
    // same value.
    EXPECT_EQ(65280u, engine.picture()->KeyColorAtLoad);
}

TEST_F(PictureListDefaults, AFaceWithoutBlendingColourBlendsBlack) {
    // 300 does not fit the 8-bit alpha. The reader keeps the low byte, 300 - 256 = 44, and does
    // not clamp to 255.
    Load("<FaceList><MetaFace Alpha=\"300\"/></FaceList>");
    MetaFace face{};
    ASSERT_EQ(S_OK, engine->GetFace(&face));
    EXPECT_EQ(0u, face.BlendingColor);
    EXPECT_EQ(300 & 0xFF, face.Alpha);
}

// Without GradColorNum the count is derived from the colours: equal colours give 0, different ones
// give 1. An explicit attribute wins over the derived count, as the row with 3 shows.
TEST_F(PictureListDefaults, BorderColourCountFollowsTheColoursAndTheTypeIsOne) {
    struct Row {
        const char* Colours;
        int32_t GradColorNum;
    } rows[] = {{"Color1=\"16777215\" Color2=\"16777215\"", 0},
                {"Color1=\"16777215\" Color2=\"0\"", 1},
                {"Color1=\"16777215\" Color2=\"0\" GradColorNum=\"3\"", 3}};
    // The rows share one engine, so each load must replace the count that the row before it left.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Colours);
        Load(std::string("<BorderList><MetaBorder ") + row.Colours + "/></BorderList>");
        MetaBorder border{};
        ASSERT_EQ(S_OK, engine->GetBorder(&border));
        EXPECT_EQ(row.GradColorNum, border.GradColorNum);
        EXPECT_EQ(1, border.BorderType);
    }
}

TEST_F(PictureListDefaults, MotionBlurIsSwitchedOffWithoutItsListAndKeptWithAnEmptyOne) {
    const MetaMotionBlur on{1, 0.5f, 8};
    ASSERT_EQ(S_OK, engine->SetMotionBlur(&on));
    // A list without an element counts as present but silent: the record set by the host stays as
    // it is.
    Load("<MotionBlurList/>");
    MetaMotionBlur blur{};
    ASSERT_EQ(S_OK, engine->GetMotionBlur(&blur));
    EXPECT_EQ(1, blur.Enable);
    EXPECT_EQ(0.5f, blur.Strength);
    EXPECT_EQ(8, blur.FrameSamples);
    // An element overwrites just the attributes it names. Strength becomes 0.25, while Enable 1
    // and FrameSamples 8 are carried over from the engine.
    Load("<MotionBlurList><MetaMotionBlur Strength=\"0.25\"/></MotionBlurList>");
    ASSERT_EQ(S_OK, engine->GetMotionBlur(&blur));
    EXPECT_EQ(1, blur.Enable);
    EXPECT_EQ(0.25f, blur.Strength);
    EXPECT_EQ(8, blur.FrameSamples);
    // With the list itself absent the whole record is reset, to off, 1.0 and 16. This load comes
    // last because the engine then holds 1, 0.25 and 8, so each reset field shows a change.
    Load("");
    ASSERT_EQ(S_OK, engine->GetMotionBlur(&blur));
    EXPECT_EQ(0, blur.Enable);
    EXPECT_EQ(1.0f, blur.Strength);
    EXPECT_EQ(16, blur.FrameSamples);
}

TEST_F(PictureListDefaults, AnOutputWithOnlyTheWorkingModeChangesOnlyThat) {
    MetaOutput before{};
    ASSERT_EQ(S_OK, engine->GetOutput(&before));
    before.Width = 640;
    before.Height = 360;
    before.Stride = 2560;
    // The host's 16:9 is set so that the 4 in the document would show if it were read. The load
    // must ignore that attribute and take WorkingMode alone.
    before.OutputAspectRatioX = 16;
    before.OutputAspectRatioY = 9;
    ASSERT_EQ(S_OK, engine->SetOutput(&before));
    Load("<OutputList><MetaOutput WorkingMode=\"1\" OutputAspectRatioX=\"4\"/></OutputList>");
    MetaOutput after{};
    ASSERT_EQ(S_OK, engine->GetOutput(&after));
    MetaOutput expected = before;
    expected.WorkingMode = 1;
    // Comparing the whole record catches a change to any output field, including those the test
    // does not name.
    EXPECT_EQ(0, std::memcmp(&expected, &after, sizeof after));
}

TEST_F(PictureListDefaults, ReflectionEnableIsANumber) {
    MetaReflection on{};
    ASSERT_EQ(S_OK, engine->GetReflection(&on));
    // Switched on beforehand, so the 0 expected later proves that the attribute was read and not
    // skipped. The text "true" is no number and reads as 0 here, whereas EnableColorKey of a shape
    // accepts it as 1.
    on.Enable = 1;
    ASSERT_EQ(S_OK, engine->SetReflection(&on));
    Load("<MetaReflection Enable=\"true\" Offset=\"0.5\"/>");
    MetaReflection reflection{};
    ASSERT_EQ(S_OK, engine->GetReflection(&reflection));
    EXPECT_EQ(0, reflection.Enable);
    EXPECT_EQ(0.5f, reflection.Offset);
}

// A missing Type is taken as 0, the colour source, and that choice is what makes the reader go on
// into the nested ColorSourceList.
TEST_F(PictureListDefaults, ASourceWithoutTypeIsAColourSourceAndReadsItsColours) {
    Load(
        "<SourceList><MetaSource><ColorSourceList><MetaColorSource Width=\"8\" Color1=\"255\" "
        "Alpha=\"128\"/></ColorSourceList></MetaSource></SourceList>");
    MetaSource source{};
    ASSERT_EQ(S_OK, engine->GetSource(&source));
    EXPECT_EQ(0, source.Type);
    EXPECT_EQ(1, source.ShowShadowBorderColorKey);
    EXPECT_EQ(15000u, source.AnimationDuration);
    MetaColorSource colour{};
    ASSERT_EQ(S_OK, engine->GetColorSource(&colour));
    EXPECT_EQ(8, colour.Width);
    EXPECT_EQ(255u, colour.Color1);
    EXPECT_EQ(128, colour.Alpha);
}

// Region keys are stored by time, so two elements at 0.5 leave one entry. The later element in
// document order wins, hence Left 3 and not 1.
TEST_F(PictureListDefaults, ALaterRegionKeyAtTheSameTimeReplacesTheEarlier) {
    Load(
        "<SourceRegionList>"
        "<MetaSourceRegion Index=\"1\" Keyframe=\"0.5\" Left=\"1\" Right=\"10\" Bottom=\"10\"/>"
        "<MetaSourceRegion Index=\"2\" Keyframe=\"0.5\" Left=\"3\" Right=\"10\" Bottom=\"10\"/>"
        "</SourceRegionList>");
    ASSERT_EQ(1u, engine->GetSourceRegionKeyframeCount());
    EXPECT_EQ(3, engine.picture()->SourceRegionKeys.Keys.at(0.5f).Left);
}

}  // namespace
