// The output record drives the scale factors, the pixel aspect, the worker limit and
// the stereoscopic display.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/SiblingModules.h"
#include "platform/Library.h"
#include "tests/support/EngineHandle.h"

namespace {

// Writes output records and checks what the picture derives from them: scale factors, pixel
// aspect, stale marks, the worker limit and the stereoscopic module. OutputOf fetches the current
// record so that a test edits a few fields and sends the rest back unchanged. The marks test first
// clears the flags by hand, because a new picture starts with them set and a fresh mark would not
// show.
MetaOutput OutputOf(IVOM_Picture* e) {
    MetaOutput out;
    e->GetOutput(&out);
    return out;
}

}  // namespace

TEST(OutputSettings, ScaleFactorsFollowTheFrameSize) {
    EngineHandle engine;
    MetaOutput out = OutputOf(engine.get());
    out.Width = 640;
    out.Height = 480;
    out.Stride = 2560;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    // The factors are relative to the default 320 x 240 frame: 640 / 320 = 2 and 480 / 240 = 2.
    EXPECT_EQ(engine.picture()->ScaleX, 2.0f);
    EXPECT_EQ(engine.picture()->ScaleY, 2.0f);
    EXPECT_EQ(engine.picture()->PixelAspect, 1.0f);
}

TEST(OutputSettings, PixelAspectOfAnamorphicFrame) {
    EngineHandle engine;
    MetaOutput out = OutputOf(engine.get());
    out.Width = 720;
    out.Height = 576;
    out.Stride = 2880;
    out.OutputAspectRatioX = 16;
    out.OutputAspectRatioY = 9;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    // The ratio is width times aspect Y over height times aspect X: 720 * 9 = 6480 and 576 * 16 =
    // 9216.
    EXPECT_EQ(engine.picture()->PixelAspect, 0.703125f);  // 6480 / 9216
}

TEST(OutputSettings, ZeroAspectTakesTheFrameSize) {
    EngineHandle engine;
    MetaOutput out = OutputOf(engine.get());
    out.Width = 500;
    out.Height = 300;
    // One zero term is enough to have both replaced by the frame size; the pixel aspect is then
    // 500 * 300 / (300 * 500) = 1.
    out.OutputAspectRatioX = 0;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    const MetaOutput stored = OutputOf(engine.get());
    EXPECT_EQ(stored.OutputAspectRatioX, 500);
    EXPECT_EQ(stored.OutputAspectRatioY, 300);
    EXPECT_EQ(engine.picture()->PixelAspect, 1.0f);
}

TEST(OutputSettings, DegenerateSizesKeepTheLastPixelAspect) {
    EngineHandle engine;
    MetaOutput out = OutputOf(engine.get());
    out.Width = 720;
    out.Height = 576;
    out.OutputAspectRatioX = 16;
    out.OutputAspectRatioY = 9;
    engine->SetOutput(&out);
    // A zero or negative height gives no usable ratio. The call still succeeds, and the 0.703125
    // of the earlier 720 x 576 record stays.
    for (int32_t height : {0, -5}) {
        out.Height = height;
        EXPECT_EQ(engine->SetOutput(&out), S_OK);
        EXPECT_EQ(engine.picture()->PixelAspect, 0.703125f) << height;
    }
    // Products beyond 32 bits are taken in 64 bits.
    out.Width = 100000;
    // The products here are 100000 * 50000 = 5e9 and 100000 * 100000 = 1e10, both above the 32-bit
    // range, and their ratio is 0.5.
    out.Height = 100000;
    out.OutputAspectRatioX = 100000;
    out.OutputAspectRatioY = 50000;
    EXPECT_EQ(engine->SetOutput(&out), S_OK);
    EXPECT_EQ(engine.picture()->PixelAspect, 0.5f);
}

TEST(OutputSettings, MarksFollowWhatChanged) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaOutput out = OutputOf(engine.get());
    // Layers and cache are put in the current state and the source flags set to valid, so each
    // mark seen below comes from SetOutput.
    p->MainView.RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;
    p->MainView.SourceBuffer.SourceFrameValid = 1;
    p->SourceDecoded = 1;
    out.Duration = 30000;  // only the clip length: the cache, not the layers or the source
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
    EXPECT_EQ(p->RenderCache.Invalid, 1u);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
    EXPECT_EQ(p->SourceDecoded, 1u);

    p->RenderCache.Invalid = 0;
    // Unlike the clip length, the quality affects the drawn layers and the prepared source frame,
    // so both go stale along with the cache.
    out.OutputQuality = 1;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
    EXPECT_EQ(p->RenderCache.Invalid, 1u);

    p->RenderCache.Invalid = 0;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);  // the same record again
    EXPECT_EQ(p->RenderCache.Invalid, 0u);
    // This is a flag and not a count: three successful calls leave it at 1.
    EXPECT_EQ(p->SettingsChanged, 1u);
}

TEST(OutputSettings, WorkerLimit) {
    EngineHandle engine;
    MetaOutput out = OutputOf(engine.get());
    out.WorkerCount = 3;
    engine->SetOutput(&out);
    EXPECT_EQ(engine.picture()->ThreadPool.MaxThreads(), 3u);
    // Zero is handed to the pool as it is and does not bring back the processor count set at
    // construction.
    out.WorkerCount = 0;
    engine->SetOutput(&out);
    EXPECT_EQ(engine.picture()->ThreadPool.MaxThreads(), 0u);
}

TEST(StereoDistance, SameTypeLoadsNothing) {
    EngineHandle engine;
    // Type 0 is already in force, so the module is not needed; the call still counts as a settings
    // change.
    ASSERT_EQ(engine->SetS3DDistanceType(0), S_OK);
    EXPECT_EQ(engine.picture()->DorvixModule, nullptr);
    EXPECT_EQ(engine.picture()->SettingsChanged, 1u);
}

TEST(StereoDistance, NewTypeTakesItsBoundsFromTheModule) {
    EngineHandle engine;
    ASSERT_EQ(engine->SetS3DDistanceType(1), S_OK);
    ASSERT_NE(engine.picture()->Dorvix, nullptr);
    float lower = 0, upper = 0;
    // The bounds are read from the loaded module itself, so the test holds whatever numbers the
    // module uses.
    engine.picture()->Dorvix->GetDepthBounds(&lower, &upper);
    MetaS3D s3d;
    engine->GetS3DDistance(&s3d);
    EXPECT_EQ(s3d.DistanceType, 1u);
    EXPECT_EQ(s3d.DepthLowerBound, lower);
    EXPECT_EQ(s3d.DepthUpperBound, upper);
    EXPECT_EQ(engine.picture()->MainView.RenderState.Dirty, 7);
}

TEST(StereoDistance, StereoOutputLoadsTheModuleOnce) {
    EngineHandle engine;
    MetaOutput out = OutputOf(engine.get());
    out.StereoOutputMode = 3;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    platform::ModuleHandle first = engine.picture()->DorvixModule;
    ASSERT_NE(first, nullptr);
    // The width makes the second record differ, so SetOutput has a real change to handle while
    // stereo output stays on. An equal handle shows that the module was kept.
    out.Width = 640;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    EXPECT_EQ(engine.picture()->DorvixModule, first);
}
