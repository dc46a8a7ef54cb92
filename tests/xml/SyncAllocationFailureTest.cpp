// A motion-mode sync that runs out of memory at any allocation leaves the keys and the
// records as they were, and the file save it stops writes no file.
#include <gtest/gtest.h>

#include <filesystem>

#include "StateSaveSupport.h"
#include "engine/CPicture.h"
#include "support/ByteCompare.h"
#include "support/EngineHandle.h"
#include "support/FailingAllocator.h"
#include "support/TempFolder.h"

// Each round builds a fresh engine and allows the sync one allocation more than the round before,
// starting from none, so the point of failure moves through the whole sync. The first round that
// returns S_OK ends the loop.
TEST(SyncAllocationFailure, EveryFailedAllocationChangesNothing) {
    TempFolder folder;
    const std::u16string path = folder.Child16("stopped.xml");
    bool synced = false;
    long failures = 0;
    // The limit of 5000 only stops a sync that never succeeds; in that case synced stays false and
    // the check after the loop reports it.
    for (long allowed = 0; !synced && allowed < 5000; ++allowed) {
        EngineHandle engine;
        CPicture* p = engine.picture();
        MetaPosition pos = UnitPosition();
        ASSERT_EQ(S_OK, AddKey(engine.get(), 0.2f, pos, PosTrackFlag));
        pos.Height = 0.5f;
        ASSERT_EQ(S_OK, AddKey(engine.get(), 0.6f, pos, SizeTrackFlag));
        ASSERT_EQ(S_OK, AddKey(engine.get(), 0.9f, pos, WholeMotionFlag));
        // The copies are taken outside WithAllocations, so their own memory does not use up the
        // allowance being tested.
        const auto motionKeys = p->MotionKeys.Keys;
        const auto keyTimes = p->KeyTimes;
        const MetaPosition position = p->MainView.Position;
        const MetaPosition1 position1 = p->MainView.Position1;
        const MetaPosition2 position2 = p->MainView.Position2;

        const HRESULT hr = WithAllocations(allowed, [&] { return p->SyncMotionModes(); });
        synced = hr == S_OK;
        if (synced) break;
        ++failures;
        EXPECT_EQ(E_OUTOFMEMORY, hr) << allowed;
        ASSERT_EQ(motionKeys.size(), p->MotionKeys.Keys.size()) << allowed;
        // The key at 0.9 is the one added with WholeMotionFlag; the size check alone would miss a
        // key moved to another time.
        EXPECT_EQ(1u, p->MotionKeys.Keys.count(0.9f)) << allowed;
        EXPECT_EQ(keyTimes, p->KeyTimes) << allowed;
        EXPECT_TRUE(EqualBytes(position, p->MainView.Position)) << allowed;
        EXPECT_TRUE(EqualBytes(position1, p->MainView.Position1)) << allowed;
        EXPECT_TRUE(EqualBytes(position2, p->MainView.Position2)) << allowed;
        EXPECT_TRUE(p->Motion1Keys.Keys.empty()) << allowed;

        // The save runs on the engine whose sync has just failed, with the same allowance. The
        // path is shared by the rounds, so a file written in one of them would show up here.
        EXPECT_NE(S_OK,
                  WithAllocations(allowed, [&] { return engine->SaveXmlFile(path.c_str()); }));
        EXPECT_FALSE(std::filesystem::exists(folder.Child("stopped.xml"))) << allowed;
    }
    EXPECT_TRUE(synced);
    EXPECT_GT(failures, 3);  // the copies, the bake and the legacy lists each allocate
}
