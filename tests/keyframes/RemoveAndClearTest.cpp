// Removing keys at one exact time or over a closed range, and the clears: what goes,
// what stays, and what happens to the ledger and the list marks.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "keyframes/KeyDefaults.h"
#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::DistinctPosition;

// Exercises removal at one time, removal over a range and the clears, comparing what is left in
// the key stores with the ledger (KeyTimes and EffectKeyCount), the ListValid marks and the render
// state's Dirty value. Flag 0 addresses the whole-motion keys, and the bits 1 to 64 address the
// seven effect tracks. Tests add keys through the engine, preset the marks they want to watch,
// edit, and then inspect the picture. TimesOf lists a store's key times in iteration order, so
// that the remaining keys compare as one vector.
std::vector<float> TimesOf(const auto& track) {
    std::vector<float> times;
    for (const auto& [time, key] : track.Keys) times.push_back(time);
    return times;
}

class RemoveAndClear : public ::testing::Test {
protected:
    void Add(float t, uint32_t flag) {
        const MetaPosition pos = DistinctPosition(t);
        // A failed ASSERT leaves this helper but not the calling test, which carries on without
        // the key.
        ASSERT_EQ(engine->AddMotionKeyframe(t, &pos, flag, nullptr, nullptr, 0), S_OK);
    }
    // Lets a test tell the tracks an edit touched, whose mark falls to 0, from those it left at 1.
    void MarkAllListsValid() {
        for (uint32_t* valid :
             {&p->PosTrack.ListValid, &p->SizeTrack.ListValid, &p->ShapeTrack.ListValid,
              &p->CenterOffsetTrack.ListValid, &p->DegreeTrack.ListValid,
              &p->OpacityTrack.ListValid, &p->S3DTrack.ListValid})
            *valid = 1;
    }
    EngineHandle engine;
    // Must stay below engine: members are initialised in declaration order, and this one reads the
    // finished handle.
    CPicture* p = engine.picture();
};

}  // namespace

TEST_F(RemoveAndClear, RemovalMatchesOnlyTheExactTime) {
    Add(0.5f, 2);
    Add(0.5f, 0);
    // Floats just above 0.5 are about 6e-8 apart and just below it 3e-8, so both shifted times are
    // distinct values close to the key. They match nothing, and removing nothing still returns
    // S_OK.
    EXPECT_EQ(engine->RemoveMotionKeyframe(0.5f + 1e-7f, 2), S_OK);
    EXPECT_EQ(engine->RemoveMotionKeyframe(0.5f - 1e-7f, 0), S_OK);
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 1u);
    EXPECT_EQ(engine->GetMotionKeyframeCount(0), 1u);
    EXPECT_EQ(engine->RemoveMotionKeyframe(0.5f, 0), S_OK);
    EXPECT_EQ(engine->GetMotionKeyframeCount(0), 0u);
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 1u) << "flag 0 leaves the tracks alone";
}

TEST_F(RemoveAndClear, RemovalOverFlaggedTracksTouchesOnlyTracksThatLostAKey) {
    Add(0.5f, 1 | 2);
    Add(0.7f, 127);
    MarkAllListsValid();
    p->MainView.RenderState.Dirty = 0;
    // Bit 128 names no track and is ignored here. The other bits cover all seven tracks, but only
    // position and size have a key at 0.5, so only their marks drop.
    EXPECT_EQ(engine->RemoveMotionKeyframe(0.5f, 127 | 128), S_OK);
    EXPECT_EQ(TimesOf(p->PosTrack), std::vector<float>{0.7f});
    EXPECT_EQ(TimesOf(p->SizeTrack), std::vector<float>{0.7f});
    EXPECT_EQ(p->PosTrack.ListValid, 0u);
    EXPECT_EQ(p->SizeTrack.ListValid, 0u);
    EXPECT_EQ(p->ShapeTrack.ListValid, 1u);
    EXPECT_EQ(p->S3DTrack.ListValid, 1u);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
    // The ledger keeps its entries: the picture stays driven by the tracks.
    EXPECT_EQ(p->KeyTimes, (std::vector<float>{0.5f, 0.7f}));
    EXPECT_EQ(p->EffectKeyCount, 2u);
}

TEST_F(RemoveAndClear, RangeIncludesBothEndsAndNeedsToAboveFrom) {
    struct Case {
        float from, to;
        std::vector<float> left;
    };
    // Equal or inverted ends remove nothing, even with a key exactly at 0.2. From 0.2 to 0.5 the
    // keys 0.2, 0.35 and 0.5 go; from 0.21 to 0.49 only 0.35 does.
    const Case cases[] = {
        {0.2f, 0.5f, {0.1f, 0.6f}},
        {0.2f, 0.2f, {0.1f, 0.2f, 0.35f, 0.5f, 0.6f}},
        {0.5f, 0.2f, {0.1f, 0.2f, 0.35f, 0.5f, 0.6f}},
        {-1.0f, 2.0f, {}},
        {0.21f, 0.49f, {0.1f, 0.2f, 0.5f, 0.6f}},
    };
    for (const Case& c : cases) {
        // Each case needs its own engine, because removals would carry over into the next one.
        EngineHandle fresh;
        CPicture* q = fresh.picture();
        for (float t : {0.1f, 0.2f, 0.35f, 0.5f, 0.6f}) {
            const MetaPosition pos = DistinctPosition(t);
            ASSERT_EQ(fresh->AddMotionKeyframe(t, &pos, 2 | 4, nullptr, nullptr, 0), S_OK);
            ASSERT_EQ(fresh->AddMotionKeyframe(t, &pos, 0, nullptr, nullptr, 0), S_OK);
        }
        q->SizeTrack.ListValid = q->DegreeTrack.ListValid = q->OpacityTrack.ListValid = 1;
        // Bit 16 is the degree track, which got no keys in this test; its mark is still cleared.
        // Removal at a single time differs, as it clears a mark only where a key was lost.
        EXPECT_EQ(fresh->RemoveMotionKeyframesInRange(c.from, c.to, 2 | 16), S_OK);
        EXPECT_EQ(fresh->RemoveMotionKeyframesInRange(c.from, c.to, 0), S_OK);
        EXPECT_EQ(TimesOf(q->SizeTrack), c.left) << c.from << " " << c.to;
        EXPECT_EQ(TimesOf(q->MotionKeys), c.left) << c.from << " " << c.to;
        EXPECT_EQ(q->ShapeTrack.Keys.size(), 5u) << "unflagged track";
        // Every flagged track's list is marked, emptied or not, even for an empty range.
        EXPECT_EQ(q->SizeTrack.ListValid, 0u);
        EXPECT_EQ(q->DegreeTrack.ListValid, 0u);
        EXPECT_EQ(q->OpacityTrack.ListValid, 1u);
        // Five adds with track bits count five times, although each named two tracks. The flag 0
        // adds and the removals leave the number alone.
        EXPECT_EQ(q->EffectKeyCount, 5u);
    }
}

TEST_F(RemoveAndClear, NaNTimesAreRefusedAndChangeNothing) {
    Add(0.0f, 2);
    // Zeroed after the add, so a nonzero value at the end could only come from the refused calls.
    p->MainView.RenderState.Dirty = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(engine->RemoveMotionKeyframe(nan, 2), E_INVALIDARG);
    // NaN compares false with every number, so neither end of a range can be placed among the
    // keys; each end is tried on its own.
    EXPECT_EQ(engine->RemoveMotionKeyframesInRange(nan, 1.0f, 2), E_INVALIDARG);
    EXPECT_EQ(engine->RemoveMotionKeyframesInRange(-1.0f, nan, 2), E_INVALIDARG);
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 1u);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
}

// Unlike removal, the clear also empties the ledger and resets SourceDecoded. Source-region and
// chroma-key stores are separate and keep their keys.
TEST_F(RemoveAndClear, ClearEmptiesEveryMotionMapAndResetsTheLedger) {
    Add(0.25f, 127);
    Add(0.25f, 0);
    p->DegreeTrack.ListValid = 1;
    p->SourceDecoded = 1;
    p->MainView.RenderState.Dirty = 0;
    MetaSourceRegion region{0, 0, 10, 10, 0.0f};
    ASSERT_EQ(engine->AddSourceRegionKeyframe(0.5f, &region), S_OK);
    MetaShape shape{};
    ASSERT_EQ(engine->AddChromaKeyKeyframe(0.5f, &shape), S_OK);

    EXPECT_EQ(engine->ClearMotionKeyframes(), S_OK);
    for (uint32_t flag : {0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u})
        EXPECT_EQ(engine->GetMotionKeyframeCount(flag), 0u);
    EXPECT_TRUE(p->DegreeTrack.List.empty());
    EXPECT_EQ(p->DegreeTrack.ListValid, 0u);
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->EffectKeyCount, 0u);
    EXPECT_EQ(p->SourceDecoded, 0u);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
    EXPECT_EQ(engine->GetSourceRegionKeyframeCount(), 1u) << "not a motion key";
    EXPECT_EQ(engine->GetChromaKeyKeyframeCount(), 1u) << "not a motion key";
}

// The ledger is reset even though a whole-motion key is still stored, so an empty ledger does not
// mean that no motion keys exist.
TEST_F(RemoveAndClear, ClearingEffectTracksKeepsTheWholeMotionKeys) {
    Add(0.25f, 127);
    Add(0.25f, 0);
    p->ClearAllEffectTracks();
    EXPECT_EQ(engine->GetMotionKeyframeCount(0), 1u);
    for (uint32_t bit : keytest::kTrackBits) EXPECT_EQ(engine->GetMotionKeyframeCount(bit), 0u);
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->EffectKeyCount, 0u);
}

TEST_F(RemoveAndClear, ClearingAnOlderPositionTypeResetsOnlyTheLedger) {
    Add(0.25f, 127);
    // Inserted directly into the store, so this key has no entry in the ledger; the entry that
    // disappears below came from the Add.
    FindOrInsertKey(p->Motion1Keys, 0.5f);
    p->ClearMotionKeysOfMode(0);
    EXPECT_TRUE(p->Motion1Keys.Keys.empty());
    // The effect tracks keep their keys while the ledger that listed them is emptied.
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 1u);
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->EffectKeyCount, 0u);
}
