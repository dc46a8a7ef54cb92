// Whether the picture covers the frame (1), fills it in one dimension (2) or neither (0),
// and the cache the host's query is served from.
#include <gtest/gtest.h>

#include <functional>

#include "StateSaveSupport.h"
#include "engine/CPicture.h"
#include "support/EngineHandle.h"

namespace {

// 1920 x 1080 at 16:9, a 16:9 source, the unit square filling the frame, no effect.
void FullFrame(IVOM_Picture* p) {
    // Reading the output first leaves the fields not set below as the engine holds them. The
    // stride is in bytes, four to a pixel: 1920 * 4 = 7680. A failing ASSERT in this helper, as in
    // the two below, returns from the helper alone and the test goes on.
    MetaOutput out{};
    ASSERT_EQ(S_OK, p->GetOutput(&out));
    out.Width = 1920;
    out.Height = 1080;
    out.Stride = 1920 * 4;
    out.OutputAspectRatioX = 16;
    out.OutputAspectRatioY = 9;
    ASSERT_EQ(S_OK, p->SetOutput(&out));
    MetaSource source{};
    ASSERT_EQ(S_OK, p->GetSource(&source));
    source.SrcAspectRatioX = 16;
    source.SrcAspectRatioY = 9;
    ASSERT_EQ(S_OK, p->SetSource(&source));
    const MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, p->SetPosition(&pos));
}

// Changes the aspect ratio alone; the rest of the source goes back as it was read.
void Source(IVOM_Picture* p, int32_t x, int32_t y) {
    MetaSource source{};
    ASSERT_EQ(S_OK, p->GetSource(&source));
    source.SrcAspectRatioX = x;
    source.SrcAspectRatioY = y;
    ASSERT_EQ(S_OK, p->SetSource(&source));
}

// Reads, changes and writes back, so `change` starts from the position that FullFrame or an
// earlier call has set.
void Position(IVOM_Picture* p, const std::function<void(MetaPosition&)>& change) {
    MetaPosition pos{};
    ASSERT_EQ(S_OK, p->GetPosition(&pos));
    change(pos);
    ASSERT_EQ(S_OK, p->SetPosition(&pos));
}

// One step away from FullFrame and the state it leads to. `change` takes the handle, not the
// interface, because some rows write engine fields that they reach through picture().
struct Row {
    const char* name;
    std::function<void(EngineHandle&)> change;
    int32_t state;
};

const Row kRows[] = {
    {"16:9 filling the frame", [](EngineHandle&) {}, 1},
    {"4:3 pillar box",
     [](EngineHandle& e) {
         // A 4:3 picture in a 16:9 frame keeps its shape at (4/3) / (16/9) = 0.75 of the width and
         // the full height, so one dimension is filled. The next row leaves out the width and
         // expects 0, although the picture still spans the frame.
         Source(e.get(), 4, 3);
         Position(e.get(), [](MetaPosition& p) { p.Width = 0.75f; });
     },
     2},
    {"4:3 stretched", [](EngineHandle& e) { Source(e.get(), 4, 3); }, 0},
    {"centre 0.4 pixel off",
     [](EngineHandle& e) {
         // The centre is a fraction of the frame, so 0.4 / 1920 moves it by 0.4 output pixels.
         // This row still counts as covering and the one at 0.6 does not, so the tolerance ends
         // between the two.
         Position(e.get(), [](MetaPosition& p) { p.CenterX = 0.5f + 0.4f / 1920; });
     },
     1},
    {"centre 0.6 pixel off",
     [](EngineHandle& e) {
         Position(e.get(), [](MetaPosition& p) { p.CenterX = 0.5f + 0.6f / 1920; });
     },
     0},
    {"source aspect 0/0", [](EngineHandle& e) { Source(e.get(), 0, 0); }, 0},
    {"stereo depth 0",
     [](EngineHandle& e) {
         // Stereo output with depth enabled does not rule out state 1 by itself: at depth 0 the
         // picture still covers the frame, and the next row differs from this one only in its
         // depth of 0.01.
         e.picture()->Output.StereoOutputMode = 3;
         e.picture()->MainView.Placement.EnableS3Ddepth = 1;
         e.picture()->MainView.Placement.S3Ddepth = 0.0f;
     },
     1},
    {"stereo depth 0.01",
     [](EngineHandle& e) {
         e.picture()->Output.StereoOutputMode = 3;
         e.picture()->MainView.Placement.EnableS3Ddepth = 1;
         e.picture()->MainView.Placement.S3Ddepth = 0.01f;
     },
     0},
    {"output width 0", [](EngineHandle& e) { e.picture()->Output.Width = 0; }, 0},
    {"one key", [](EngineHandle& e) { AddKey(e.get(), 0.5f, UnitPosition(), DegreeTrackFlag); }, 0},
};

}  // namespace

TEST(FullFrameState, TableOfPlacements) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EngineHandle engine;
        FullFrame(engine.get());
        row.change(engine);
        EXPECT_EQ(row.state, engine.picture()->CheckFullFrame());
        // Some rows write fields directly, past the setters, so the mark is raised by hand; the
        // query then has to compute and must agree with the direct check above.
        engine.picture()->SettingsChanged = 1;
        EXPECT_EQ(row.state, engine->GetFullState());
    }
}

TEST(FullFrameState, FreshEngineAnswersWithoutComputing) {
    EngineHandle engine;
    // The check yields 0, 1 or 2, so a 5 coming back can only be the stored value.
    engine.picture()->FullFrameResult = 5;
    EXPECT_EQ(5, engine->GetFullState());
}

TEST(FullFrameState, KeyEditsAfterAQueryMakeTheNextQueryCompute) {
    for (const bool bulk : {false, true}) {
        SCOPED_TRACE(bulk);
        EngineHandle engine;
        FullFrame(engine.get());
        // Brings the stored state to 1 before the edit. Without this query, the 0 expected below
        // could come from a first computation and would not show that adding a key makes the
        // stored state stale.
        ASSERT_EQ(1, engine->GetFullState());
        const MetaPosition pos = UnitPosition();
        const float t = 0.5f;
        if (bulk)
            ASSERT_EQ(S_OK, engine->AddMotionKeyframes(0, 1, &t, &pos, nullptr, nullptr, nullptr,
                                                       nullptr, nullptr, nullptr, nullptr));
        else
            ASSERT_EQ(S_OK, AddKey(engine.get(), t, pos, PosTrackFlag));
        // The new key holds the same unit position, so the picture has not moved; having a key is
        // enough for 0, as in the row "one key".
        EXPECT_EQ(0, engine->GetFullState());
    }
}

TEST(FullFrameState, StoredStateIsServedUntilAnUnknownValueMarksItStale) {
    EngineHandle engine;
    FullFrame(engine.get());
    ASSERT_EQ(1, engine->GetFullState());
    // 0 contradicts the placement, which gives 1, so reading it back shows that a known state is
    // stored and served as given.
    EXPECT_EQ(S_OK, engine.picture()->SetFullState(0));
    EXPECT_EQ(0, engine->GetFullState());
    // 7 is not stored: the call answers S_FALSE, and the next query returns the computed 1,
    // neither 7 nor the 0 set before.
    EXPECT_EQ(S_FALSE, engine.picture()->SetFullState(7));
    EXPECT_EQ(1, engine->GetFullState());
}

TEST(FullFrameState, SavedDocumentsCarryAFreshlyComputedState) {
    EngineHandle engine;
    FullFrame(engine.get());
    // A wrong state that is not marked stale. A save that took the stored value would write 0
    // here, so the 1 in the text must have been computed by the save.
    engine.picture()->SettingsChanged = 0;
    engine.picture()->FullFrameResult = 0;
    EXPECT_EQ(1u, Occurrences(BufferText(engine.get()), "<State FullState=\"1\"/>"));
}
