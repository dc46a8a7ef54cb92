// Constant-speed paths exist exactly for the position segments that move on a Bezier
// curve with an ease type, and follow the output they are measured in.
#include <gtest/gtest.h>

#include "keyframes/KeyDefaults.h"
#include "tests/support/EngineHandle.h"

namespace {

MotionKeyframe<MotionPosValue>& PutPosKey(CPicture* p, float t, int32_t interp, int32_t pinterp,
                                          float x) {
    MotionKeyframe<MotionPosValue>& key = FindOrInsertKey(p->PosTrack, t);
    key.Keyframe = t;
    key.Value.Time = t;
    key.Value.CenterX = x;
    key.Value.CenterY = 0.5f;
    key.Interp = interp;
    key.PInterp = pinterp;
    return key;
}

void UpdateAround(CPicture* p, float t) {
    const MotionKeyframe<MotionPosValue> copy = p->PosTrack.Keys.at(t);
    p->UpdateMotionPathsAroundKey(&copy);
}

}  // namespace

TEST(MotionPathUpdate, OnlyQualifyingSegmentsGetAPath) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    PutPosKey(p, 0.0f, 2, 3, 0.1f);   // Bezier with an ease: qualifies
    PutPosKey(p, 0.25f, 1, 3, 0.3f);  // linear: no path
    PutPosKey(p, 0.5f, 2, 0, 0.5f);   // no ease type: no path
    PutPosKey(p, 0.75f, 2, 7, 0.7f);  // qualifies
    PutPosKey(p, 1.0f, 2, 7, 0.9f);   // last key: no segment starts here
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) UpdateAround(p, t);

    ASSERT_EQ(p->MotionPaths.size(), 2u);
    EXPECT_EQ(p->MotionPaths.count(0.0f), 1u);
    EXPECT_EQ(p->MotionPaths.count(0.75f), 1u);
    // A quarter of a 15 s clip at 30 fps spans 112.5 frames, rounded half up.
    EXPECT_EQ(p->MotionPaths.at(0.0f).SampleCount(), 113);
}

TEST(MotionPathUpdate, SingleKeyBuildsNothing) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    PutPosKey(p, 0.5f, 2, 3, 0.5f);
    UpdateAround(p, 0.5f);
    EXPECT_TRUE(p->MotionPaths.empty());
}

TEST(MotionPathUpdate, ClipLengthChangeRebuildsThePaths) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    PutPosKey(p, 0.0f, 2, 3, 0.1f);
    PutPosKey(p, 0.5f, 2, 3, 0.9f);
    UpdateAround(p, 0.0f);
    ASSERT_EQ(p->MotionPaths.at(0.0f).SampleCount(), 225);  // 7.5 s at 30 fps

    MetaOutput out;
    engine->GetOutput(&out);
    out.Duration = 30000;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    EXPECT_EQ(p->MotionPaths.at(0.0f).SampleCount(), 450);

    out.Width = 640;  // a size change rebuilds as well: the path is measured in pixels
    out.Stride = 2560;
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    const auto& polyline = p->MotionPaths.at(0.0f).Polyline();
    ASSERT_FALSE(polyline.empty());
    EXPECT_FLOAT_EQ(polyline.back().x, 0.9f * 640.0f);
}

TEST(MotionPathUpdate, NearbyStartTimeReplacesTheOldPath) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    PutPosKey(p, 0.3f, 2, 3, 0.1f);
    PutPosKey(p, 0.6f, 2, 3, 0.9f);
    UpdateAround(p, 0.3f);
    const MotionPosValue from{0.300004f, 0.1f, 0.5f, 0, 0, 0, 0};
    const MotionPosValue to{0.6f, 0.9f, 0.5f, 0, 0, 0, 0};
    p->BuildMotionPathSegment(&from, &to);
    ASSERT_EQ(p->MotionPaths.size(), 1u);
    EXPECT_EQ(p->MotionPaths.begin()->first, 0.300004f);
}
