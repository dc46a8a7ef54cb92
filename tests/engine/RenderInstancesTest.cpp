// Render instances copy the settings of the moment they are made; releasing buffers
// removes them unless one is rendering.
#include <gtest/gtest.h>

#include "platform/VirtualMemory.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

// Makes render instances from the current settings and checks what they copy, what they start
// without, and when they are removed. Later changes to the main view must not reach an existing
// instance, so a render can go on with the settings it began with. ReleaseBuffers drops the
// instances and the shared mask, but a single instance with Busy set keeps both and turns the
// result into E_FAIL.
TEST(RenderInstances, CopyTheSettingsOfTheirMoment) {
    EngineHandle engine;
    MetaPosition pos;
    engine->GetPosition(&pos);
    pos.CenterX = 0.3f;
    engine->SetPosition(&pos);
    MetaSourceRegion region{1, 2, 3, 4, 0};
    engine->SetSourceRegion(&region);

    ASSERT_EQ(engine->SetInstanceCount(3), S_OK);
    CPicture* p = engine.picture();
    ASSERT_EQ(p->Instances.size(), 3u);
    for (const RenderInstance& instance : p->Instances) {
        EXPECT_EQ(instance.View.Position.CenterX, 0.3f);
        EXPECT_TRUE(EqualBytes(instance.View.Source, p->MainView.Source));
        EXPECT_EQ(instance.View.Region.Region.Right, 3);
        EXPECT_EQ(instance.View.Region.Enabled, 1u);
        EXPECT_EQ(instance.View.Placement.CenterX, p->MainView.Placement.CenterX);
        // The two older position records do not follow the working position. They hold the whole
        // frame, width 1 and corners at plus and minus 0.5, although the working picture has its
        // centre at 0.3.
        EXPECT_EQ(instance.View.Position1.Width, 1.0f);
        EXPECT_EQ(instance.View.Position2.X1, -0.5f);
        EXPECT_EQ(instance.View.Position2.Y3, 0.5f);
        // Settings are copied but pixel buffers are not: an instance starts without a decoded
        // source and with its three layers still to be drawn.
        EXPECT_EQ(instance.DecodedSource.Base.Get(), nullptr);
        EXPECT_EQ(instance.View.RenderState.Dirty, 7);
        EXPECT_EQ(instance.Busy, 0u);
    }

    // The main view moves after the instances were made; they must keep 0.3.
    pos.CenterX = 0.9f;
    engine->SetPosition(&pos);
    for (const RenderInstance& instance : p->Instances)
        EXPECT_EQ(instance.View.Position.CenterX, 0.3f);
}

TEST(RenderInstances, NoCountMeansNoInstances) {
    EngineHandle engine;
    engine->SetInstanceCount(2);
    EXPECT_EQ(engine->SetInstanceCount(0), S_OK);
    EXPECT_TRUE(engine.picture()->Instances.empty());
    engine->SetInstanceCount(2);
    // A negative count acts like zero and removes the instances that exist.
    EXPECT_EQ(engine->SetInstanceCount(-3), S_OK);
    EXPECT_TRUE(engine.picture()->Instances.empty());
}

TEST(ReleaseBuffers, TwiceInARow) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    // A real block is planted here so that the release has something to free; a new picture might
    // have none to show it.
    p->MainView.RenderState.FaceLayer.Base = platform::VirtualBlock::Allocate(4096);
    p->MaskLoaded = 1;
    ASSERT_EQ(engine->ReleaseBuffers(), S_OK);
    EXPECT_EQ(p->MainView.RenderState.FaceLayer.Base.Get(), nullptr);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
    EXPECT_EQ(p->MaskLoaded, 0u);
    // The second call finds the buffers already gone and must still succeed.
    EXPECT_EQ(engine->ReleaseBuffers(), S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
}

TEST(ReleaseBuffers, BusyInstanceKeepsTheInstancesAndTheSharedMask) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    ASSERT_EQ(engine->SetInstanceCount(2), S_OK);
    p->MaskImage.Base = platform::VirtualBlock::Allocate(4096);
    p->MaskLoaded = 1;
    // Only the second of the two instances is busy, so the check has to look past the first one.
    p->Instances[1].Busy = 1;
    EXPECT_EQ(engine->ReleaseBuffers(), E_FAIL);
    EXPECT_EQ(p->Instances.size(), 2u);
    EXPECT_NE(p->MaskImage.Base.Get(), nullptr);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);

    // Once nothing is rendering, the same call removes the instances and frees the mask, so the
    // earlier refusal leaves no lasting state behind.
    p->Instances[1].Busy = 0;
    EXPECT_EQ(engine->ReleaseBuffers(), S_OK);
    EXPECT_TRUE(p->Instances.empty());
    EXPECT_EQ(p->MaskImage.Base.Get(), nullptr);
}
