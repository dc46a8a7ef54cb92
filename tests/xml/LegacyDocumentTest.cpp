// Documents of older versions, written by hand from their version rules (tests/xml/data):
// version 5 keeps the position in a legacy type chosen by PosType, versions before 7 have
// their whole-motion keys split into the effect tracks, versions before 10 give track keys
// the document's interpolation instead of their own.
#include <gtest/gtest.h>

#include <string>

#include "LoadSupport.h"

namespace {

class LegacyDocument : public ::testing::Test {
protected:
    // Loads a file from the test data folder. Whatever position type the document was written
    // with, the engine must report type 2 afterwards, because the loaded position is converted to
    // the current form.
    void Load(const std::string& name) {
        const std::u16string path = Wide(std::string(VOM_XML_TEST_DATA) + "/" + name);
        ASSERT_EQ(S_OK, engine->LoadXmlFile(path.c_str()));
        MetaPicture picture{};
        ASSERT_EQ(S_OK, engine->GetPosType(&picture));
        EXPECT_EQ(2, picture.PosType);
    }
    // Looks the key up by its exact float time. The times used here, such as 0.25, 0.5 and 1, have
    // exact binary values, so a time read from text matches the literal.
    const MotionKeyframe<MetaPosition>& MotionKey(float t) const {
        return p->MotionKeys.Keys.at(t);
    }

    // Must stay declared before `p`, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    EngineHandle engine;
    CPicture* p = engine.picture();
};

// A position with the corners of the unit square and the given centre and size; the remaining
// fields come from UnitPosition, and the tests override what their document sets.
MetaPosition Unit(float centreX, float centreY, float width, float height) {
    MetaPosition pos = UnitPosition();
    pos.CenterX = centreX;
    pos.CenterY = centreY;
    pos.Width = width;
    pos.Height = height;
    return pos;
}

void ExpectPosition(const MetaPosition& expected, const MetaPosition& actual) {
    // Both arrays must list the fields in the same order, since they are compared by index. A
    // failure names that index: field 8 is Width, field 11 is CenterX. EXPECT_FLOAT_EQ allows a
    // few units in the last place, which the converted values may need.
    const float e[] = {
        expected.X1,      expected.Y1,          expected.X2,          expected.Y2,
        expected.X3,      expected.Y3,          expected.X4,          expected.Y4,
        expected.Width,   expected.Height,      expected.Degree,      expected.CenterX,
        expected.CenterY, expected.RectCenterX, expected.RectCenterY, expected.S3Ddepth};
    const float a[] = {actual.X1,      actual.Y1,          actual.X2,          actual.Y2,
                       actual.X3,      actual.Y3,          actual.X4,          actual.Y4,
                       actual.Width,   actual.Height,      actual.Degree,      actual.CenterX,
                       actual.CenterY, actual.RectCenterX, actual.RectCenterY, actual.S3Ddepth};
    for (size_t i = 0; i < std::size(e); ++i) EXPECT_FLOAT_EQ(e[i], a[i]) << "field " << i;
    EXPECT_EQ(expected.Alpha, actual.Alpha);
    EXPECT_EQ(expected.EnableS3Ddepth, actual.EnableS3Ddepth);
}

TEST_F(LegacyDocument, Version5Centred) {
    Load("Legacy50Centred.xml");
    // The load keeps the legacy record as the document gave it, besides converting it into the
    // current position checked below.
    MetaPosition1 stored{};
    ASSERT_EQ(S_OK, p->GetPosition1(&stored));
    EXPECT_EQ(0.25f, stored.CenterX);
    EXPECT_EQ(30.0f, stored.Degree);
    MetaPosition expected = Unit(0.25f, 0.5f, 0.5f, 0.25f);
    expected.Degree = 30.0f;
    expected.Alpha = 200;
    expected.TangentVectorX1 = 0.125f;
    expected.TangentVectorY2 = 0.0625f;
    expected.EnableS3Ddepth = 1;
    expected.S3Ddepth = 0.5f;
    ExpectPosition(expected, p->MainView.Position);

    ASSERT_EQ(2u, p->MotionKeys.Keys.size());
    // The key at 0 differs from the unit position only in centre and size, so its angle, opacity
    // and depth must come out at their defaults.
    ExpectPosition(Unit(0.25f, 0.5f, 0.5f, 0.25f), MotionKey(0.0f).Value);
    MetaPosition last = Unit(0.75f, 0.5f, 0.25f, 0.5f);
    last.Degree = 90.0f;
    last.Alpha = 128;
    last.S3Ddepth = 0.25f;
    ExpectPosition(last, MotionKey(1.0f).Value);
    EXPECT_EQ(2, MotionKey(1.0f).Interp);  // the document's Interpolation

    // Split into the seven tracks, two keys each.
    for (const uint32_t flag : {1u, 2u, 4u, 8u, 16u, 32u, 64u})
        EXPECT_EQ(2u, engine->GetMotionKeyframeCount(flag)) << flag;
    // Each track's key at 1 carries its own part of the whole-motion key `last`: the width 0.25,
    // the angle 90, the opacity 128 and the centre 0.75.
    EXPECT_EQ(0.25f, p->SizeTrack.Keys.at(1.0f).Value.Width);
    EXPECT_EQ(90.0f, p->DegreeTrack.Keys.at(1.0f).Value.Degree);
    EXPECT_EQ(128, p->OpacityTrack.Keys.at(1.0f).Value.Alpha);
    EXPECT_EQ(0.75f, p->PosTrack.Keys.at(1.0f).Value.CenterX);
}

TEST_F(LegacyDocument, Version5CornersBecomeFractionsOfTheirBox) {
    Load("Legacy50Corners.xml");
    MetaPosition2 stored{};
    ASSERT_EQ(S_OK, p->GetPosition2(&stored));
    // The legacy record still holds the corner in picture units. The current position holds it as
    // a fraction of the box, 0.4 / 0.4 = 1, which is why the expected corners are those of the
    // unit square.
    EXPECT_EQ(0.4f, stored.X2);
    // Corners (0, 0) .. (0.4, 0.2) around (0.3, 0.3): a 0.4 x 0.2 box whose centre lies
    // (0.2, 0.1) from the picture centre.
    MetaPosition box = Unit(0.3f, 0.3f, 0.4f, 0.2f);
    // The middle of the box, 0.4 / 2 = 0.2 and 0.2 / 2 = 0.1.
    box.RectCenterX = 0.2f;
    box.RectCenterY = 0.1f;
    ExpectPosition(box, p->MainView.Position);

    ASSERT_EQ(2u, p->MotionKeys.Keys.size());
    // This key's corners span the whole picture, so dividing by the box size leaves them as they
    // are and the size is 1 by 1.
    ExpectPosition(Unit(0.5f, 0.5f, 1.0f, 1.0f), MotionKey(0.0f).Value);
    box.Alpha = 64;
    ExpectPosition(box, MotionKey(0.5f).Value);
    EXPECT_EQ(2u, engine->GetMotionKeyframeCount(ShapeTrackFlag));
    EXPECT_EQ(64, p->OpacityTrack.Keys.at(0.5f).Value.Alpha);
}

TEST_F(LegacyDocument, Version6TakesTheWorkingListsAndSplitsTheKeys) {
    Load("Legacy60.xml");
    ExpectPosition(Unit(0.375f, 0.625f, 0.5f, 0.75f), p->MainView.Position);
    ASSERT_EQ(3u, p->MotionKeys.Keys.size());
    EXPECT_EQ(0, MotionKey(0.5f).Interp);
    EXPECT_EQ(45.0f, p->DegreeTrack.Keys.at(0.5f).Value.Degree);
    EXPECT_EQ(32, p->OpacityTrack.Keys.at(1.0f).Value.Alpha);
    // Flag 1 is left out: the position track also holds a key from its own list and is checked
    // below.
    for (const uint32_t flag : {2u, 4u, 8u, 16u, 32u, 64u})
        EXPECT_EQ(3u, engine->GetMotionKeyframeCount(flag)) << flag;
    // The split keys and the list's own key.
    ASSERT_EQ(4u, p->PosTrack.Keys.size());
    // The key at 0.25 is not among the split ones. It takes its value from the track list, but its
    // interpolation is the document's 0, and the curve and easing fields have fixed defaults, the
    // same ones that the version 9 test expects.
    const MotionKeyframe<MotionPosValue>& own = p->PosTrack.Keys.at(0.25f);
    EXPECT_EQ(0.875f, own.Value.CenterX);
    EXPECT_EQ(0, own.Interp);
    EXPECT_EQ(0, own.PInterp);
    EXPECT_EQ(0.0, own.InterpT);
    EXPECT_EQ(-0.3, own.CV1x);
    EXPECT_EQ(0.4, own.EaseInS);
    // Six tracks with three split keys each and four position keys: 6 * 3 + 4 = 22.
    EXPECT_EQ(22u, p->EffectKeyCount);
}

TEST_F(LegacyDocument, Version9ReadsTrackKeysWithoutTheirInterpolation) {
    Load("Legacy90.xml");
    EXPECT_EQ(2u, p->MotionKeys.Keys.size());
    ASSERT_EQ(2u, p->PosTrack.Keys.size());
    for (const auto& [t, key] : p->PosTrack.Keys) {
        // The 1 is the document's interpolation, given to both keys; the fields after it are
        // defaults, not values read from the keys.
        EXPECT_EQ(1, key.Interp) << t;
        EXPECT_EQ(0, key.PInterp) << t;
        EXPECT_EQ(0.0, key.InterpT) << t;
        EXPECT_EQ(-0.3, key.CV1x) << t;
        EXPECT_EQ(0.4, key.EaseInS) << t;
    }
    EXPECT_EQ(0.75f, p->PosTrack.Keys.at(1.0f).Value.CenterX);
    // From version 7 on, whole-motion keys are not split, so the two keys counted above add
    // nothing to a track that has no keys of its own.
    EXPECT_EQ(0u, engine->GetMotionKeyframeCount(SizeTrackFlag));
    ASSERT_EQ(1u, p->DegreeTrack.Keys.size());
    EXPECT_EQ(45.0f, p->DegreeTrack.Keys.at(0.5f).Value.Degree);
    // Two position keys and one degree key; the whole-motion keys are not counted.
    EXPECT_EQ(3u, p->EffectKeyCount);
}

TEST(LegacyRules, WithoutVersionOrPosTypeTheCentredListsAreReadAndSplit) {
    EngineHandle engine;
    // With no attributes on the picture, the load reads Motion1List, the list of the centred type,
    // and applies the rule for versions before 7, so the two keys also reach the size track.
    ASSERT_EQ(S_OK, LoadText(engine.get(),
                             WholeDocument("", "<Motion1List>" +
                                                   KeyElements("MetaMotion1", 2,
                                                               "CenterX=\"0.25\" Width=\"0.5\"") +
                                                   "</Motion1List>")));
    CPicture* p = engine.picture();
    ASSERT_EQ(2u, p->MotionKeys.Keys.size());
    EXPECT_EQ(0.5f, p->MotionKeys.Keys.at(0.0f).Value.Width);
    EXPECT_EQ(2u, engine->GetMotionKeyframeCount(SizeTrackFlag));
}

TEST(LegacyRules, WithoutThePositionListNoTrackListIsRead) {
    EngineHandle engine;
    // The degree list is well formed and holds two keys, but there is no MotionPosList beside it.
    // The load still succeeds; it passes over the degree keys and does not count them.
    ASSERT_EQ(S_OK, LoadText(engine.get(),
                             CurrentPicture("<MotionList/><MotionDegreeList>" +
                                            KeyElements("MetaMotionDegree", 2, "Degree=\"5\"") +
                                            "</MotionDegreeList>")));
    EXPECT_EQ(0u, engine->GetMotionKeyframeCount(DegreeTrackFlag));
    EXPECT_EQ(0u, engine.picture()->EffectKeyCount);
}

}  // namespace
