// The layout of saved documents: a fresh engine's against a document written by hand, and
// fully keyed states against the independent checker.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "StateDocumentChecker.h"
#include "StateSaveSupport.h"
#include "engine/CPicture.h"
#include "support/EngineHandle.h"
#include "support/TempFolder.h"

namespace {

// The checked-in document, one element group per line; the writer adds no whitespace.
std::string HandWrittenFreshDocument() {
    // A file that cannot be opened yields an empty string, which the test must rule out before
    // comparing. Reading by line drops the line breaks, but any indentation in the file would stay
    // in the expected text.
    std::ifstream in(std::string(VOM_XML_TEST_DATA) + "/FreshState.xml");
    std::string text, line;
    while (std::getline(in, line)) text += line;
    return text;
}

// Keys on every list, a region, an image sequence and a reference path.
void BuildKeyedState(EngineHandle& engine, int32_t sourceType) {
    // The ASSERT macros return from the enclosing function, so it has to be void. A failure in
    // here ends just this function, and the calling test carries on.
    IVOM_Picture* p = engine.get();
    ASSERT_EQ(S_OK, p->SetReferencePath(u"/tmp"));  // first: it forgets the sequence
    MetaPosition pos = UnitPosition();
    for (const float t : {0.1f, 0.5f, 0.9f}) {
        // Only the centre and the opacity vary, with CenterX at about 0.25, 0.45 and 0.65. The
        // corners stay on the unit square, so the legacy type remains 0 until a test adds a skewed
        // key.
        pos.CenterX = 0.2f + t / 2;
        pos.Alpha = static_cast<uint8_t>(100 + 100 * t);
        const uint32_t interp = InterpBezier;
        // The key at 0.1 gets ease type 0, those at 0.5 and 0.9 get 33, so one list shows both the
        // short and the long form of the interpolation attributes.
        EaseParams ease{t, t > 0.4f ? 33u : 0u, 0.25, 0.1f, 0.9f, -0.2, -0.1, 0.2, 0.1, 0.5, 0.6};
        ASSERT_EQ(S_OK, p->AddMotionKeyframe(t, &pos, AllTracksFlag, &interp, &ease, 0));
        const MetaSourceRegion region{1, 2, 300, 200, t};
        ASSERT_EQ(S_OK, p->AddSourceRegionKeyframe(t, &region));
    }
    const MetaSourceRegion current{0, 0, 100, 100, 0.0f};
    ASSERT_EQ(S_OK, p->SetSourceRegion(&current));
    // These assignments go straight to the picture's fields, past the setters. The two selected
    // names are thus present for each source type, and the test can see that only type 4 writes
    // them.
    engine.picture()->MainView.Region.Enabled = 1;
    engine.picture()->MainView.Source.Type = sourceType;
    engine.picture()->SelectedFiles = {u"a.png", u"b.png"};
}

}  // namespace

TEST(StateDocumentLayout, FreshEngineWritesTheDocumentWrittenByHand) {
    const std::string expected = HandWrittenFreshDocument();
    ASSERT_FALSE(expected.empty());
    EngineHandle engine;
    EXPECT_EQ(expected, BufferText(engine.get()));
    EXPECT_TRUE(IsStateDocument(SaveBufferBytes(engine.get())));
}

TEST(StateDocumentLayout, KeyedStatesPassTheIndependentChecker) {
    TempFolder folder;
    for (const int32_t type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        EngineHandle engine;
        BuildKeyedState(engine, type);
        // The buffer save comes before any file save, so it writes the state as it stands without
        // a sync; the file save below synchronises first. Both results must have a valid layout.
        EXPECT_TRUE(IsStateDocument(SaveBufferBytes(engine.get())));
        const std::u16string path = folder.Child16("keyed.xml");
        ASSERT_EQ(S_OK, engine->SaveXmlFile(path.c_str()));
        const auto file = ReadBytes(folder.Child("keyed.xml"));
        EXPECT_TRUE(IsStateDocument(file));
        const std::string text = DocumentText(file);
        // The written list ends with a separator after its last name, and the count of 2 goes with
        // it.
        EXPECT_EQ(type == 4 ? 1u : 0u,
                  Occurrences(text, "AnimationImgCount=\"2\" AnimationImgList=\"a.png, b.png, \""));
        EXPECT_EQ(1u, Occurrences(text, "<SourceRegion><MetaSourceRegion Left=\"0\""));
        EXPECT_EQ(1u, Occurrences(text, "<Extension ReferencePath=\"/tmp\"/>"));
        EXPECT_EQ(3u, Occurrences(text, "<MetaMotion1 "));  // every key on the unit square

        // Corners off the unit square make the legacy lists those of type 1.
        MetaPosition skew = UnitPosition();
        // A corner off by one millionth is enough, so the comparison with the unit square has no
        // tolerance of that size.
        skew.X2 = 0.999999f;
        ASSERT_EQ(S_OK, AddKey(engine.get(), 0.7f, skew, ShapeTrackFlag));
        ASSERT_EQ(S_OK, engine->SaveXmlFile(path.c_str()));
        const auto skewed = ReadBytes(folder.Child("keyed.xml"));
        EXPECT_TRUE(IsStateDocument(skewed));
        // The key at 0.7 exists on the shape track alone and still gets an entry in the legacy
        // list: three earlier times plus this one make four.
        EXPECT_EQ(4u, Occurrences(DocumentText(skewed), "<MetaMotion2 "));
    }
}

TEST(StateDocumentLayout, KeysAreWrittenAscendingAndNumberedFromOne) {
    EngineHandle engine;
    MetaPosition pos = UnitPosition();
    // Added out of order on purpose of the check below: 0.75 goes in first and must come out with
    // Index 3.
    for (const float t : {0.75f, 0.25f, 0.5f}) ASSERT_EQ(S_OK, AddKey(engine.get(), t, pos, 1));
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.6f, pos, SizeTrackFlag));
    const std::string text = BufferText(engine.get());
    EXPECT_EQ(1u, Occurrences(text, "<MetaMotionPos Index=\"1\" Keyframe=\"0.250000\""));
    EXPECT_EQ(1u, Occurrences(text, "<MetaMotionPos Index=\"2\" Keyframe=\"0.500000\""));
    EXPECT_EQ(1u, Occurrences(text, "<MetaMotionPos Index=\"3\" Keyframe=\"0.750000\""));
    // Each list counts for itself, so the size key at 0.6 is number 1 although two position keys
    // lie before it.
    EXPECT_EQ(1u, Occurrences(text, "<MetaMotionSize Index=\"1\" Keyframe=\"0.600000\""));
}

TEST(StateDocumentLayout, InterpolationAttributesFollowTheEaseType) {
    EngineHandle engine;
    MetaPosition pos = UnitPosition();
    pos.Alpha = 128;
    const uint32_t interp = InterpLinear;
    EaseParams plain{0.2f, 0, 0.7, 0.0f, 0.0f, -0.3, -0.3, 0.3, 0.3, 0.4, 0.4};
    // Shows the number formats: the float time 0.1234567 is written with six decimals as 0.123457
    // and 0.1f as 0.100000, while the double 1/3 keeps sixteen digits and 0.7 stays short.
    EaseParams eased{0.1234567f, 33, 1.0 / 3.0, 0.1f, 0.9f, -0.25, -0.5, 0.125, 0.5, 0.7, 0.6};
    ASSERT_EQ(S_OK, engine->AddMotionKeyframe(0.2f, &pos, PosTrackFlag | OpacityTrackFlag, &interp,
                                              &plain, 0));
    // This key is added second but lies before 0.2, so it becomes Index 1 of the position list. It
    // leaves out the opacity flag, which is why the opacity list holds the 0.2 key alone.
    ASSERT_EQ(S_OK, engine->AddMotionKeyframe(0.1234567f, &pos, PosTrackFlag, &interp, &eased, 0));
    const std::string text = BufferText(engine.get());
    // With ease type 0 the 0.7 and the other ease values of plain are not written at all; the
    // control points still are.
    EXPECT_EQ(1u, Occurrences(text,
                              "<MetaMotionPos Index=\"2\" Keyframe=\"0.200000\" Interp=\"1\" "
                              "PInterp=\"0\" CV1x=\"-0.3\" CV1y=\"-0.3\" CV2x=\"0.3\" CV2y=\"0.3\" "
                              "CenterX=\"0.500000\""));
    EXPECT_EQ(1u, Occurrences(text,
                              "<MetaMotionPos Index=\"1\" Keyframe=\"0.123457\" Interp=\"1\" "
                              "PInterp=\"33\" InterpT=\"0.3333333333333333\" EaseST=\"0.100000\" "
                              "EaseET=\"0.900000\" EaseInS=\"0.7\" EaseOutS=\"0.6\" "
                              "CV1x=\"-0.25\" CV1y=\"-0.5\" CV2x=\"0.125\" CV2y=\"0.5\" "
                              "CenterX=\"0.500000\""));
    EXPECT_EQ(1u, Occurrences(text,
                              "<MetaMotionOpacity Index=\"1\" Keyframe=\"0.200000\" Interp=\"1\" "
                              "PInterp=\"0\" CV1x=\"-0.3\" CV1y=\"-0.3\" CV2x=\"0.3\" "
                              "CV2y=\"0.3\" Alpha=\"128\"/>"));
}

TEST(StateDocumentLayout, LegacyTypeFollowsTheCornersOfEveryKey) {
    TempFolder folder;
    EngineHandle engine;
    EXPECT_EQ(1u, Occurrences(BufferText(engine.get()), "PosType=\"0\""));

    MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.2f, pos, WholeMotionFlag));
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.4f, pos, WholeMotionFlag));
    // Two keys lie on the unit square and this one does not; a single such key turns the whole
    // document to type 1.
    pos.X2 = 0.999999f;
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.6f, pos, WholeMotionFlag));
    // The buffer save does not sync: the type-1 lists hold what the last sync left.
    const std::string unsynced = BufferText(engine.get());
    // PosType already follows the new corners while Motion2List is still empty, so the type and
    // the list contents can disagree until a sync.
    EXPECT_EQ(1u, Occurrences(unsynced, "PosType=\"1\""));
    EXPECT_EQ(1u, Occurrences(unsynced, "<Position2List>"));
    EXPECT_EQ(1u, Occurrences(unsynced, "<Motion2List/>"));

    const std::u16string path = folder.Child16("legacy.xml");
    ASSERT_EQ(S_OK, engine->SaveXmlFile(path.c_str()));
    const std::string synced = DocumentText(ReadBytes(folder.Child("legacy.xml")));
    // All three keys appear in corner form, including the two on the unit square, and the other
    // legacy list is not written beside them.
    EXPECT_EQ(3u, Occurrences(synced, "<MetaMotion2 "));
    EXPECT_EQ(0u, Occurrences(synced, "Motion1List"));
}

TEST(StateDocumentLayout, SequenceNamesAreWrittenWholeOrRefused) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->MainView.Source.Type = 4;
    // Over 38400 units: the list is not cut to any buffer size.
    p->SelectedFiles.assign(4000, u"frame000.png");
    // Each name takes 12 units and its separator 2, so 4000 of them make 56000 units.
    const std::string text = BufferText(engine.get());
    EXPECT_EQ(1u, Occurrences(text, "AnimationImgCount=\"4000\""));
    EXPECT_EQ(4000u, Occurrences(text, "frame000.png, "));

    // A name holding the separator would come back as two names.
    p->SelectedFiles = {u"a, b.png"};
    uint32_t count = 0;
    // The refusal already comes at the size query, and count stays 0, so a caller has no size to
    // allocate.
    EXPECT_EQ(E_INVALIDARG, engine->SaveXmlToBuffer(nullptr, &count));
    EXPECT_EQ(0u, count);
}

TEST(StateDocumentLayout, FileSaveRefusesAMissingPathBeforeSyncing) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    // The zeroed record works as a tripwire: a sync would fill it again, so a Width of 0 at the
    // end shows that neither refused call got that far.
    p->MainView.Position1 = {};
    EXPECT_EQ(E_INVALIDARG, engine->SaveXmlFile(nullptr));
    EXPECT_EQ(E_INVALIDARG, engine->SaveXmlFile(u""));
    EXPECT_EQ(0.0f, p->MainView.Position1.Width);  // not synchronised
}
