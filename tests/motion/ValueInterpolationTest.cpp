// A key value between two keys: linear fields, the truncated opacity byte, the centre
// rule (hold, linear, Bezier) and the Bezier split that an inserted key is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "keyframes/KeyDefaults.h"
#include "motion/ValueInterpolation.h"

namespace {

// Starting from the default record keeps the fields other than Value and Interp defined. The
// interpolation type matters on the earlier key of a pair, so most later keys are built with the
// default.
template <typename T>
MotionKeyframe<T> KeyWith(const T& value, int32_t interp = InterpLinear) {
    MotionKeyframe<T> key = DefaultKeyRecord<T>();
    key.Value = value;
    key.Interp = interp;
    return key;
}

// The closed-form cubic Bezier curve, in double.
double Bezier(double p0, double p1, double p2, double p3, double u) {
    const double v = 1.0 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

TEST(ValueInterpolation, OpacityByteIsTruncated) {
    struct Case {
        uint8_t from, to;
        float r;
        uint8_t expected;
    };
    const Case cases[] = {
        {0, 255, 0.5f, 127},                      // 127.5
        {255, 0, 0.5f, 127},                      // 127.5
        {10, 20, 1.0f, 20},                       // the next key's byte
        {200, 100, 0.25f, 175}, {0, 3, 0.9f, 2},  // 2.7
    };
    for (const Case& c : cases) {
        auto prev = KeyWith(MotionOpacityValue{0, c.from});
        auto next = KeyWith(MotionOpacityValue{1, c.to});
        // No row expects 99, so an Alpha left unwritten fails. Time keeps the caller's 0.5 at
        // every ratio, although the keys' times are 0 and 1.
        MotionOpacityValue out{0.5f, 99};
        ASSERT_EQ(InterpolateMotionValue(c.r, &prev, &next, &out, false, OpacityTrackFlag), S_OK);
        EXPECT_EQ(out.Alpha, c.expected) << int(c.from) << " -> " << int(c.to) << " at " << c.r;
        EXPECT_EQ(out.Time, 0.5f);
    }
}

TEST(ValueInterpolation, DepthMovesAndItsSwitchStays) {
    auto prev = KeyWith(MotionS3DValue{0, 1, 2.0f});
    auto next = KeyWith(MotionS3DValue{1, 0, 6.0f});
    // The switch is preset to 7, which neither key holds, so a copy from prev or next would show.
    // Depth is 2 + 0.25 * (6 - 2) = 3.
    MotionS3DValue out{0.25f, 7, 0.0f};
    ASSERT_EQ(InterpolateMotionValue(0.25f, &prev, &next, &out, false, S3DTrackFlag), S_OK);
    EXPECT_EQ(out.S3Ddepth, 3.0f);
    EXPECT_EQ(out.EnableS3Ddepth, 7);
    EXPECT_EQ(out.Time, 0.25f);
}

TEST(ValueInterpolation, WrongTrackFlagWritesNothing) {
    auto prev = KeyWith(MotionSizeValue{0, 0.2f, 0.2f});
    auto next = KeyWith(MotionSizeValue{1, 0.4f, 0.4f});
    // The flag has to match the value type exactly. 0, 3 and 127 are not single bits, so an empty
    // or combined mask is refused too, and the 9s show that out is untouched on failure.
    for (uint32_t flag : {0u, 1u, 3u, 4u, 127u, 128u}) {
        MotionSizeValue out{9, 9, 9};
        EXPECT_EQ(InterpolateMotionValue(0.5f, &prev, &next, &out, false, flag), E_FAIL) << flag;
        EXPECT_EQ(out.Width, 9.0f);
        EXPECT_EQ(out.Height, 9.0f);
    }
}

// One row of the centre test. The centre runs from x = 0 to x = 1 and is read at 0.25, so holding
// gives 0 and a straight line gives 0.25.
struct CentreCase {
    const char* name;
    int32_t interp;
    float tangent;  // the x component of prev's outgoing tangent; all others are 0
    float expectedX;
};

class CentreRule : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreRule, FollowsPrevInterp) {
    const CentreCase& c = GetParam();
    auto prev = KeyWith(MotionPosValue{0, 0.0f, 0.5f, 0, 0, c.tangent, 0}, c.interp);
    // This key stays linear in every row, so a curved or held result can come only from prev's
    // Interp. Both keys have y = 0.5, which every rule must keep.
    auto next = KeyWith(MotionPosValue{1, 1.0f, 0.5f, 0, 0, 0, 0});
    MotionPosValue out{};
    ASSERT_EQ(InterpolateMotionValue(0.25f, &prev, &next, &out, false, PosTrackFlag), S_OK);
    EXPECT_NEAR(out.CenterX, c.expectedX, 1e-6);
    EXPECT_EQ(out.CenterY, 0.5f);
}

// A cubic whose tangents are all zero would give 3 * 0.75 * 0.0625 + 0.015625 = 0.15625 at 0.25,
// not 0.25. The evaluator therefore falls back to a straight line when the tangents are
// negligible: 1e-13 still counts as none, while 1e-11 already selects the cubic. With a tangent of
// 0.6 the first control point adds 0.253125, giving 0.409375. An unlisted type such as 7 ignores
// the tangent and moves linearly.
INSTANTIATE_TEST_SUITE_P(
    Interp, CentreRule,
    testing::Values(CentreCase{"Hold", InterpHold, 0.3f, 0.0f},
                    CentreCase{"Linear", InterpLinear, 0.3f, 0.25f},
                    CentreCase{"BezierWithoutTangents", InterpBezier, 1e-13f, 0.25f},
                    // 3 u^2 r 1e-11 + 3 u r^2 + r^3 at r = 0.25, u = 0.75
                    CentreCase{"BezierWithTinyTangent", InterpBezier, 1e-11f,
                               static_cast<float>(Bezier(0, 1e-11, 1, 1, 0.25))},
                    CentreCase{"BezierWithTangent", InterpBezier, 0.6f,
                               static_cast<float>(Bezier(0, 0.6, 1, 1, 0.25))},
                    CentreCase{"UnknownInterpIsLinear", 7, 0.6f, 0.25f}),
    [](const testing::TestParamInfo<CentreCase>& info) { return info.param.name; });

// The control points are 0, 0.3, 0.7 and 1. Halving between neighbours gives 0.15, 0.5, 0.85, then
// 0.325 and 0.675, then the point 0.5. Tangents are stored relative to their own centre, so the
// new key gets 0.325 - 0.5 = -0.175 and 0.675 - 0.5 = 0.175.
TEST(ValueInterpolation, SplitAtTheMiddle) {
    auto prev = KeyWith(MotionPosValue{0, 0, 0, 0, 0, 0.3f, 0}, InterpBezier);
    auto next = KeyWith(MotionPosValue{1, 1, 0, -0.3f, 0, 0, 0});
    MotionPosValue out{};
    ASSERT_EQ(InterpolateMotionValue(0.5f, &prev, &next, &out, true, PosTrackFlag), S_OK);
    EXPECT_FLOAT_EQ(out.CenterX, 0.5f);
    EXPECT_EQ(out.CenterY, 0.0f);
    EXPECT_FLOAT_EQ(out.TangentVectorX1, -0.175f);
    EXPECT_FLOAT_EQ(out.TangentVectorX2, 0.175f);
    EXPECT_EQ(out.TangentVectorY1, 0.0f);
    EXPECT_EQ(out.TangentVectorY2, 0.0f);
    // Splitting also writes to both input keys: their facing tangents shrink to 0.15 - 0 and 0.85
    // - 1, so that each half keeps its share of the curve.
    EXPECT_FLOAT_EQ(prev.Value.TangentVectorX2, 0.15f);
    EXPECT_FLOAT_EQ(next.Value.TangentVectorX1, -0.15f);
}

TEST(ValueInterpolation, NoSplitLeavesTangentsAndKeys) {
    auto prev = KeyWith(MotionPosValue{0, 0, 0, 0, 0, 0.3f, 0}, InterpBezier);
    auto next = KeyWith(MotionPosValue{1, 1, 0, -0.3f, 0, 0, 0});
    // The distinct values 5 to 8 reveal any write to a tangent. Without the split flag only the
    // centre is evaluated, and the keys keep their full tangents.
    MotionPosValue out{0, 0, 0, 5, 6, 7, 8};
    ASSERT_EQ(InterpolateMotionValue(0.5f, &prev, &next, &out, false, PosTrackFlag), S_OK);
    EXPECT_FLOAT_EQ(out.CenterX, 0.5f);
    EXPECT_EQ(out.TangentVectorX1, 5.0f);
    EXPECT_EQ(out.TangentVectorY1, 6.0f);
    EXPECT_EQ(out.TangentVectorX2, 7.0f);
    EXPECT_EQ(out.TangentVectorY2, 8.0f);
    EXPECT_EQ(prev.Value.TangentVectorX2, 0.3f);
    EXPECT_EQ(next.Value.TangentVectorX1, -0.3f);
}

// The split gives a key at the evaluated point; with the shortened neighbours the two
// halves are the old curve, each over its share of the parameter.
TEST(ValueInterpolation, HalvesOfASplitRetraceTheCurve) {
    const MotionPosValue from{0, 0.1f, 0.8f, 0, 0, 0.5f, -0.6f};
    const MotionPosValue to{1, 0.9f, 0.3f, 0.1f, 0.4f, 0, 0};
    // Absolute control points: each tangent is added to the centre of its key. They come from the
    // constants because the split below changes the tangents in prev and next.
    const double px[4] = {0.1f, 0.1f + 0.5f, 0.9f + 0.1f, 0.9f};
    const double py[4] = {0.8f, 0.8f - 0.6f, 0.3f + 0.4f, 0.3f};
    constexpr float kAt = 0.3f;

    auto prev = KeyWith(from, InterpBezier);
    auto next = KeyWith(to);
    MotionPosValue middle{};
    // This call must come before the loop, since it fills middle and shortens the neighbours'
    // tangents. The inserted key is then made Bezier because it governs the second half; middle
    // carries no interpolation type.
    ASSERT_EQ(InterpolateMotionValue(kAt, &prev, &next, &middle, true, PosTrackFlag), S_OK);
    auto inserted = KeyWith(middle, InterpBezier);

    for (int i = 0; i <= 99; ++i) {
        const float s = static_cast<float>(i) / 99.0f;
        MotionPosValue first{};
        MotionPosValue second{};
        ASSERT_EQ(InterpolateMotionValue(s, &prev, &inserted, &first, false, PosTrackFlag), S_OK);
        ASSERT_EQ(InterpolateMotionValue(s, &inserted, &next, &second, false, PosTrackFlag), S_OK);
        // Each half has its own ratio s from 0 to 1, mapped back to the old parameter: s = 0.5 is
        // 0.15 in the first half and 0.65 in the second. Both halves meet at 0.3, where s is 1 in
        // the first and 0 in the second.
        const double u1 = kAt * static_cast<double>(s);
        const double u2 = kAt + (1.0 - kAt) * static_cast<double>(s);
        EXPECT_NEAR(first.CenterX, Bezier(px[0], px[1], px[2], px[3], u1), 1e-6) << s;
        EXPECT_NEAR(first.CenterY, Bezier(py[0], py[1], py[2], py[3], u1), 1e-6) << s;
        EXPECT_NEAR(second.CenterX, Bezier(px[0], px[1], px[2], px[3], u2), 1e-6) << s;
        EXPECT_NEAR(second.CenterY, Bezier(py[0], py[1], py[2], py[3], u2), 1e-6) << s;
    }
}

TEST(ValueInterpolation, WholeMotionFieldsMoveLinearlyBesideABezierCentre) {
    MetaPosition a = KeyTypeTraits<MetaPosition>::Default();
    // Copying a first leaves the fields not set below equal in both keys, so X2 and CenterY must
    // come out at their defaults, 1.0 and 0.5.
    MetaPosition b = a;
    a.X4 = 0.2f, b.X4 = 0.6f;
    a.Width = 0.4f, b.Width = 0.8f;
    a.Height = 1.0f, b.Height = 0.0f;
    a.RectCenterX = -0.1f, b.RectCenterX = 0.3f;
    a.RectCenterY = 0.0f, b.RectCenterY = 0.4f;
    a.Degree = 0.0f, b.Degree = 90.0f;
    a.S3Ddepth = 1.0f, b.S3Ddepth = 3.0f;
    a.Alpha = 0, b.Alpha = 200;
    a.EnableS3Ddepth = 1, b.EnableS3Ddepth = 1;
    a.CenterX = 0.0f, b.CenterX = 1.0f;
    a.TangentVectorX2 = 0.6f;
    auto prev = KeyWith(a, InterpBezier);
    auto next = KeyWith(b);

    MetaPosition out{};
    // These two presets differ from the keys' values and must survive, as the switch and, without
    // a split, the tangents are not written.
    out.EnableS3Ddepth = 5;
    out.TangentVectorX1 = 9.0f;
    ASSERT_EQ(InterpolateMotionShape(0.25f, &prev, &next, &out, false), S_OK);
    EXPECT_FLOAT_EQ(out.X4, 0.3f);
    EXPECT_FLOAT_EQ(out.X2, 1.0f);
    EXPECT_FLOAT_EQ(out.Width, 0.5f);
    EXPECT_FLOAT_EQ(out.Height, 0.75f);
    EXPECT_FLOAT_EQ(out.RectCenterX, 0.0f);
    EXPECT_FLOAT_EQ(out.RectCenterY, 0.1f);
    EXPECT_FLOAT_EQ(out.Degree, 22.5f);
    EXPECT_FLOAT_EQ(out.S3Ddepth, 1.5f);
    EXPECT_EQ(out.Alpha, 50);
    EXPECT_NEAR(out.CenterX, Bezier(0, 0.6, 1, 1, 0.25), 1e-6);
    EXPECT_FLOAT_EQ(out.CenterY, 0.5f);
    EXPECT_EQ(out.EnableS3Ddepth, 5);
    EXPECT_EQ(out.TangentVectorX1, 9.0f);
}

// Differences are set against the defaults: a width of 1 falling to 0 gives 0.5 halfway, and an
// alpha of 255 falling to 0 gives 127.5, truncated to 127.
TEST(ValueInterpolation, OlderPositionTypesMoveTheirOwnFields) {
    MetaPosition1 a = KeyTypeTraits<MetaPosition1>::Default();
    MetaPosition1 b = a;
    b.Width = 0.0f;
    b.Degree = 40.0f;
    b.CenterX = 1.5f;
    b.Alpha = 0;
    auto prev1 = KeyWith(a);
    auto next1 = KeyWith(b);
    MetaPosition1 out1{};
    ASSERT_EQ(InterpolateMotionShape(0.5f, &prev1, &next1, &out1, false), S_OK);
    EXPECT_FLOAT_EQ(out1.Width, 0.5f);
    EXPECT_FLOAT_EQ(out1.Degree, 20.0f);
    EXPECT_FLOAT_EQ(out1.CenterX, 1.0f);
    EXPECT_EQ(out1.Alpha, 127);

    MetaPosition2 c = KeyTypeTraits<MetaPosition2>::Default();
    MetaPosition2 d = c;
    d.X3 = 1.5f;
    // Hold applies to the centre alone: X3 still moves halfway from 0.5 to 1.5, while CenterY
    // stays at prev's 0.5 instead of reaching 0.75.
    auto prev2 = KeyWith(c, InterpHold);
    auto next2 = KeyWith(d);
    next2.Value.CenterY = 1.0f;
    MetaPosition2 out2{};
    ASSERT_EQ(InterpolateMotionShape(0.5f, &prev2, &next2, &out2, false), S_OK);
    EXPECT_FLOAT_EQ(out2.X3, 1.0f);
    EXPECT_EQ(out2.CenterY, 0.5f);  // held
}

}  // namespace
