// Creating, using and destroying engine objects through the two exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "VOM_Picture.h"
#include "engine/SiblingModules.h"
#include "platform/Library.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

// Exercises the life of engine objects: releasing null, two objects side by side, the reserved
// calls, the values right after construction, and which sibling modules get loaded. EngineHandle
// owns an object for the length of its scope, so the end of a block is the moment of destruction.
// ModuleIsLoaded asks the dynamic loader directly, which also works once the object is gone.
bool ModuleIsLoaded(const char* fileName) {
    const std::string path = platform::ModuleFolder() + fileName;
    // RTLD_NOLOAD yields a handle only if the library is already resident, so asking does not load
    // it and spoil the answer.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    // A successful dlopen adds a reference even with RTLD_NOLOAD; without this call the query
    // itself would keep the module in memory.
    dlclose(handle);
    return true;
}

}  // namespace

TEST(Lifecycle, ReleaseOfNullDoesNothing) { EXPECT_EQ(ReleasePiPHost(nullptr), 0); }

TEST(Lifecycle, ObjectsAreIndependent) {
    EngineHandle a;
    EngineHandle b;
    ASSERT_NE(a.get(), nullptr);
    ASSERT_NE(b.get(), nullptr);
    ASSERT_NE(a.get(), b.get());

    MetaPosition1 moved{};
    moved.CenterX = 0.25f;
    moved.Width = 0.5f;
    ASSERT_EQ(a.picture()->SetPosition1(&moved), S_OK);

    MetaPosition1 fromB;
    ASSERT_EQ(b.picture()->GetPosition1(&fromB), S_OK);
    // These are the construction defaults, not the 0.25 and 0.5 given to the other object, so the
    // two share no position state.
    EXPECT_EQ(fromB.CenterX, 0.5f);
    EXPECT_EQ(fromB.Width, 0.8f);
    EXPECT_EQ(b.picture()->SettingsChanged, 0u);
}

TEST(Lifecycle, ReservedOperationsSucceedAndChangeNothing) {
    EngineHandle engine;
    MetaPosition posBefore, posAfter;
    MetaOutput outBefore, outAfter;
    MetaSource srcBefore, srcAfter;
    engine->GetPosition(&posBefore);
    engine->GetOutput(&outBefore);
    engine->GetSource(&srcBefore);

    EXPECT_EQ(engine->Reserved51(), S_OK);
    EXPECT_EQ(engine->Reserved52(), S_OK);
    EXPECT_EQ(engine->Reserved89(0.5f), S_OK);

    engine->GetPosition(&posAfter);
    engine->GetOutput(&outAfter);
    engine->GetSource(&srcAfter);
    // Whole records are compared, so a change in a field that is not named here shows as well.
    EXPECT_TRUE(EqualBytes(posBefore, posAfter));
    EXPECT_TRUE(EqualBytes(outBefore, outAfter));
    EXPECT_TRUE(EqualBytes(srcBefore, srcAfter));
    EXPECT_EQ(engine.picture()->SettingsChanged, 0u);
}

TEST(Lifecycle, MotionTangentsAreNotOffered) {
    EngineHandle engine;
    EXPECT_EQ(engine->CalcMotionTangents(), E_NOTIMPL);
}

TEST(Lifecycle, ConstructionState) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    EXPECT_EQ(p->DocumentVersion, 1.0f);
    EXPECT_EQ(p->LoadMotionKeys, 1u);
    EXPECT_EQ(p->PreloadEnabled, 1u);
    EXPECT_EQ(p->SequenceDuration, 15000u);
    EXPECT_EQ(p->KeyerAlgorithm, 2u);
    EXPECT_EQ(p->PixelAspect, 1.0f);
    EXPECT_EQ(p->ScaleX, 1.0f);
    EXPECT_EQ(p->ScaleY, 1.0f);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 7);
    EXPECT_EQ(p->RenderCache.Invalid, 1u);
    EXPECT_EQ(p->RenderCache.HeapThreshold, static_cast<int32_t>(p->PageSize));
    EXPECT_GE(p->ProcessorCount, 1u);
    EXPECT_EQ(p->ThreadPool.MaxThreads(), p->ProcessorCount);
    // The first placement is unrotated (cosine 1) and its centre is half of its right and bottom
    // edges: 160 / 2 = 80 and 120 / 2 = 60.
    EXPECT_EQ(p->MainView.Placement.CenterX, 80.0f);
    EXPECT_EQ(p->MainView.Placement.CenterY, 60.0f);
    EXPECT_EQ(p->MainView.Placement.Right, 160);
    EXPECT_EQ(p->MainView.Placement.Bottom, 120);
    EXPECT_EQ(p->MainView.Placement.Cos, 1.0f);
    // This is 10 degrees in radians, 10 / 180 * 3.14159 = 0.174533, compared exactly with the
    // float literal.
    EXPECT_EQ(p->KeyStats.RangeHRadians, 0.174533f);
    EXPECT_EQ(p->KeyStats.RangeS, 20);
    EXPECT_EQ(p->KeyStats.Range, 15);
    EXPECT_EQ(p->KeyStats.EdgeSharpness, 1.5f);
    EXPECT_EQ(p->MotionBlurVector.Strength, 1.0f);
    EXPECT_EQ(p->MotionBlurVector.FrameSamples, 16);
    EXPECT_EQ(p->MotionBlurVector.WidthRatio, 1.0f);
}

TEST(Lifecycle, SiblingModulesFromTheEngineFolder) {
    {
        // The inner block destroys the engine before the last check, so that check covers the
        // destructor too.
        EngineHandle engine;
        EXPECT_NE(engine.picture()->Decoder, nullptr);
        EXPECT_NE(engine.picture()->Velmora, nullptr);
        EXPECT_EQ(engine.picture()->Dorvix, nullptr);
        EXPECT_EQ(engine.picture()->DorvixModule, nullptr);
        EXPECT_FALSE(ModuleIsLoaded(kDorvixModuleName));
    }
    // Destroying an object that never needed the stereoscopic module does not load it.
    EXPECT_FALSE(ModuleIsLoaded(kDorvixModuleName));
}
