// Key operations under allocation failure: they answer E_OUTOFMEMORY instead of throwing,
// lose no key they were replacing, and leave a ledger that matches the keys they wrote.
// This executable replaces the global allocator with one that can be told to fail.
#include <gtest/gtest.h>

#include <vector>

#include "keyframes/KeyMapCopy.h"
#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/FailingAllocator.h"

namespace {

using keytest::DistinctPosition;

// Runs key operations under WithAllocations, whose number is how many allocations may succeed
// before the next one fails, and then checks what the engine kept. The fixture starts each test
// with one key at 0.5 on every track and in the whole-motion map, so the ledger holds one time and
// a count of one. Expected keys and counts follow from the order in which an operation allocates,
// so a change to that order changes the numbers here.
class AllocationFailure : public ::testing::Test {
protected:
    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    AllocationFailure() {
        const MetaPosition pos = DistinctPosition(0.5f);
        EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 127, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 0, nullptr, nullptr, 0), S_OK);
    }
    EngineHandle engine;
    // Initialised from engine, so it must stay declared after it.
    CPicture* p = engine.picture();
    const MetaPosition other = DistinctPosition(0.8f);
};

}  // namespace

TEST_F(AllocationFailure, OverwritingAKeyNeedsNoMemory) {
    EXPECT_EQ(
        WithAllocations(
            0, [&] { return engine->AddMotionKeyframe(0.5f, &other, 0, nullptr, nullptr, 0); }),
        S_OK);
    EXPECT_EQ(p->MotionKeys.Keys.at(0.5f).Value.Width, other.Width);
    MetaShape shape{};
    // This first add creates the key with memory available. Only the overwrite below runs with
    // none.
    ASSERT_EQ(engine->AddChromaKeyKeyframe(0.5f, &shape), S_OK);
    shape.ColorKey = 0x123456;
    EXPECT_EQ(WithAllocations(0, [&] { return engine->AddChromaKeyKeyframe(0.5f, &shape); }), S_OK);
    EXPECT_EQ(p->ChromaKeyKeys.Keys.at(0.5f).ColorKey, 0x123456u);
}

TEST_F(AllocationFailure, ANewKeyThatCannotBeMadeChangesNothing) {
    const size_t ledger = p->KeyTimes.size();
    // With replace, the key within the tolerance would go; it must survive the failure.
    EXPECT_EQ(
        WithAllocations(
            1,
            [&] { return engine->AddMotionKeyframe(0.500004f, &other, 2, nullptr, nullptr, 1); }),
        E_OUTOFMEMORY);
    // The one allowed allocation goes to the ledger's room and the new size key fails. The old
    // key, 4e-6 away, may therefore be removed only once its successor exists.
    ASSERT_EQ(p->SizeTrack.Keys.size(), 1u);
    EXPECT_EQ(p->SizeTrack.Keys.at(0.5f).Value.Width, DistinctPosition(0.5f).Width);
    EXPECT_EQ(p->KeyTimes.size(), ledger);
    EXPECT_EQ(p->EffectKeyCount, 1u);

    const MetaSourceRegion region{1, 2, 3, 4, 0.0f};
    EXPECT_EQ(WithAllocations(0, [&] { return engine->AddSourceRegionKeyframe(0.5f, &region); }),
              E_OUTOFMEMORY);
    EXPECT_EQ(engine->GetSourceRegionKeyframeCount(), 0u);
}

TEST_F(AllocationFailure, TracksWrittenBeforeTheFailureAreRecorded) {
    // One allocation for the ledger's room, then the position, size and shape keys.
    EXPECT_EQ(
        WithAllocations(
            4, [&] { return engine->AddMotionKeyframe(0.7f, &other, 127, nullptr, nullptr, 0); }),
        E_OUTOFMEMORY);
    EXPECT_EQ(p->PosTrack.Keys.count(0.7f), 1u);
    EXPECT_EQ(p->ShapeTrack.Keys.count(0.7f), 1u);
    // The centre offset key would have needed a fifth allocation.
    EXPECT_EQ(p->CenterOffsetTrack.Keys.count(0.7f), 0u);
    EXPECT_EQ(p->KeyTimes, (std::vector<float>{0.5f, 0.7f}));
    // The interrupted add counts once, just as a complete one does, although it reached only three
    // of the seven tracks.
    EXPECT_EQ(p->EffectKeyCount, 2u);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7) << "the keys that were written mark the caches";
}

TEST_F(AllocationFailure, InterruptedArrayLoadKeepsItsLedgerInStep) {
    const float times[] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float widths[] = {0.1f, 0.2f, 0.3f, 0.4f};
    // Marks the track's list as current, so the load itself must mark it stale even though it
    // fails part-way.
    p->SizeTrack.ListValid = 1;
    EXPECT_EQ(WithAllocations(3,
                              [&] {
                                  return engine->AddMotionKeyframes(2, 4, times, widths, widths,
                                                                    nullptr, nullptr, nullptr,
                                                                    nullptr, nullptr, nullptr);
                              }),
              E_OUTOFMEMORY);
    EXPECT_EQ(p->SizeTrack.Keys.size(), 3u) << "the key at 0.5 and two new ones";
    // The ledger keeps the order of insertion, not of time, and holds no entry for 0.3 or 0.4.
    EXPECT_EQ(p->KeyTimes, (std::vector<float>{0.5f, 0.1f, 0.2f}));
    EXPECT_EQ(p->EffectKeyCount, 3u);
    float t;
    MetaPosition pos;
    // By time the keys are 0.1, 0.2 and 0.5, so index 2 is the key at 0.5. A list left from before
    // the load would not have it there.
    ASSERT_EQ(engine->GetMotionKeyframe(2, &t, &pos, 2), S_OK)
        << "the list follows the keys written";
    EXPECT_EQ(t, 0.5f);
}

TEST_F(AllocationFailure, ReadsThatRebuildAListReportTheFailureAndRecover) {
    float t;
    MetaPosition pos;
    EXPECT_EQ(WithAllocations(0, [&] { return engine->GetMotionKeyframe(0, &t, &pos, 0); }),
              E_OUTOFMEMORY);
    uint32_t interp;
    EaseParams ease;
    EXPECT_EQ(WithAllocations(
                  0, [&] { return engine->GetTrackKeyframe(16, 0, &t, &pos, &interp, &ease); }),
              E_OUTOFMEMORY);
    // The same reads succeed once memory is back, so a failed rebuild must not leave its list
    // marked as current.
    EXPECT_EQ(engine->GetMotionKeyframe(0, &t, &pos, 0), S_OK);
    EXPECT_EQ(engine->GetTrackKeyframe(16, 0, &t, &pos, &interp, &ease), S_OK);
    EXPECT_EQ(t, 0.5f);
}

// The map's value type selects the track to copy. That track holds the fixture's key at 0.5, so
// the copy has to allocate, and the caller's key at 0.9 may be dropped only after the whole copy
// has succeeded.
TEST_F(AllocationFailure, FailedMapCopyLeavesTheCallersMapAlone) {
    KeyMap<MotionDegreeValue> copy;
    copy[0.9f] = {};
    EXPECT_EQ(WithAllocations(0, [&] { return p->CopyKeyMap(&copy); }), E_OUTOFMEMORY);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.count(0.9f), 1u);
}
