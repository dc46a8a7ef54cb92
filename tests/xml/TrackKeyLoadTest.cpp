// Keys, full-frame state and reference path as a whole-document load leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LoadSupport.h"
#include "support/TempFolder.h"

namespace {

// Attributes shared by the position keys below. The Keyframe time is left to the caller, and no
// InterpT is given.
const char kPosValues[] = "Interp=\"1\" PInterp=\"0\" CenterX=\"0.5\" CenterY=\"0.5\"";

// Sits exactly on the limit in both groups: 10000 whole-motion keys, and 5000 position plus 5000
// size keys.
TEST(TrackKeyLoad, TheKeyLimitItselfIsLoadedWhole) {
    EngineHandle engine;
    // 10000 whole-motion keys, and 10000 track keys over two tracks, all at distinct times.
    std::string motion, pos, size;
    // Times run from 0 to 0.9999 in steps of 0.0001. std::to_string prints six decimals, so
    // neighbours such as 0.000100 and 0.000200 stay distinct and no key replaces another.
    for (int i = 0; i < 10000; ++i) {
        const std::string head = " Index=\"" + std::to_string(i + 1) + "\" Keyframe=\"" +
                                 std::to_string(i / 10000.0) + "\" ";
        motion += "<MetaMotion" + head + "CenterX=\"0.5\"/>";
        // Even indexes go to the position track and odd ones to the size track, which splits the
        // 10000 track keys evenly.
        if (i % 2 == 0)
            pos += "<MetaMotionPos" + head + kPosValues + "/>";
        else
            size += "<MetaMotionSize" + head + "Width=\"0.5\"/>";
    }
    ASSERT_EQ(S_OK, LoadText(engine.get(), CurrentPicture("<MotionList>" + motion +
                                                          "</MotionList><MotionPosList>" + pos +
                                                          "</MotionPosList><MotionSizeList>" +
                                                          size + "</MotionSizeList>")));
    EXPECT_EQ(10000u, engine->GetMotionKeyframeCount(WholeMotionFlag));
    EXPECT_EQ(5000u, engine->GetMotionKeyframeCount(PosTrackFlag));
    EXPECT_EQ(5000u, engine->GetMotionKeyframeCount(SizeTrackFlag));
    // The whole-motion keys are not added to those of the tracks, which would make 20000.
    EXPECT_EQ(10000u, engine.picture()->EffectKeyCount);
}

// A NaN time drops just that key, and the load still succeeds. Times outside 0 to 1, even
// infinity, are stored as they are and not clamped.
TEST(TrackKeyLoad, NaNKeysAreSkippedAndOtherTimesStored) {
    EngineHandle engine;
    const std::string motion =
        "<MetaMotion Keyframe=\"nan\"/><MetaMotion Keyframe=\"0.5\"/>"
        "<MetaMotion Keyframe=\"1.5\"/>";
    const std::string pos = std::string("<MetaMotionPos Keyframe=\"nan\" ") + kPosValues +
                            "/><MetaMotionPos Keyframe=\"inf\" " + kPosValues +
                            "/><MetaMotionPos Keyframe=\"1.5\" " + kPosValues + "/>";
    ASSERT_EQ(S_OK, LoadText(engine.get(), CurrentPicture("<MotionList>" + motion +
                                                          "</MotionList><MotionPosList>" + pos +
                                                          "</MotionPosList>")));
    CPicture* p = engine.picture();
    EXPECT_EQ(2u, p->MotionKeys.Keys.size());
    // 0.5 and 1.5 are exact in binary, so looking them up as float finds the parsed key.
    EXPECT_EQ(1u, p->MotionKeys.Keys.count(1.5f));
    ASSERT_EQ(2u, p->PosTrack.Keys.size());
    EXPECT_EQ(1u, p->PosTrack.Keys.count(INFINITY));
    // The text gives this key no InterpT, so it holds the key's own time.
    EXPECT_EQ(1.5, p->PosTrack.Keys.at(1.5f).InterpT);
    EXPECT_EQ(2u, p->EffectKeyCount);
}

// Keys at one time share a single slot in the track, and the later one in the document replaces
// the earlier. The count and the time list still follow the elements read, so they can be larger
// than the track.
TEST(TrackKeyLoad, TwoKeysAtOneTimeLeaveTheSecondAndCountBoth) {
    EngineHandle engine;
    ASSERT_EQ(S_OK,
              LoadText(engine.get(),
                       CurrentPicture("<MotionList/><MotionPosList/><MotionDegreeList>" +
                                      KeyElements("MetaMotionDegree", 1, "Degree=\"10\"", "0.5") +
                                      KeyElements("MetaMotionDegree", 1, "Degree=\"20\"", "0.5") +
                                      "</MotionDegreeList>")));
    CPicture* p = engine.picture();
    ASSERT_EQ(1u, p->DegreeTrack.Keys.size());
    EXPECT_EQ(20.0f, p->DegreeTrack.Keys.at(0.5f).Value.Degree);
    EXPECT_EQ(2u, p->EffectKeyCount);
    // The time list keeps the duplicate, so its length agrees with EffectKeyCount and not with the
    // number of stored keys.
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f}), p->KeyTimes);
}

// The first key has PInterp 0 and the second PInterp 5, and both carry timing attributes. Only the
// second keeps the timing from its text.
TEST(TrackKeyLoad, AnEaseTypeBringsItsOwnTimingAndNoneTheKeysTime) {
    EngineHandle engine;
    ASSERT_EQ(S_OK, LoadText(engine.get(),
                             CurrentPicture(
                                 "<MotionList/><MotionPosList/><MotionSizeList>"
                                 "<MetaMotionSize Keyframe=\"0.25\" Interp=\"0\" PInterp=\"0\" "
                                 "InterpT=\"0.7\" EaseInS=\"0.9\" CV1x=\"-0.5\" Width=\"2\"/>"
                                 "<MetaMotionSize Keyframe=\"0.75\" Interp=\"2\" PInterp=\"5\" "
                                 "InterpT=\"0.7\" EaseST=\"0.25\" EaseET=\"0.75\" "
                                 "EaseInS=\"0.9\" EaseOutS=\"0.8\" Width=\"3\"/>"
                                 "</MotionSizeList>")));
    const auto& keys = engine.picture()->SizeTrack.Keys;
    const MotionKeyframe<MotionSizeValue>& plain = keys.at(0.25f);
    EXPECT_EQ(0, plain.Interp);
    // InterpT="0.7" in the text is passed over and the key's time 0.25 is used; EaseInS="0.9"
    // likewise gives way to 0.4. The control value CV1x is still read.
    EXPECT_EQ(0.25, plain.InterpT);
    EXPECT_EQ(0.4, plain.EaseInS);
    EXPECT_EQ(-0.5, plain.CV1x);
    EXPECT_EQ(2.0f, plain.Value.Width);
    EXPECT_EQ(1.0f, plain.Value.Height);  // the track's default
    const MotionKeyframe<MotionSizeValue>& eased = keys.at(0.75f);
    EXPECT_EQ(2, eased.Interp);
    EXPECT_EQ(5, eased.PInterp);
    EXPECT_EQ(0.7, eased.InterpT);
    EXPECT_EQ(0.25f, eased.EaseST);
    EXPECT_EQ(0.75f, eased.EaseET);
    EXPECT_EQ(0.9, eased.EaseInS);
    EXPECT_EQ(0.8, eased.EaseOutS);
    // The text has no CV2x, so this is the value a key gets when the attribute is missing, even
    // with an ease type.
    EXPECT_EQ(0.3, eased.CV2x);
}

// With motion keys switched off, a load still succeeds and takes the face record and the source
// region key, but leaves no motion keys behind.
TEST(TrackKeyLoad, WithoutMotionKeysOnlyRecordsAndRegionKeysLoad) {
    EngineHandle saved;
    KeySomeState(saved.get());
    const std::u16string text = SavedText(SaveBufferBytes(saved.get()));
    EngineHandle engine;
    // The loading engine is given the same state first, so the zero counts below also cover what
    // it held before the load, not just what the document brought.
    KeySomeState(engine.get());
    // This must come before LoadXml, since the setting is consulted during the load.
    engine->SetLoadMotionKeys(0);
    ASSERT_EQ(S_OK, engine->LoadXml(text.c_str()));
    EXPECT_EQ(1u, engine->GetSourceRegionKeyframeCount());
    MetaFace face{};
    ASSERT_EQ(S_OK, engine->GetFace(&face));
    EXPECT_EQ(128, face.Alpha);
    // Asks with no flag and then with each single bit from 1 to 64, so that a key left in one
    // track cannot hide behind another.
    for (const uint32_t flag : {0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u})
        EXPECT_EQ(0u, engine->GetMotionKeyframeCount(flag)) << flag;
    EXPECT_TRUE(engine.picture()->Motion1Keys.Keys.empty());
}

// A full frame computes state 1; the document's stored state stands until the next change.
TEST(FullStateLoad, TheDocumentsStateStandsUntilTheNextChange) {
    const std::string fullFrame =
        "<SourceList><MetaSource Type=\"1\" SrcAspectRatioX=\"4\" SrcAspectRatioY=\"3\"/>"
        "</SourceList><PositionList><MetaPosition X2=\"1\" X3=\"1\" Y3=\"1\" Y4=\"1\" "
        "Width=\"1\" Height=\"1\" Alpha=\"255\" CenterX=\"0.5\" CenterY=\"0.5\"/>"
        "</PositionList>";
    // A stored 2 is taken over although the frame computes 1. A stored 7 is not accepted and a
    // missing element gives nothing to accept, so both end at the computed 1.
    struct Row {
        const char* State;
        int32_t Expected;
    } rows[] = {{"<State FullState=\"2\"/>", 2}, {"<State FullState=\"7\"/>", 1}, {"", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.State);
        EngineHandle engine;
        MetaFace face{};
        ASSERT_EQ(S_OK, engine->GetFace(&face));
        // An alpha of 7 brings the state to 0 before the load, so a 1 or 2 afterwards must come
        // from the load and cannot be left over.
        face.Alpha = 7;
        ASSERT_EQ(S_OK, engine->SetFace(&face));
        ASSERT_EQ(0, engine->GetFullState());
        ASSERT_EQ(S_OK, LoadText(engine.get(),
                                 CurrentPicture(fullFrame + "<FaceList><MetaFace Alpha=\"255\"/>"
                                                            "</FaceList>",
                                                row.State)));
        EXPECT_EQ(row.Expected, engine->GetFullState());
        // Setting the face back unaltered already counts as a change: the state is computed again,
        // and in the first row it goes from 2 to 1.
        ASSERT_EQ(S_OK, engine->GetFace(&face));
        ASSERT_EQ(S_OK, engine->SetFace(&face));
        EXPECT_EQ(1, engine->GetFullState());
    }
}

// Builds the smallest document that carries a reference path: a header with the path and an empty
// picture list. The path goes in unescaped, so it must not hold markup characters.
std::string WithReferencePath(const std::string& path) {
    return "<CPicture Version=\"10.000000\"><Header><Extension ReferencePath=\"" + path +
           "\"/></Header><PictureList/></CPicture>";
}

// A load from a file sets the path to the file's folder with a closing slash, whatever the
// document says. The same text loaded from a string has no folder, so the document's own path is
// used.
TEST(ReferencePathLoad, TheFilesFolderWinsOverTheDocuments) {
    TempFolder folder;
    const std::string text = WithReferencePath("/elsewhere/");
    folder.WriteFile("state.xml", text);
    EngineHandle engine;
    ASSERT_EQ(S_OK, engine->LoadXmlFile(folder.Child16("state.xml").c_str()));
    EXPECT_EQ(Wide(folder.Path() + "/"), std::u16string(engine.picture()->ReferencePath));
    ASSERT_EQ(S_OK, LoadText(engine.get(), text));
    EXPECT_EQ(u"/elsewhere/", std::u16string(engine.picture()->ReferencePath));
}

// The path is 300 characters long, a slash and 299 letters. It is dropped whole, not cut short,
// and the load still returns S_OK.
TEST(ReferencePathLoad, APathTooLongForItsFieldKeepsThePreviousOne) {
    EngineHandle engine;
    ASSERT_EQ(S_OK, engine->SetReferencePath(u"/kept/"));
    ASSERT_EQ(S_OK, LoadText(engine.get(), WithReferencePath("/" + std::string(299, 'p'))));
    EXPECT_EQ(u"/kept/", std::u16string(engine.picture()->ReferencePath));
}

}  // namespace
