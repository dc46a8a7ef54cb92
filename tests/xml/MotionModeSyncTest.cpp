// The legacy position records and key lists derived before a file or node save.
#include <gtest/gtest.h>

#include "StateSaveSupport.h"
#include "engine/CPicture.h"
#include "support/ByteCompare.h"
#include "support/EngineHandle.h"

// With no keys set, the sync only fills in Position1. Position, Position2 and the three key maps
// must come out exactly as they went in.
TEST(MotionModeSync, FreshEngineRefreshesPosition1Only) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    // Cleared first, so the 0.5, 0.8 and 255 expected below must have been written by the sync and
    // cannot be left over from construction.
    p->MainView.Position1 = {};
    const MetaPosition2 position2 = p->MainView.Position2;
    const MetaPosition position = p->MainView.Position;
    ASSERT_EQ(S_OK, p->SyncMotionModes());
    EXPECT_FLOAT_EQ(0.5f, p->MainView.Position1.CenterX);
    EXPECT_FLOAT_EQ(0.5f, p->MainView.Position1.CenterY);
    EXPECT_FLOAT_EQ(0.8f, p->MainView.Position1.Width);
    EXPECT_FLOAT_EQ(0.8f, p->MainView.Position1.Height);
    EXPECT_EQ(0.0f, p->MainView.Position1.Degree);
    EXPECT_EQ(255, p->MainView.Position1.Alpha);
    EXPECT_TRUE(EqualBytes(position2, p->MainView.Position2));
    EXPECT_TRUE(EqualBytes(position, p->MainView.Position));
    EXPECT_TRUE(p->Motion1Keys.Keys.empty());
    EXPECT_TRUE(p->Motion2Keys.Keys.empty());
    EXPECT_TRUE(p->MotionKeys.Keys.empty());
}

// The two tracks are keyed at different times, position at 0.2 and size at 0.6. The sync takes the
// union of those times, so MotionKeys ends with two whole-motion keys and Motion1Keys with as
// many.
TEST(MotionModeSync, TrackKeysAreBakedWithoutMovingThePicture) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.2f, pos, PosTrackFlag));
    pos.Width = 0.5f;
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.6f, pos, SizeTrackFlag));
    // Copied before the sync because baking must not disturb the current position or its
    // placement. The comparison is byte for byte, so even a rounding difference would fail.
    const MetaPosition position = p->MainView.Position;
    const Placement placement = p->MainView.Placement;
    ASSERT_EQ(S_OK, p->SyncMotionModes());
    ASSERT_EQ(2u, p->MotionKeys.Keys.size());
    EXPECT_EQ(1u, p->MotionKeys.Keys.count(0.2f));
    EXPECT_EQ(1u, p->MotionKeys.Keys.count(0.6f));
    EXPECT_EQ(2u, p->Motion1Keys.Keys.size());
    EXPECT_TRUE(EqualBytes(position, p->MainView.Position));
    EXPECT_TRUE(EqualBytes(placement, p->MainView.Placement));
}

TEST(MotionModeSync, UnitSquareKeysFoldTheCentreOffsetIntoTheCentre) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.1f, pos, WholeMotionFlag));
    // Only the middle key gets an offset: centre 0.4 plus offset 0.1 must give a legacy centre of
    // 0.5 at time 0.5. The last key starts again from a plain UnitPosition.
    pos.CenterX = 0.4f;
    pos.RectCenterX = 0.1f;
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.5f, pos, WholeMotionFlag));
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.9f, UnitPosition(), WholeMotionFlag));
    ASSERT_EQ(S_OK, p->SyncMotionModes());
    ASSERT_EQ(3u, p->MotionKeys.Keys.size());  // no track keys: the whole-motion keys stay
    ASSERT_EQ(3u, p->Motion1Keys.Keys.size());
    EXPECT_FLOAT_EQ(0.5f, p->Motion1Keys.Keys.at(0.5f).Value.CenterX);
    EXPECT_FLOAT_EQ(0.5f, p->Motion1Keys.Keys.at(0.5f).Keyframe);
}

TEST(MotionModeSync, LegacyKeysKeepTimingButNotTheEaseSpan) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const uint32_t interp = InterpLinear;
    // Every value differs from what the legacy key is reset to, so a kept value and a reset one
    // cannot be confused. The span 0.1 to 0.9 must become 0 and 0, and the strengths 0.7 and 0.8
    // must both become 0.4, while PInterp 33, InterpT 0.35 and the four curve values pass through.
    const EaseParams ease{0.3f, 33, 0.35, 0.1f, 0.9f, -0.2, -0.1, 0.25, 0.15, 0.7, 0.8};
    const MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, engine->AddMotionKeyframe(0.3f, &pos, WholeMotionFlag, &interp, &ease, 0));
    ASSERT_EQ(S_OK, p->SyncMotionModes());
    const MotionKeyframe<MetaPosition1>& key = p->Motion1Keys.Keys.at(0.3f);
    EXPECT_EQ(0.0f, key.EaseST);
    EXPECT_EQ(0.0f, key.EaseET);
    EXPECT_EQ(0.4, key.EaseInS);
    EXPECT_EQ(0.4, key.EaseOutS);
    EXPECT_EQ(33, key.PInterp);
    EXPECT_EQ(InterpLinear, key.Interp);
    EXPECT_EQ(0.35, key.InterpT);
    EXPECT_EQ(-0.2, key.CV1x);
    EXPECT_EQ(-0.1, key.CV1y);
    EXPECT_EQ(0.25, key.CV2x);
    EXPECT_EQ(0.15, key.CV2y);
}

TEST(MotionModeSync, OneKeyOffTheUnitSquareConvertsEveryKeyToCorners) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->Motion1Keys.Keys[0.05f] = {};  // what an earlier sync left
    MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.2f, pos, WholeMotionFlag));
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.4f, pos, WholeMotionFlag));
    // About a millionth off the corner is already enough to leave the unit square. This one key
    // decides the form for the whole list, so the two square keys before it are converted to
    // corners as well.
    pos.X2 = 0.999999f;
    ASSERT_EQ(S_OK, AddKey(engine.get(), 0.6f, pos, WholeMotionFlag));
    ASSERT_EQ(S_OK, p->SyncMotionModes());
    EXPECT_EQ(3u, p->Motion2Keys.Keys.size());
    // The sync writes just the list it chose. Motion1Keys is neither cleared nor extended here, so
    // the entry at 0.05 survives alone.
    ASSERT_EQ(1u, p->Motion1Keys.Keys.size());
    EXPECT_EQ(1u, p->Motion1Keys.Keys.count(0.05f));
}

// Position records added to all seven tracks at once are recorded in no KeyTimes entry; the
// sync still bakes them instead of clearing them.
TEST(MotionModeSync, KeysSplitOverEveryTrackByTheBulkAddAreBaked) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaPosition records[2] = {UnitPosition(), UnitPosition()};
    // Moving only the second record shows that the baked key at 0.75 takes its value from the
    // track keys and not from a default.
    records[1].CenterX = 0.25f;
    const float times[2] = {0.25f, 0.75f};
    ASSERT_EQ(S_OK, engine->AddMotionKeyframes(AllTracksFlag, 2, times, records, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr));
    // This is the precondition of the case: the tracks hold keys although KeyTimes is empty, so
    // KeyTimes alone cannot tell the sync whether there is anything to bake.
    ASSERT_TRUE(p->KeyTimes.empty());
    ASSERT_EQ(S_OK, p->SyncMotionModes());
    ASSERT_EQ(2u, p->MotionKeys.Keys.size());
    EXPECT_FLOAT_EQ(0.25f, p->MotionKeys.Keys.at(0.75f).Value.CenterX);
    // Baking copies from the tracks: their keys stay in place beside the whole-motion keys.
    EXPECT_EQ(2u, p->PosTrack.Keys.size());
    EXPECT_EQ(2u, p->Motion1Keys.Keys.size());
}
