// A track evaluated at a time: the end keys, the exact-hit tolerance, the easing of a span,
// ease spans, constant-speed motion, and the key an evaluation inserts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "motion/Easing.h"
#include "motion/KeyNeighbours.h"
#include "motion/KeySetup.h"
#include "tests/support/EngineHandle.h"

namespace {

// Evaluates keyframe tracks at a time through GetMotionValue and compares the results with
// closed-form values or with the easing functions called directly. An evaluation finds the
// neighbouring keys, eases the time over their span, maps it through a motion path where a
// constant-speed segment has one, interpolates, and on request inserts a key with the result.
// Tests fill the picture's tracks with PutKey, and the fixtures built on this one share its engine
// and add their own keys in SetUp. Insertion also changes key times, counters, neighbouring
// handles and dirty flags, so several tests set these first and read them afterwards.
class TrackEvaluation : public testing::Test {
protected:
    EngineHandle engine;
    CPicture& p = *engine.picture();

    float DegreeAt(float t) {
        // The output goes in with its Time set to the requested time. The -1 is a value no test
        // here expects, so a call that writes nothing shows up.
        MotionDegreeValue out{t, -1.0f};
        EXPECT_EQ(p.GetMotionValue(t, p.DegreeTrack.Keys, &out, false, false), S_OK);
        return out.Degree;
    }
};

// The closed-form cubic Bezier curve, in double.
double Bezier(double p0, double p1, double p2, double p3, double u) {
    // The end values are met exactly at u = 0 and u = 1. For 0, 0.3, 0.7, 1 at u = 0.5 the terms
    // are 0 + 0.1125 + 0.2625 + 0.125 = 0.5.
    const double v = 1.0 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

TEST_F(TrackEvaluation, EmptyTrackLeavesTheValueAndAddsNothing) {
    MotionSizeValue out{0.5f, 3.0f, 4.0f};
    // A key is asked for, but with no keys there is nothing to interpolate: the call succeeds,
    // keeps the caller's 3 and 4, and inserts nothing.
    EXPECT_EQ(p.GetMotionValue(0.5f, p.SizeTrack.Keys, &out, true, true), S_OK);
    EXPECT_EQ(out.Width, 3.0f);
    EXPECT_EQ(out.Height, 4.0f);
    EXPECT_TRUE(p.SizeTrack.Keys.empty());
    EXPECT_TRUE(p.KeyTimes.empty());
    EXPECT_EQ(p.EffectKeyCount, 0u);
}

TEST_F(TrackEvaluation, OneKeyGivesItsWholeValueEverywhere) {
    PutKey(p.SizeTrack, 0.4f, Size(0.2f, 0.3f));
    for (float t : {-1.0f, 0.0f, 0.4f, 0.7f, 2.0f}) {
        MotionSizeValue out{t, 9.0f, 9.0f};
        EXPECT_EQ(p.GetMotionValue(t, p.SizeTrack.Keys, &out, true, false), S_OK);
        // The key's Time replaces the requested one, so a caller cannot rely on out.Time still
        // being t after a call.
        EXPECT_EQ(out.Time, 0.4f) << t;
        EXPECT_EQ(out.Width, 0.2f) << t;
        EXPECT_EQ(out.Height, 0.3f) << t;
    }
    EXPECT_EQ(p.SizeTrack.Keys.size(), 1u);
}

TEST_F(TrackEvaluation, OutsideTheKeysTheEndKeysHoldWithoutNewKeys) {
    PutKey(p.SizeTrack, 0.2f, Size(0.2f, 0.2f));
    PutKey(p.SizeTrack, 0.6f, Size(0.6f, 0.6f));
    MotionSizeValue before{0.1f, 0, 0};
    // A key is requested at a time outside the track. The end key's value is returned and the
    // count stays at 2, so the request does not extend the track.
    EXPECT_EQ(p.GetMotionValue(0.1f, p.SizeTrack.Keys, &before, true, false), S_OK);
    EXPECT_EQ(before.Width, 0.2f);
    MotionSizeValue after{0.7f, 0, 0};
    EXPECT_EQ(p.GetMotionValue(0.7f, p.SizeTrack.Keys, &after, true, false), S_OK);
    EXPECT_EQ(after.Width, 0.6f);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 2u);
    EXPECT_EQ(p.EffectKeyCount, 0u);
}

TEST_F(TrackEvaluation, TimesWithin1e5OfAKeyHitIt) {
    PutKey(p.DegreeTrack, 0.0f, Turn(0.0f));
    PutKey(p.DegreeTrack, 0.5f, Turn(50.0f));
    PutKey(p.DegreeTrack, 1.0f, Turn(0.0f));
    struct Case {
        float t;
        bool hits;
    };
    // 0.500009 is 9e-6 away from the key and counts as a hit; 0.50002 is 2e-5 away and is
    // interpolated. Both sides of the key are covered because the match may come from the previous
    // or from the next key.
    for (const Case c : {Case{0.500009f, true}, Case{0.499991f, true}, Case{0.50002f, false},
                         Case{0.49998f, false}}) {
        MotionDegreeValue out{c.t, -1.0f};
        ASSERT_EQ(p.GetMotionValue(c.t, p.DegreeTrack.Keys, &out, false, false), S_OK);
        // A hit hands out the key's whole value, its Time included.
        const double r = std::fabs(static_cast<double>(c.t) - 0.5) / 0.5;
        if (c.hits) {
            EXPECT_EQ(out.Degree, 50.0f) << c.t;
            EXPECT_EQ(out.Time, 0.5f) << c.t;
        } else {
            EXPECT_NE(out.Degree, 50.0f) << c.t;
            // The value falls linearly from 50 on both sides, so r is the distance from the key
            // over the gap of 0.5. At 0.50002 the drop is 0.002, which the tolerance of 1e-4 still
            // tells apart from a hit.
            EXPECT_NEAR(out.Degree, 50.0 - 50.0 * r, 1e-4) << c.t;
            EXPECT_EQ(out.Time, c.t) << c.t;
        }
    }
}

TEST_F(TrackEvaluation, DefaultHandlesGiveLinearTiming) {
    PutKey(p.SizeTrack, 0.0f, Size(0.2f, 1.0f), InterpLinear, 1);
    PutKey(p.SizeTrack, 1.0f, Size(1.0f, 0.0f));
    MotionSizeValue out{0.25f, 0, 0};
    ASSERT_EQ(p.GetMotionValue(0.25f, p.SizeTrack.Keys, &out, false, false), S_OK);
    // A quarter of the way gives 0.2 + 0.8 x 0.25 = 0.4, and the height falls from 1 to 0.75.
    EXPECT_FLOAT_EQ(out.Width, 0.4f);
    EXPECT_FLOAT_EQ(out.Height, 0.75f);
}

TEST_F(TrackEvaluation, EaseTypesWithoutACurveReadTimeZero) {
    // These types lie outside the range of eased curves and are not among the speed curve types
    // either. Linear timing would give 30 at 0.3, so the 20 shows that the time was replaced.
    for (int32_t type : {36, 40, -1}) {
        p.DegreeTrack.Keys.clear();
        PutKey(p.DegreeTrack, 0.2f, Turn(20.0f), InterpLinear, type);
        PutKey(p.DegreeTrack, 0.6f, Turn(60.0f));
        // The first key at or after time 0, whatever t is.
        EXPECT_EQ(DegreeAt(0.3f), 20.0f) << type;
        EXPECT_EQ(DegreeAt(0.55f), 20.0f) << type;
    }
}

class EaseTypeDispatch : public TrackEvaluation, public testing::WithParamInterface<int32_t> {};

TEST_P(EaseTypeDispatch, CurveOfTheTypeGivesTheEasedTime) {
    const int32_t type = GetParam();
    PutKey(p.DegreeTrack, 0.2f, Turn(0.0f), InterpLinear, type);
    PutKey(p.DegreeTrack, 0.6f, Turn(100.0f));
    for (float t : {0.25f, 0.35f, 0.5f, 0.59f}) {
        // The key times are stored as float; starting from 0.2f and not 0.2 keeps the expected
        // value on the same numbers as the engine's.
        const double t0 = 0.2f;
        const double t1 = 0.6f;
        // The curve takes the progress from 0 to 1, then the start and the length of the span, and
        // returns a time on the track. Some curves overshoot, which is why the expectation below
        // needs its two outer branches.
        const double eased = *EvaluateEaseCurve(type, (t - t0) / (t1 - t0), t0, t1 - t0);
        // Before the first key its value holds, after the last key the last one's.
        const double expected = eased <= t0   ? 0.0
                                : eased >= t1 ? 100.0
                                              : 100.0 * (eased - t0) / (t1 - t0);
        EXPECT_NEAR(DegreeAt(t), expected, 1e-3) << "type " << type << " at " << t;
    }
}

// Range excludes its end, so the + 1 is what brings in the last curve.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTypeDispatch,
                         testing::Range<int32_t>(EaseFirstCurve, EaseLastCurve + 1));

TEST_F(TrackEvaluation, SpeedCurveTypesFollowTheStoredHandles) {
    // An S-shaped speed curve from (0.2, 0.2) to (0.6, 0.6).
    for (int32_t type : {0, 1, 32, 33, 34, 35}) {
        p.DegreeTrack.Keys.clear();
        MotionKeyframe<MotionDegreeValue>& first =
            PutKey(p.DegreeTrack, 0.2f, Turn(0.0f), InterpLinear, type);
        // Handles are offsets from their own key. With an ordinate of 0 here and on the last key,
        // the curve leaves and arrives flat, which gives the S shape.
        first.CV2x = 0.1;
        first.CV2y = 0.0;
        MotionKeyframe<MotionDegreeValue>& last = PutKey(p.DegreeTrack, 0.6f, Turn(100.0f));
        last.CV1x = -0.1;
        last.CV1y = 0.0;
        const double t0 = 0.2f, t1 = 0.6f;
        for (float t : {0.25f, 0.3f, 0.4f, 0.55f}) {
            const double eased =
                EaseCubicBezier(t, t0, t0, t0 + 0.1, t0, t1 - 0.1, t1, t1, t1, nullptr);
            EXPECT_NEAR(DegreeAt(t), 100.0 * (eased - t0) / (t1 - t0), 1e-3) << type << " at " << t;
        }
        EXPECT_NEAR(DegreeAt(0.4f), 50.0f, 1e-3) << type;  // the curve's centre of symmetry
        // Linear timing would give 25 at this time.
        EXPECT_LT(DegreeAt(0.3f), 20.0f) << type;          // slow start
    }
}

TEST_F(TrackEvaluation, OnlyTypesZeroAndOneTakeTheLinearShortcut) {
    // Default handles, but the last key's ordinate is off the diagonal.
    for (int32_t type : {0, 1, 32}) {
        p.DegreeTrack.Keys.clear();
        PutKey(p.DegreeTrack, 0.2f, Turn(0.0f), InterpLinear, type);
        // InterpT is the key's ordinate on the speed curve and normally equals its time, here 0.6.
        // Lowering it to 0.5 bends the curve without touching the handles, so a check that looks
        // at the handles alone still sees the defaults.
        PutKey(p.DegreeTrack, 0.6f, Turn(100.0f)).InterpT = 0.5;
        const double t0 = 0.2f, t1 = 0.6f;
        // The incoming handle's ordinate 0.2 is the changed 0.5 minus the default 0.3; its
        // abscissa is still measured from the key's time.
        const double curve =
            EaseCubicBezier(0.3, t0, t0, t0 + 0.3, t0 + 0.3, t1 - 0.3, 0.2, t1, 0.5, nullptr);
        // Type 32 has to follow the bent curve. Types 0 and 1 skip it and give (0.3 - 0.2) / 0.4 x
        // 100 = 25.
        const double expected = type == 32 ? 100.0 * (curve - t0) / (t1 - t0) : 25.0;
        EXPECT_NEAR(DegreeAt(0.3f), expected, 1e-3) << type;
    }
}

// Three keys in one ease span from 0 to 1 with quadratic ease-in.
class EaseSpan : public TrackEvaluation {
protected:
    void SetUp() override {
        for (auto [t, degree] : {std::pair{0.0f, 0.0f}, {0.5f, 10.0f}, {1.0f, 100.0f}}) {
            MotionKeyframe<MotionDegreeValue>& key =
                PutKey(p.DegreeTrack, t, Turn(degree), InterpLinear, 5);
            // Every key of the span carries the same two ends, in track time, so the pairs 0 to
            // 0.5 and 0.5 to 1 are eased over the same 0 to 1.
            key.EaseST = 0.0f;
            key.EaseET = 1.0f;
        }
    }
};

TEST_F(EaseSpan, TimesAreEasedOverTheWholeSpan) {
    // quad in at 0.25 of the span is 0.0625: an eighth of the way to the key at 0.5.
    EXPECT_FLOAT_EQ(DegreeAt(0.25f), 1.25f);
    // 0.75 squared is 0.5625, an eighth of the way from the key at 0.5 to the one at 1: 10 + 90 x
    // 0.125 = 21.25.
    EXPECT_FLOAT_EQ(DegreeAt(0.75f), 10.0f + 90.0f * (0.5625f - 0.5f) / 0.5f);
}

TEST_F(EaseSpan, AHitOnAnInnerKeyReadsTheSpanAtItsEasedTime) {
    // The eased time of 0.5 is 0.25: half way from the key at 0 to the one at 0.5.
    EXPECT_FLOAT_EQ(DegreeAt(0.5f), 5.0f);
}

TEST_F(EaseSpan, InsertingOnAnInnerKeyReplacesItWithAKeyOutsideTheSpan) {
    MotionDegreeValue out{0.5f, 0.0f};
    ASSERT_EQ(p.GetMotionValue(0.5f, p.DegreeTrack.Keys, &out, true, false), S_OK);
    // The new record takes the place of the key already at 0.5, so the count stays at 3. The
    // stored 10 is lost and the evaluated 5 remains.
    ASSERT_EQ(p.DegreeTrack.Keys.size(), 3u);
    const MotionKeyframe<MotionDegreeValue>& key = p.DegreeTrack.Keys.at(0.5f);
    EXPECT_FLOAT_EQ(key.Value.Degree, 5.0f);
    EXPECT_EQ(key.EaseST, 0.0f);
    // Two zero ends mean the key belongs to no span, although the keys around it still carry 0 and
    // 1.
    EXPECT_EQ(key.EaseET, 0.0f);
    EXPECT_EQ(key.PInterp, 1);
    // The ordinate is the eased time 0.5 x 0.5, not the time of the key.
    EXPECT_DOUBLE_EQ(key.InterpT, 0.25);
    // Handles sized to the span's ends, not to the neighbouring keys.
    EXPECT_DOUBLE_EQ(key.CV1x, -0.15);
    EXPECT_DOUBLE_EQ(key.CV2x, 0.15);
}

TEST_F(TrackEvaluation, SpanEndsThatDoNotEncloseTheKeysAreIgnored) {
    PutKey(p.DegreeTrack, 0.0f, Turn(0.0f));
    // This reference is written again after a further PutKey, so it relies on stored keys not
    // moving when another one is inserted.
    MotionKeyframe<MotionDegreeValue>& middle =
        PutKey(p.DegreeTrack, 0.5f, Turn(10.0f), InterpLinear, 5);
    middle.EaseST = 1.0f;  // a span that ends before it starts
    middle.EaseET = 0.0f;
    PutKey(p.DegreeTrack, 1.0f, Turn(100.0f));
    // The span is the key pair itself: quad in at half of 0.5 .. 1 is 0.625.
    EXPECT_FLOAT_EQ(DegreeAt(0.75f), 32.5f);
    // A hit on the key falls back to the pair around it: the key's own value.
    EXPECT_FLOAT_EQ(DegreeAt(0.5f), 10.0f);
    // A span end with no key at its time.
    middle.EaseST = 0.3f;
    middle.EaseET = 0.9f;
    // Easing over 0.3 to 0.9 would give progress 0.75, eased time 0.6375 and a value of 34.75. The
    // unchanged 32.5 shows that both ends are dropped when they do not match the keys.
    EXPECT_FLOAT_EQ(DegreeAt(0.75f), 32.5f);
}

// On the default output (15000 ms at 30 fps) a position segment from 0 to 0.1 is 45
// frames long. Its motion path here is a straight line with evenly spread control points,
// so sample j holds the parameter j / count.
class ConstantSpeed : public TrackEvaluation {
protected:
    void SetUp() override {
        // The segment uses the outgoing handle of its first key and the incoming one of its
        // second, 0.3 and -0.3, so the control abscissas are 0, 0.3, 0.7 and 1. The final 1
        // selects constant speed, without which the stored path is not read.
        PutKey(p.PosTrack, 0.0f, Centre(0.0f, 0.5f, 0, 0, 0.3f, 0), InterpBezier, 1);
        PutKey(p.PosTrack, 0.1f, Centre(1.0f, 0.5f, -0.3f, 0));
    }
    // Puts a path in place by hand under the segment's start time, the key the evaluation looks it
    // up by. PutKey has built none, and a test can therefore choose a count that does not fit the
    // segment, or leave the path unbuilt so that it has no samples.
    void StorePath(int32_t sampleCount, bool built) {
        const PathPoint line[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 1}};
        CMotionPath path;
        path.SetControlPoints(line, 4);
        path.SetSampleCount(sampleCount);
        if (built) path.Build();
        // The map gets a copy that owns its table, so the local path may go out of scope.
        p.MotionPaths[0.0f] = path;
    }
    float CentreXAt(float t) {
        MotionPosValue out = Centre(-1, -1);
        out.Time = t;
        EXPECT_EQ(p.GetMotionValue(t, p.PosTrack.Keys, &out, false, false), S_OK);
        return out.CenterX;
    }
};

TEST_F(ConstantSpeed, ReadsTheSampleOfTheFrame) {
    StorePath(45, true);
    // 0.05 is frame 22.5 of 45, rounded to sample 23.
    EXPECT_NEAR(CentreXAt(0.05f), Bezier(0, 0.3, 0.7, 1, 23.0 / 45.0), 1e-5);
}

TEST_F(ConstantSpeed, WithoutAUsablePathTheTimeStays) {
    // 0.05 is half of the segment, so the curve parameter without a path is 0.5.
    const double unmapped = Bezier(0, 0.3, 0.7, 1, 0.5);
    EXPECT_NEAR(CentreXAt(0.05f), unmapped, 1e-6);  // no path
    StorePath(45, false);
    EXPECT_NEAR(CentreXAt(0.05f), unmapped, 1e-6);  // a path without samples
    StorePath(45, true);
    // The built path stays in the map; the segment's own PInterp of 0 must be enough to ignore it.
    p.PosTrack.Keys.at(0.0f).PInterp = 0;
    EXPECT_NEAR(CentreXAt(0.05f), unmapped, 1e-6);  // a segment that follows the parameter
}

TEST_F(ConstantSpeed, ASampleIndexPastTheTableReadsItsLastEntry) {
    StorePath(10, true);  // a path left over from a shorter segment
    // The frame asks for sample 23, but the table ends at 10. The index is limited to the last
    // entry, whose parameter 1 is the end of the segment.
    EXPECT_NEAR(CentreXAt(0.05f), 1.0, 1e-5);
}

TEST_F(ConstantSpeed, AKeyInsertedThereTakesTheRequestedTime) {
    StorePath(45, true);
    MotionPosValue out = Centre(0, 0);
    out.Time = 0.05f;
    ASSERT_EQ(p.GetMotionValue(0.05f, p.PosTrack.Keys, &out, true, false), S_OK);
    ASSERT_EQ(p.PosTrack.Keys.count(0.05f), 1u);
    const MotionKeyframe<MotionPosValue>& key = p.PosTrack.Keys.at(0.05f);
    EXPECT_EQ(key.Keyframe, 0.05f);
    EXPECT_EQ(key.Value.Time, 0.05f);
    // The value is the one at the remapped time; the speed curve passes through the
    // key's own time.
    EXPECT_NEAR(key.Value.CenterX, Bezier(0, 0.3, 0.7, 1, 23.0 / 45.0), 1e-5);
    // The ordinate stays at the requested 0.05, not at the remapped 0.0511. Constant speed changes
    // where on the curve the value is read, not the timing stored with the key.
    EXPECT_NEAR(key.InterpT, 0.05, 1e-9);
    // Each handle is 0.3 of the gap to the neighbour on its side; here both gaps are 0.05.
    EXPECT_DOUBLE_EQ(key.CV1x, -0.3 * 0.05f);
    EXPECT_DOUBLE_EQ(key.CV2x, 0.3 * (0.1f - 0.05f));
    // The keys from SetUp are missing from the list because PutKey stores them without recording
    // their times.
    EXPECT_EQ(p.KeyTimes, std::vector<float>{0.05f});
}

TEST_F(TrackEvaluation, AnInsertedKeyHoldsTheValueAndHandlesSizedToTheGaps) {
    PutKey(p.SizeTrack, 0.0f, Size(0.2f, 0.2f));
    PutKey(p.SizeTrack, 1.0f, Size(1.0f, 0.6f));
    // These three start in the state opposite to the one an insertion must leave, so the checks at
    // the end cannot pass by accident.
    p.SourceDecoded = 1;
    p.MainView.RenderState.Dirty = 0;
    p.RenderCache.Invalid = 0;
    MotionSizeValue out{0.25f, 0, 0};
    ASSERT_EQ(p.GetMotionValue(0.25f, p.SizeTrack.Keys, &out, true, false), S_OK);
    ASSERT_EQ(p.SizeTrack.Keys.count(0.25f), 1u);
    const MotionKeyframe<MotionSizeValue>& key = p.SizeTrack.Keys.at(0.25f);
    EXPECT_EQ(key.Keyframe, 0.25f);
    EXPECT_EQ(key.Value.Time, 0.25f);
    EXPECT_FLOAT_EQ(key.Value.Width, 0.4f);
    EXPECT_FLOAT_EQ(key.Value.Height, 0.3f);
    EXPECT_EQ(key.TrackFlag, int32_t{SizeTrackFlag});
    EXPECT_EQ(key.Interp, InterpLinear);
    EXPECT_EQ(key.PInterp, 1);
    EXPECT_DOUBLE_EQ(key.InterpT, 0.25);
    EXPECT_EQ(key.EaseST, 0.0f);
    EXPECT_EQ(key.EaseET, 0.0f);
    // The gap to the key before is 0.25 and the one after is 0.75, so 0.3 of each gives 0.075 and
    // 0.225. The incoming handle points back in time and is negative.
    EXPECT_DOUBLE_EQ(key.CV1x, -0.075);
    EXPECT_DOUBLE_EQ(key.CV1y, -0.075);
    EXPECT_DOUBLE_EQ(key.CV2x, 0.225);
    EXPECT_DOUBLE_EQ(key.CV2y, 0.225);
    EXPECT_EQ(key.EaseInS, 0.4);
    EXPECT_EQ(key.EaseOutS, 0.4);
    EXPECT_EQ(p.KeyTimes, std::vector<float>{0.25f});
    EXPECT_EQ(p.EffectKeyCount, 1u);
    EXPECT_EQ(p.SourceDecoded, 0u);
    EXPECT_EQ(p.MainView.RenderState.Dirty, AllLayerBits);
    EXPECT_EQ(p.RenderCache.Invalid, 1u);
}

TEST_F(TrackEvaluation, EffectKeysStopAtTheLimit) {
    PutKey(p.SizeTrack, 0.0f, Size(0.2f, 0.2f));
    PutKey(p.SizeTrack, 1.0f, Size(1.0f, 1.0f));
    // The counter is set by hand to one below the limit. The track itself holds two keys, so the
    // refusal below can come from the counter alone.
    p.EffectKeyCount = 9999;
    MotionSizeValue out{0.25f, 0, 0};
    EXPECT_EQ(p.GetMotionValue(0.25f, p.SizeTrack.Keys, &out, true, false), S_OK);
    EXPECT_EQ(p.EffectKeyCount, 10000u);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 3u);

    MotionSizeValue refused{0.75f, 0, 0};
    // Evaluation comes before the limit check: the caller gets 0.2 + 0.8 x 0.75 = 0.8 together
    // with the error, and the track, the counter and the key times stay as they were.
    EXPECT_EQ(p.GetMotionValue(0.75f, p.SizeTrack.Keys, &refused, true, false), E_INVALIDARG);
    EXPECT_NEAR(refused.Width, 0.8f, 1e-6);  // the value is still evaluated
    EXPECT_EQ(p.EffectKeyCount, 10000u);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 3u);
    EXPECT_EQ(p.KeyTimes.size(), 1u);
}

TEST_F(TrackEvaluation, WholeMotionKeysStopAtTheLimit) {
    MetaPosition value = KeyTypeTraits<MetaPosition>::Default();
    // The keys stand 1e-4 apart. The times used below fall midway, 5e-5 from either neighbour and
    // beyond the hit tolerance of 1e-5, so each call really asks for a new key.
    for (int i = 0; i < 9999; ++i) PutKey(p.MotionKeys, static_cast<float>(i) / 10000.0f, value);
    MetaPosition out = value;
    EXPECT_EQ(p.GetMotionValue(0.5f / 10000.0f, p.MotionKeys.Keys, &out, true, true), S_OK);
    EXPECT_EQ(p.MotionKeys.Keys.size(), 10000u);
    EXPECT_EQ(p.GetMotionValue(1.5f / 10000.0f, p.MotionKeys.Keys, &out, true, true), E_INVALIDARG);
    EXPECT_EQ(p.MotionKeys.Keys.size(), 10000u);
    EXPECT_TRUE(p.KeyTimes.empty());
    // Whole-motion keys are limited by the size of their own map. They neither use up the effect
    // key counter nor enter KeyTimes.
    EXPECT_EQ(p.EffectKeyCount, 0u);
}

// A Bezier segment from (0, 0.5) to (1, 0.5) with handles of 0.3.
class BezierSplit : public TrackEvaluation {
protected:
    void SetUp() override {
        // PInterp is left at its default here, so the segment follows the curve parameter and no
        // motion path takes part in the split.
        PutKey(p.PosTrack, 0.0f, Centre(0.0f, 0.5f, 0, 0, 0.3f, 0), InterpBezier);
        PutKey(p.PosTrack, 1.0f, Centre(1.0f, 0.5f, -0.3f, 0));
    }
    // The expected result is a parameter because a refused insertion still fills the output, which
    // the caller goes on to check.
    MotionPosValue Evaluate(bool addKey, HRESULT expected = S_OK) {
        MotionPosValue out = Centre(0, 0);
        out.Time = 0.5f;
        EXPECT_EQ(p.GetMotionValue(0.5f, p.PosTrack.Keys, &out, addKey, true), expected);
        return out;
    }
    // Both helpers look the key up on each call, so they show what the track holds after an
    // evaluation and not an earlier copy.
    float StoredOutgoing() { return p.PosTrack.Keys.at(0.0f).Value.TangentVectorX2; }
    float StoredIncoming() { return p.PosTrack.Keys.at(1.0f).Value.TangentVectorX1; }
};

TEST_F(BezierSplit, WithoutAnInsertedKeyTheStoredHandlesStay) {
    // Repeating the call catches handles that shrink a little with each evaluation: if one wrote
    // back to the neighbours, the second round would start from 0.15 instead of 0.3.
    for (int i = 0; i < 3; ++i) {
        const MotionPosValue out = Evaluate(false);
        // Halving the control abscissas 0, 0.3, 0.7, 1 gives 0.15, 0.5, 0.85, then 0.325 and
        // 0.675, and finally the point 0.5. Its handles are 0.325 - 0.5 = -0.175 and 0.675 - 0.5 =
        // 0.175.
        EXPECT_FLOAT_EQ(out.TangentVectorX1, -0.175f);
        EXPECT_FLOAT_EQ(out.TangentVectorX2, 0.175f);
        EXPECT_EQ(StoredOutgoing(), 0.3f);
        EXPECT_EQ(StoredIncoming(), -0.3f);
    }
}

TEST_F(BezierSplit, AnInsertedKeyShortensItsNeighboursHandles) {
    Evaluate(true);
    // The first halving leaves 0.15 after the start and 0.85 before the end, an offset of -0.15.
    // With both neighbours shortened, the two parts together trace the same curve as the single
    // segment did.
    EXPECT_FLOAT_EQ(StoredOutgoing(), 0.15f);
    EXPECT_FLOAT_EQ(StoredIncoming(), -0.15f);
    const MotionKeyframe<MotionPosValue>& key = p.PosTrack.Keys.at(0.5f);
    EXPECT_FLOAT_EQ(key.Value.CenterX, 0.5f);
    EXPECT_FLOAT_EQ(key.Value.TangentVectorX1, -0.175f);
    EXPECT_FLOAT_EQ(key.Value.TangentVectorX2, 0.175f);
    EXPECT_EQ(key.Interp, InterpBezier);
    // The part after the key keeps following the curve parameter, as the segment did.
    EXPECT_EQ(key.PInterp, 0);
}

TEST_F(BezierSplit, ARefusedKeyLeavesTheHandles) {
    // At the limit the split is still computed for the output, but the neighbours may be written
    // only once the key is accepted. Shortened handles without the new key would change the shape
    // of the segment.
    p.EffectKeyCount = 10000;
    const MotionPosValue out = Evaluate(true, E_INVALIDARG);
    EXPECT_FLOAT_EQ(out.TangentVectorX1, -0.175f);
    EXPECT_EQ(StoredOutgoing(), 0.3f);
    EXPECT_EQ(StoredIncoming(), -0.3f);
    EXPECT_EQ(p.PosTrack.Keys.size(), 2u);
}

TEST_F(TrackEvaluation, APositionKeyInsertedIntoAConstantSpeedSegmentGetsPaths) {
    PutKey(p.PosTrack, 0.0f, Centre(0.0f, 0.5f, 0, 0, 0.3f, 0), InterpBezier, 1);
    PutKey(p.PosTrack, 1.0f, Centre(1.0f, 0.5f, -0.3f, 0));
    MotionPosValue out = Centre(0, 0);
    out.Time = 0.5f;
    ASSERT_EQ(p.GetMotionValue(0.5f, p.PosTrack.Keys, &out, true, true), S_OK);
    // The new key takes over constant speed from the segment it splits, so its second half
    // qualifies for a path of its own. One path then starts at 0 and one at 0.5.
    EXPECT_EQ(p.PosTrack.Keys.at(0.5f).PInterp, 1);
    EXPECT_EQ(p.MotionPaths.size(), 2u);
    EXPECT_EQ(p.MotionPaths.count(0.0f), 1u);
    EXPECT_EQ(p.MotionPaths.count(0.5f), 1u);
}

TEST_F(TrackEvaluation, TheOlderWholeMotionMapsEvaluateAlike) {
    MetaPosition1 from = KeyTypeTraits<MetaPosition1>::Default();
    MetaPosition1 to = from;
    to.Width = 0.5f;
    to.Degree = 60.0f;
    PutKey(p.Motion1Keys, 0.2f, from);
    PutKey(p.Motion1Keys, 0.6f, to);
    MetaPosition1 out1 = from;
    ASSERT_EQ(p.GetMotionValue(0.3f, p.Motion1Keys.Keys, &out1, false, false), S_OK);
    // 0.3 is a quarter of the way from 0.2 to 0.6: the width goes from the default 1 towards 0.5
    // and reaches 0.875, and the angle reaches 15.
    EXPECT_FLOAT_EQ(out1.Width, 0.875f);
    EXPECT_FLOAT_EQ(out1.Degree, 15.0f);

    MetaPosition2 corners = KeyTypeTraits<MetaPosition2>::Default();
    PutKey(p.Motion2Keys, 0.5f, corners);
    MetaPosition2 out2{};
    ASSERT_EQ(p.GetMotionValue(0.9f, p.Motion2Keys.Keys, &out2, true, false), S_OK);
    // The output started zeroed, so -0.5 must have come from the single key, which holds at 0.9 as
    // well.
    EXPECT_EQ(out2.X1, -0.5f);
    EXPECT_EQ(p.Motion2Keys.Keys.size(), 1u);
}

TEST_F(TrackEvaluation, ANaNTimeReadsTheFirstKeyAndAddsNothing) {
    PutKey(p.SizeTrack, 0.2f, Size(0.2f, 0.2f));
    PutKey(p.SizeTrack, 0.6f, Size(0.6f, 0.6f));
    MotionSizeValue out{0, 0, 0};
    // NaN compares false with every key time, so it can neither hit a key nor lie between two. The
    // request to add a key must be ignored, because a NaN time could not be found again.
    EXPECT_EQ(p.GetMotionValue(NAN, p.SizeTrack.Keys, &out, true, true), S_OK);
    EXPECT_EQ(out.Width, 0.2f);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 2u);
}

TEST_F(TrackEvaluation, NeighboursOfATime) {
    PutKey(p.SizeTrack, 0.2f, Size(0, 0));
    PutKey(p.SizeTrack, 0.4f, Size(0, 0));
    struct Case {
        float t;
        float prev;  // NaN: none
        float next;
    };
    // The previous key lies strictly before the time and the next one at or after it. At 0.4 the
    // neighbours are therefore 0.2 and 0.4 itself, and at 0.2 there is no previous key.
    const Case cases[] = {{0.4f, 0.2f, 0.4f}, {0.2f, NAN, 0.2f}, {0.3f, 0.2f, 0.4f},
                          {0.5f, 0.4f, NAN},  {NAN, NAN, 0.2f},  {-1.0f, NAN, 0.2f}};
    // Translates an expected time into the address of the stored key, with NaN standing for no
    // key, so the checks compare identity and not equal contents.
    const auto stored = [&](float time) -> MotionKeyframe<MotionSizeValue>* {
        return std::isnan(time) ? nullptr : &p.SizeTrack.Keys.at(time);
    };
    for (const Case& c : cases) {
        MotionKeyframe<MotionSizeValue>* prev = nullptr;
        MotionKeyframe<MotionSizeValue>* next = nullptr;
        ASSERT_EQ(FindMotionKeyframes(c.t, p.SizeTrack.Keys, &prev, &next), S_OK);
        EXPECT_EQ(prev, stored(c.prev)) << c.t;
        EXPECT_EQ(next, stored(c.next)) << c.t;
    }
    p.SizeTrack.Keys.clear();
    MotionKeyframe<MotionSizeValue> stale{};
    // Both pointers start out non-null, so the test sees that the failing call clears them instead
    // of leaving an old key behind.
    MotionKeyframe<MotionSizeValue>* prev = &stale;
    MotionKeyframe<MotionSizeValue>* next = &stale;
    EXPECT_EQ(FindMotionKeyframes(0.5f, p.SizeTrack.Keys, &prev, &next), E_INVALIDARG);
    EXPECT_EQ(prev, nullptr);
    EXPECT_EQ(next, nullptr);
}

TEST_F(TrackEvaluation, StoringAKeyReplacesTheWholeRecordAndMarksTheEngine) {
    // The old record differs from the defaults in Interp, PInterp and EaseST. A call that merely
    // updated the value would leave these behind.
    PutKey(p.SizeTrack, 0.5f, Size(0.1f, 0.1f), InterpBezier, 7).EaseST = 0.25f;
    MotionKeyframe<MotionSizeValue> record = DefaultKeyRecord<MotionSizeValue>();
    record.Keyframe = 0.5f;
    record.Value = Size(0.9f, 0.8f);
    p.MainView.RenderState.Dirty = 0;
    p.RenderCache.Invalid = 0;
    EXPECT_EQ(p.SetMotionKeyframe(0.5f, p.SizeTrack.Keys, record), S_OK);
    ASSERT_EQ(p.SizeTrack.Keys.size(), 1u);
    const MotionKeyframe<MotionSizeValue>& stored = p.SizeTrack.Keys.at(0.5f);
    EXPECT_EQ(stored.Value.Width, 0.9f);
    EXPECT_EQ(stored.Interp, InterpLinear);
    EXPECT_EQ(stored.PInterp, 0);
    EXPECT_EQ(stored.EaseST, 0.0f);
    EXPECT_EQ(p.MainView.RenderState.Dirty, AllLayerBits);
    EXPECT_EQ(p.RenderCache.Invalid, 1u);
    // A NaN time is refused before anything is stored, and the key at 0.5 stays the only one.
    EXPECT_EQ(p.SetMotionKeyframe(NAN, p.SizeTrack.Keys, record), E_INVALIDARG);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 1u);
}

}  // namespace
