// Inserting keys at a time keeps the motion: every track evaluated on a grid of times
// gives the same values before and after a key is inserted between its keys, for linear
// timing and for a centre that moves on Bezier curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "motion/KeySetup.h"
#include "tests/support/EngineHandle.h"

namespace {

constexpr int kGridSize = 200;
constexpr float kInsertAt = 0.37f;

// Evaluation starts from the same live position each time, so that fields an evaluation
// leaves alone do not carry one time's state into the next.
MetaPosition StartPosition() {
    MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
    v.Width = v.Height = 0.8f;
    return v;
}

MetaPosition Whole(float cx, float cy, float width, float degree, uint8_t alpha) {
    MetaPosition v = StartPosition();
    v.CenterX = cx;
    v.CenterY = cy;
    v.Width = width;
    v.Height = 1.0f - width;
    v.X2 = 1.0f - width * 0.1f;
    v.RectCenterY = width * 0.2f;
    v.Degree = degree;
    v.Alpha = alpha;
    v.S3Ddepth = degree * 0.01f;
    return v;
}

// Three keys per effect track, at times of their own; the depth track starts after the
// insertion time and gets no key.
void KeyEffectTracks(CPicture& p, int32_t centreInterp) {
    const bool bezier = centreInterp == InterpBezier;
    PutKey(p.PosTrack, 0.0f, Centre(0.1f, 0.2f, 0, 0, bezier ? 0.4f : 0, bezier ? 0.5f : 0),
           centreInterp);
    PutKey(p.PosTrack, 0.6f,
           Centre(0.8f, 0.9f, bezier ? 0.2f : 0, bezier ? -0.3f : 0, bezier ? -0.1f : 0,
                  bezier ? -0.4f : 0),
           centreInterp);
    PutKey(p.PosTrack, 1.0f, Centre(0.3f, 0.6f, bezier ? 0.3f : 0, 0), centreInterp);
    PutKey(p.SizeTrack, 0.1f, Size(0.2f, 0.9f));
    PutKey(p.SizeTrack, 0.5f, Size(0.7f, 0.3f), InterpLinear, 1);
    PutKey(p.SizeTrack, 0.9f, Size(0.4f, 0.5f));
    PutKey(p.ShapeTrack, 0.0f, MotionShapeValue{0, 0, 0, 1, 0, 1, 1, 0, 1});
    PutKey(p.ShapeTrack, 0.8f, MotionShapeValue{0, 0.1f, 0.2f, 0.9f, 0, 1, 0.7f, 0.3f, 1});
    PutKey(p.ShapeTrack, 1.0f, MotionShapeValue{0, 0, 0, 1, 0, 1, 1, 0, 1});
    PutKey(p.CenterOffsetTrack, 0.2f, MotionCenterOffsetValue{0, -0.1f, 0.05f});
    PutKey(p.CenterOffsetTrack, 0.45f, MotionCenterOffsetValue{0, 0.2f, -0.15f});
    PutKey(p.CenterOffsetTrack, 0.7f, MotionCenterOffsetValue{0, 0, 0});
    PutKey(p.DegreeTrack, 0.0f, Turn(-30.0f));
    PutKey(p.DegreeTrack, 0.4f, Turn(200.0f));
    PutKey(p.DegreeTrack, 1.0f, Turn(10.0f));
    PutKey(p.OpacityTrack, 0.0f, Opacity(17));
    PutKey(p.OpacityTrack, 0.9f, Opacity(250));
    PutKey(p.OpacityTrack, 1.0f, Opacity(0));
    PutKey(p.S3DTrack, 0.5f, MotionS3DValue{0, 0, 1.0f});
    PutKey(p.S3DTrack, 0.9f, MotionS3DValue{0, 0, -2.0f});
}

void KeyWholeMotion(CPicture& p) {
    MetaPosition a = Whole(0.1f, 0.2f, 0.3f, 0.0f, 20);
    a.TangentVectorX2 = 0.4f, a.TangentVectorY2 = 0.5f;
    MetaPosition b = Whole(0.8f, 0.9f, 0.7f, 90.0f, 240);
    b.TangentVectorX1 = 0.2f, b.TangentVectorY1 = -0.3f;
    b.TangentVectorX2 = -0.1f, b.TangentVectorY2 = -0.4f;
    MetaPosition c = Whole(0.3f, 0.6f, 0.5f, 45.0f, 5);
    c.TangentVectorX1 = 0.3f;
    PutKey(p.MotionKeys, 0.0f, a, InterpBezier);
    PutKey(p.MotionKeys, 0.6f, b, InterpBezier, 1);
    PutKey(p.MotionKeys, 1.0f, c, InterpBezier);
}

struct Scenario {
    const char* name;
    uint32_t mask;
    std::function<void(CPicture&)> keys;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class InsertionPreservesValues : public testing::TestWithParam<Scenario> {
protected:
    EngineHandle engine;
    CPicture& p = *engine.picture();

    std::vector<MetaPosition> EvaluateGrid() {
        std::vector<MetaPosition> values;
        for (int i = 0; i < kGridSize; ++i) {
            p.MainView.Position = StartPosition();
            const float t = (static_cast<float>(i) + 0.5f) / kGridSize;
            EXPECT_EQ(p.ApplyMotionAtTime(t, GetParam().mask, 0), S_OK);
            values.push_back(p.MainView.Position);
        }
        return values;
    }
};

TEST_P(InsertionPreservesValues, OnAGridOfTimes) {
    GetParam().keys(p);
    const std::vector<MetaPosition> before = EvaluateGrid();
    const size_t keysBefore =
        p.MotionKeys.Keys.size() + p.PosTrack.Keys.size() + p.SizeTrack.Keys.size();
    p.MainView.Position = StartPosition();
    ASSERT_EQ(p.InsertKeyframesAtTime(kInsertAt, GetParam().mask), S_OK);
    ASSERT_GT(p.MotionKeys.Keys.size() + p.PosTrack.Keys.size() + p.SizeTrack.Keys.size(),
              keysBefore);
    const std::vector<MetaPosition> after = EvaluateGrid();

    for (int i = 0; i < kGridSize; ++i) {
        const MetaPosition& a = before[i];
        const MetaPosition& b = after[i];
        const float t = (static_cast<float>(i) + 0.5f) / kGridSize;
        // The centre in pixels of the 320 x 240 output.
        EXPECT_NEAR(a.CenterX * 320, b.CenterX * 320, 1e-4) << t;
        EXPECT_NEAR(a.CenterY * 240, b.CenterY * 240, 1e-4) << t;
        const float fieldsA[] = {a.X1,          a.Y1,          a.X2,      a.Y2,    a.X3,
                                 a.Y3,          a.X4,          a.Y4,      a.Width, a.Height,
                                 a.RectCenterX, a.RectCenterY, a.S3Ddepth};
        const float fieldsB[] = {b.X1,          b.Y1,          b.X2,      b.Y2,    b.X3,
                                 b.Y3,          b.X4,          b.Y4,      b.Width, b.Height,
                                 b.RectCenterX, b.RectCenterY, b.S3Ddepth};
        for (size_t f = 0; f < std::size(fieldsA); ++f)
            EXPECT_NEAR(fieldsA[f], fieldsB[f], 1e-5) << t << " field " << f;
        // Angles reach 200 degrees, where floats lie 1.5e-5 apart: within 1e-5 or two
        // units in the last place.
        EXPECT_NEAR(a.Degree, b.Degree, std::max(1e-5, 2e-7 * std::fabs(a.Degree))) << t;
        EXPECT_NEAR(a.Alpha, b.Alpha, 1) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, InsertionPreservesValues,
    testing::Values(
        Scenario{"LinearTiming", 127, [](CPicture& p) { KeyEffectTracks(p, InterpLinear); }},
        Scenario{"BezierPositionTrack", 127, [](CPicture& p) { KeyEffectTracks(p, InterpBezier); }},
        Scenario{"BezierWholeMotion", 0, KeyWholeMotion}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
