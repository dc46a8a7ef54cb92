// Baking the effect tracks into the whole-motion map: the key times, the fields each baked
// key takes from where, what a repeated bake leaves, and what clearing tracks empties.
#include <gtest/gtest.h>

#include <vector>

#include "keyframes/KeySnapshot.h"
#include "keyframes/KeyTestSupport.h"
#include "motion/KeySetup.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::MotionKeysOf;
using keytest::WalkAllTracks;

class EffectTrackBake : public testing::Test {
protected:
    EngineHandle engine;
    // Bound through engine, so engine has to be declared first: members are initialised in order
    // of declaration.
    CPicture& p = *engine.picture();

    // A key on the tracks of `flag` through the interface, as a host adds it.
    void Add(float t, const MetaPosition& v, uint32_t flag, uint32_t interp = InterpLinear) {
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_EQ(engine->AddMotionKeyframe(t, &v, flag, &interp, nullptr, 0), S_OK);
    }
    // A Bezier position key that moves at constant speed, so that it has a motion path.
    void AddPathKey(float t, const MetaPosition& v) {
        const uint32_t interp = InterpBezier;
        // Starting from the defaults for this time leaves PInterp as the only ease value that
        // differs.
        EaseParams ease = DefaultEase(t);
        ease.PInterp = 1;
        ASSERT_EQ(engine->AddMotionKeyframe(t, &v, PosTrackFlag, &interp, &ease, 0), S_OK);
    }
    // Fields that are not named here keep the defaults of the type, so a key can go to any track
    // without setting every field.
    MetaPosition At(float cx, float cy, float w = 1.0f, float h = 1.0f) {
        MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
        v.CenterX = cx;
        v.CenterY = cy;
        v.Width = w;
        v.Height = h;
        return v;
    }
    std::vector<float> MotionKeyTimes() {
        std::vector<float> times;
        for (const auto& [t, key] : p.MotionKeys.Keys) times.push_back(t);
        return times;
    }
};

// ClearEffectTracks(0) clears no track but still bakes. The baked times are the union of all track
// times: 0 and 1 from the position keys, 0.5 from the size key.
TEST_F(EffectTrackBake, CentreBetweenPositionKeysAndSizeFromItsTrack) {
    Add(0.0f, At(0.2f, 0.3f), PosTrackFlag);
    Add(1.0f, At(0.8f, 0.5f), PosTrackFlag);
    Add(0.5f, At(0, 0, 0.4f, 0.6f), SizeTrackFlag);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);

    EXPECT_EQ(p.KeyTimes, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    ASSERT_EQ(MotionKeyTimes(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    const MetaPosition& middle = p.MotionKeys.Keys.at(0.5f).Value;
    // Halfway along the straight segment from (0.2, 0.3) to (0.8, 0.5).
    EXPECT_FLOAT_EQ(middle.CenterX, 0.5f);
    EXPECT_FLOAT_EQ(middle.CenterY, 0.4f);
    // The one size key holds before and after it.
    for (const auto& [t, key] : p.MotionKeys.Keys) {
        EXPECT_EQ(key.Value.Width, 0.4f) << t;
        EXPECT_EQ(key.Value.Height, 0.6f) << t;
        EXPECT_EQ(key.TrackFlag, 0) << t;
    }
    // At a position key the centre is that key's own value, with no curve in between, so it can be
    // compared exactly.
    EXPECT_EQ(p.MotionKeys.Keys.at(0.0f).Value.CenterX, 0.2f);
    EXPECT_EQ(p.MotionKeys.Keys.at(1.0f).Value.CenterY, 0.5f);
}

// Three tracks with different times give five baked keys, at 0, 0.25, 0.5, 0.75 and 1. Evaluating
// the tracks directly at each of these times must give the same fields.
TEST_F(EffectTrackBake, EachBakedKeyIsTheEvaluationAtItsTime) {
    Add(0.0f, At(0.2f, 0.3f), PosTrackFlag);
    Add(1.0f, At(0.8f, 0.5f), PosTrackFlag);
    Add(0.25f, At(0, 0, 0.4f, 0.6f), SizeTrackFlag);
    Add(0.75f, At(0, 0, 0.8f, 0.2f), SizeTrackFlag);
    MetaPosition turned = At(0, 0);
    turned.Degree = 90.0f;
    Add(0.5f, turned, DegreeTrackFlag);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);

    const std::vector<keytest::ReadKey> baked = MotionKeysOf(p);
    ASSERT_EQ(baked.size(), 5u);
    for (const keytest::ReadKey& key : baked) {
        // This has to come before GetPosition, which reads the position that the evaluation has
        // just set.
        ASSERT_EQ(engine->ApplyMotionAtTime(key.Time, AllTracksFlag, 0), S_OK);
        MetaPosition now{};
        engine->GetPosition(&now);
        for (uint32_t flag : keytest::kTrackBits) {
            // The centre gets a comparison with a tolerance below, so it is left out of the exact
            // one.
            if (flag == PosTrackFlag) continue;
            EXPECT_TRUE(keytest::SameFields(flag, key.Value, now)) << key.Time << " " << flag;
        }
        // Between position keys the centre comes from the whole-motion curve, which rounds
        // on its own way to the same straight line.
        EXPECT_NEAR(key.Value.CenterX, now.CenterX, 1e-6) << key.Time;
        EXPECT_NEAR(key.Value.CenterY, now.CenterY, 1e-6) << key.Time;
    }
}

// A bake reads the tracks and must not alter them; a second bake then starts from the same input
// and ends in the same map. Four position times and the size key at 0.45 make five keys.
TEST_F(EffectTrackBake, RepeatedBakeChangesNothing) {
    const float times[] = {0.0f, 0.3f, 0.6f, 1.0f};
    const float xs[] = {0.1f, 0.4f, 0.7f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        MetaPosition v = At(xs[i], 0.5f - 0.1f * i);
        v.TangentVectorX1 = -0.05f;
        v.TangentVectorY1 = 0.02f;
        v.TangentVectorX2 = 0.05f;
        v.TangentVectorY2 = -0.02f;
        Add(times[i], v, PosTrackFlag, InterpBezier);
    }
    ASSERT_EQ(engine->SetPosEaseSpan(PosTrackFlag, 0, 3, 35, nullptr, nullptr), S_OK);
    Add(0.45f, At(0, 0, 0.5f, 0.7f), SizeTrackFlag);

    const auto tracks = WalkAllTracks(engine.get());
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);
    const auto once = MotionKeysOf(p);
    EXPECT_EQ(once.size(), 5u);
    EXPECT_EQ(WalkAllTracks(engine.get()), tracks);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);
    EXPECT_EQ(MotionKeysOf(p), once);
    EXPECT_EQ(WalkAllTracks(engine.get()), tracks);
}

// There is no position key at 0.25 whose timing the baked key could take over, so it gets Interp 1
// and the default ease for its time.
TEST_F(EffectTrackBake, KeyFromAnotherTrackAloneTakesTheWholeDefaultTiming) {
    Add(0.25f, At(0, 0, 0.5f, 0.5f), SizeTrackFlag);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);
    ASSERT_EQ(p.MotionKeys.Keys.size(), 1u);
    const MotionKeyframe<MetaPosition>& key = p.MotionKeys.Keys.at(0.25f);
    EXPECT_EQ(key.Keyframe, 0.25f);
    EXPECT_EQ(key.Value.Width, 0.5f);
    EXPECT_EQ(key.Interp, 1);
    // No ease type or span, the default handles and strengths, its own time on the curve.
    keytest::ExpectSameEase(EaseOfKey(0.25f, key), DefaultEase(0.25f), 0.25f);
}

// The bake joins times by equality, not by tolerance. The position, size and opacity keys at
// exactly 0.5 become one baked key, while the degree key 0.000004 later keeps its own.
TEST_F(EffectTrackBake, TimesAreOneOnlyWhenEqual) {
    const float near = 0.5f + 4e-6f;  // within the key tolerance, yet another float
    Add(0.5f, At(0.3f, 0.3f), PosTrackFlag | SizeTrackFlag);
    Add(near, At(0, 0, 0.5f, 0.5f), DegreeTrackFlag);
    Add(0.5f, At(0, 0, 0.5f, 0.5f), OpacityTrackFlag);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);
    EXPECT_EQ(p.KeyTimes, (std::vector<float>{0.5f, near}));
    EXPECT_EQ(MotionKeyTimes(), (std::vector<float>{0.5f, near}));
}

// Each add logs its time as it comes, so the list holds 0.75 twice and is unsorted until the bake
// rebuilds it from the tracks.
TEST_F(EffectTrackBake, ARebuildOrdersAndThinsTheAddedTimes) {
    for (float t : {0.75f, 0.25f, 0.75f, 0.5f}) Add(t, At(0.5f, t), PosTrackFlag);
    EXPECT_EQ(p.KeyTimes.size(), 4u);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);
    EXPECT_EQ(p.KeyTimes, (std::vector<float>{0.25f, 0.5f, 0.75f}));
}

// The bake replaces the whole-motion map and does not merge into it. With no effect keys there are
// no times to bake, so even a key that was added to that map directly is lost.
TEST_F(EffectTrackBake, WithoutEffectKeysTheWholeMotionMapEmpties) {
    Add(0.5f, At(0.3f, 0.3f), WholeMotionFlag);
    ASSERT_EQ(engine->ClearEffectTracks(0), S_OK);
    EXPECT_TRUE(p.KeyTimes.empty());
    EXPECT_TRUE(p.MotionKeys.Keys.empty());
}

// Clearing the size track bakes again in the same call, so its time 0.5 leaves the whole-motion
// map and only 0 and 1 remain. The paths belong to the position keys and must survive.
TEST_F(EffectTrackBake, ClearingOneTrackKeepsTheOthersAndThePaths) {
    AddPathKey(0.0f, At(0.2f, 0.3f));
    AddPathKey(1.0f, At(0.8f, 0.5f));
    Add(0.5f, At(0, 0, 0.4f, 0.6f), SizeTrackFlag);
    // Without this check, having no paths before and after would also pass the comparison at the
    // end.
    ASSERT_FALSE(p.MotionPaths.empty());
    const size_t paths = p.MotionPaths.size();
    ASSERT_EQ(engine->ClearEffectTracks(SizeTrackFlag), S_OK);
    EXPECT_TRUE(p.SizeTrack.Keys.empty());
    EXPECT_EQ(MotionKeyTimes(), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(p.MotionPaths.size(), paths);
}

// Both flags empty the same things and differ only in the ledger count: 127 sets it back to zero,
// 255 leaves it standing.
struct ClearAllCase {
    uint32_t Flag;
    bool LedgerRestarts;
};

class ClearEveryTrack : public EffectTrackBake, public testing::WithParamInterface<ClearAllCase> {};

TEST_P(ClearEveryTrack, EmptiesTracksPathsAndTimes) {
    AddPathKey(0.0f, At(0.2f, 0.3f));
    Add(1.0f, At(0.8f, 0.5f), AllTracksFlag);
    // Replaces the linear position key that the add to all tracks put at 1.0, so both ends of the
    // segment are path keys.
    AddPathKey(1.0f, At(0.8f, 0.5f));
    ASSERT_FALSE(p.MotionPaths.empty());
    ASSERT_EQ(engine->ClearEffectTracks(GetParam().Flag), S_OK);
    for (const auto& keys : WalkAllTracks(engine.get())) EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(p.MotionKeys.Keys.empty());
    EXPECT_TRUE(p.MotionPaths.empty());
    EXPECT_TRUE(p.KeyTimes.empty());
    // Three add calls count as 3, so the add to all tracks counts once; an array load under flag
    // 127 counts seven for each record.
    EXPECT_EQ(p.EffectKeyCount, GetParam().LedgerRestarts ? 0u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Flags, ClearEveryTrack,
                         testing::Values(ClearAllCase{127, true}, ClearAllCase{255, false}));

}  // namespace
