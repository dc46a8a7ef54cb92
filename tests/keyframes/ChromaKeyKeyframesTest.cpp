// Chroma-key keys are a store for the host alone: editing them marks nothing stale.
#include <gtest/gtest.h>

#include "tests/support/EngineHandle.h"

// The stale markers are first put in their settled state, so any edit that touched them would
// show. Each edit must return S_OK, because one that failed early would leave them alone too and
// prove nothing.
TEST(ChromaKeyKeys, EditsTouchNoOtherState) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->MainView.RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;
    p->Output.WorkingMode = 1;
    p->MainView.SourceBuffer.SourceFrameValid = 1;
    const MetaShape shape{};
    ASSERT_EQ(engine->AddChromaKeyKeyframe(0.5f, &shape), S_OK);
    ASSERT_EQ(engine->RemoveChromaKeyKeyframe(0.5f), S_OK);
    ASSERT_EQ(engine->ClearChromaKeyKeyframes(), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
    EXPECT_EQ(p->RenderCache.Invalid, 0u);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
    EXPECT_EQ(engine->Reserved89(0.5f), S_OK);
}
