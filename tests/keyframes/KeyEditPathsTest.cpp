// Edits of the position track keep the constant-speed paths right: each segment whose
// first key moves on a Bezier curve with an ease type has a path spanning exactly that
// segment, whichever operation added or removed its keys. A segment's path has one
// sample per output frame it spans (15 s at 30 fps: 450 frames per clip) and ends at
// the centre of the segment's last key (320 pixels wide by default).
#include <gtest/gtest.h>

#include <vector>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/EngineHandle.h"

namespace {

// The interpolation value that lets a segment have a path; the tests pass 1 for a linear key.
constexpr uint32_t kBezier = 2;

// Handles get their usual values and the remaining fields stay zero, so keys built from this
// differ in their timing only by the ease type.
EaseParams EaseType(uint32_t pinterp) {
    EaseParams e{};
    e.PInterp = pinterp;
    e.CV1x = e.CV1y = -0.3;
    e.CV2x = e.CV2y = 0.3;
    return e;
}

class KeyEditPaths : public ::testing::Test {
protected:
    // The ease type is fixed at 3, so whether a key can start a path depends on `interp` alone.
    // `replace` lets the new key take the place of one within the time tolerance.
    void AddPosKey(float t, float centerX, uint32_t interp, BOOL replace = 0) {
        MetaPosition pos = keytest::DistinctPosition(t);
        pos.CenterX = centerX;
        const EaseParams ease = EaseType(3);
        ASSERT_EQ(engine->AddMotionKeyframe(t, &pos, 1, &interp, &ease, replace), S_OK);
    }
    // Lists the start times in the map's own order; the expectations below write them in ascending
    // order.
    std::vector<float> PathTimes() const {
        std::vector<float> times;
        for (const auto& [time, path] : p->MotionPaths) times.push_back(time);
        return times;
    }
    // The count is asserted first because `at` throws for a missing start time. The last polyline
    // point is compared in pixels: an end centre of 0.4 is 128.
    void ExpectPath(float start, int32_t samples, float endCenterX) const {
        ASSERT_EQ(p->MotionPaths.count(start), 1u) << start;
        const CMotionPath& path = p->MotionPaths.at(start);
        EXPECT_EQ(path.SampleCount(), samples) << start;
        ASSERT_FALSE(path.Polyline().empty());
        EXPECT_FLOAT_EQ(path.Polyline().back().x, endCenterX * 320.0f) << start;
    }
    // Declared before `p`, which is initialised from it.
    EngineHandle engine;
    CPicture* p = engine.picture();
};

}  // namespace

// The third key splits an existing segment. The path at 0 must shrink from 225 frames to end at
// the new key, and a second path must start at 0.25. The key at 0.5 closes the track and starts
// none.
TEST_F(KeyEditPaths, SingleAddsBuildThePathsOnBothSides) {
    AddPosKey(0.0f, 0.1f, kBezier);
    AddPosKey(0.5f, 0.9f, kBezier);
    AddPosKey(0.25f, 0.4f, kBezier);
    EXPECT_EQ(PathTimes(), (std::vector<float>{0.0f, 0.25f}));
    ExpectPath(0.0f, 113, 0.4f);  // 112.5 frames, rounded half up
    ExpectPath(0.25f, 113, 0.9f);
}

// The times are passed out of order, so segments must follow the sorted track and not the array.
// The key at 0.25 ends the first path but, being linear, starts none.
TEST_F(KeyEditPaths, ArrayAddsBuildPathsForTheKeysTheyWrite) {
    const float times[] = {0.5f, 0.0f, 0.25f};
    const float x[] = {0.9f, 0.1f, 0.4f};
    const float y[] = {0.5f, 0.5f, 0.5f};
    const uint32_t interp[] = {kBezier, kBezier, 1};
    const uint32_t pinterp[] = {3, 3, 3};
    ASSERT_EQ(engine->AddMotionKeyframesEx(1, 3, times, interp, pinterp, nullptr, nullptr, x, y,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(PathTimes(), std::vector<float>{0.0f}) << "the key at 0.25 is linear";
    ExpectPath(0.0f, 113, 0.4f);

    // The second call uses flag 127, which takes whole records in one array instead of one array
    // per field.
    std::vector<MetaPosition> records(2, keytest::DistinctPosition(0.3f));
    records[0].CenterX = 0.2f;
    records[1].CenterX = 0.7f;
    // Both keys go after 0.5, until now the last key, so that old key gains a path it could not
    // have before. The segments last 0.1 and 0.2 of the clip: 45 and 90 of its 450 frames.
    const float split[] = {0.6f, 0.8f};
    const uint32_t splitInterp[] = {kBezier, kBezier};
    ASSERT_EQ(engine->AddMotionKeyframesEx(127, 2, split, splitInterp, pinterp, nullptr, nullptr,
                                           records.data(), nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(PathTimes(), (std::vector<float>{0.0f, 0.5f, 0.6f}));
    ExpectPath(0.5f, 45, 0.2f);
    ExpectPath(0.6f, 90, 0.7f);
}

// Removing the middle key must drop its own path and also stretch the one before it: 0 to 0.5 is
// 225 frames, ending at 288 pixels.
TEST_F(KeyEditPaths, RemovalRebuildsTheSegmentAcrossTheGap) {
    AddPosKey(0.0f, 0.1f, kBezier);
    AddPosKey(0.25f, 0.4f, kBezier);
    AddPosKey(0.5f, 0.9f, kBezier);
    ASSERT_EQ(engine->RemoveMotionKeyframe(0.25f, 1), S_OK);
    EXPECT_EQ(PathTimes(), std::vector<float>{0.0f});
    ExpectPath(0.0f, 225, 0.9f);
}

// Both bounds are inclusive, so the keys at 0.2 and 0.3 both go, along with their paths, and the
// key before the range must be joined to the one after it.
TEST_F(KeyEditPaths, RangeRemovalRebuildsTheSegmentAcrossTheGap) {
    AddPosKey(0.0f, 0.1f, kBezier);
    AddPosKey(0.2f, 0.3f, kBezier);
    AddPosKey(0.3f, 0.6f, kBezier);
    AddPosKey(0.5f, 0.9f, kBezier);
    ASSERT_EQ(engine->RemoveMotionKeyframesInRange(0.2f, 0.3f, 127), S_OK);
    EXPECT_EQ(PathTimes(), std::vector<float>{0.0f});
    ExpectPath(0.0f, 225, 0.9f);
}

// `old` is 8e-6 before 0.5, inside the 1e-5 tolerance, so the replacing add removes that key
// although the times differ. Its path is filed under the old time and must go with it, while the
// path from 0 is rebuilt to end at the new centre, 192 pixels.
TEST_F(KeyEditPaths, ReplacedKeyTakesItsPathAlong) {
    const float old = 0.5f - 0.000008f;
    AddPosKey(0.0f, 0.1f, kBezier);
    AddPosKey(old, 0.4f, kBezier);
    AddPosKey(1.0f, 0.9f, kBezier);
    ASSERT_EQ(PathTimes(), (std::vector<float>{0.0f, old}));
    AddPosKey(0.5f, 0.6f, 1, 1);  // linear: no path of its own
    EXPECT_EQ(PathTimes(), std::vector<float>{0.0f});
    ExpectPath(0.0f, 225, 0.6f);
}

// Checks both ways of clearing, the picture's own method and the interface call. The keys are
// added again in between so that the second clear has a path to release.
TEST_F(KeyEditPaths, ClearsReleaseEveryPath) {
    AddPosKey(0.0f, 0.1f, kBezier);
    AddPosKey(0.5f, 0.9f, kBezier);
    ASSERT_EQ(p->MotionPaths.size(), 1u);
    p->ClearAllEffectTracks();
    EXPECT_TRUE(p->MotionPaths.empty());
    AddPosKey(0.0f, 0.1f, kBezier);
    AddPosKey(0.5f, 0.9f, kBezier);
    ASSERT_EQ(engine->ClearMotionKeyframes(), S_OK);
    EXPECT_TRUE(p->MotionPaths.empty());
}
