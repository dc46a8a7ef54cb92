// Offsetting the values of one effect track's keys within a time range.
#include <gtest/gtest.h>

#include <cstdint>

#include "keyframes/KeyDefaults.h"
#include "tests/support/EngineHandle.h"

namespace {

// Checks OffsetTrackKeyframes, which takes one track bit, a closed time range and eight untyped
// amounts, on keys written straight into the picture. The fixture fills seven tracks with keys at
// 0, 0.5 and 1 through PutKey, which finds or inserts a key, stamps the time in both the key and
// its value, and returns a reference for further edits. Tests call the engine and then read the
// tracks directly. Because the keys bypass the engine's add calls, a test sets list marks or
// interpolation fields itself where it needs them.
template <typename T>
MotionKeyframe<T>& PutKey(KeyTrack<T>& track, float t) {
    MotionKeyframe<T>& key = FindOrInsertKey(track, t);
    key.Keyframe = t;
    key.Value.Time = t;
    return key;
}

class OffsetTrack : public ::testing::Test {
protected:
    void SetUp() override {
        for (float t : {0.0f, 0.5f, 1.0f}) {
            PutKey(p()->PosTrack, t).Value.CenterX = 0.2f;
            PutKey(p()->SizeTrack, t);
            PutKey(p()->ShapeTrack, t);
            PutKey(p()->CenterOffsetTrack, t);
            PutKey(p()->DegreeTrack, t).Value.Degree = 10.0f;
            // Alpha 200 and depth 0.9 start near their upper limits, 255 and 1, so a modest amount
            // is enough to reach the clamp.
            PutKey(p()->OpacityTrack, t).Value.Alpha = 200;
            MotionKeyframe<MotionS3DValue>& s3d = PutKey(p()->S3DTrack, t);
            s3d.Value.EnableS3Ddepth = 1;
            s3d.Value.S3Ddepth = 0.9f;
        }
        // Set to 1 beforehand so that reading 0 after an offset shows the edit cleared the marks.
        for (auto* flag : {&p()->PosTrack.ListValid, &p()->SizeTrack.ListValid}) *flag = 1;
    }
    CPicture* p() { return engine.picture(); }
    EngineHandle engine;
};

}  // namespace

// A range with both ends at 0.5 selects exactly the middle key, so both ends are inclusive and the
// keys at 0 and 1 act as controls.
TEST_F(OffsetTrack, EachTrackChangesOnlyKeysInTheRange) {
    const float a = 0.25f, b = -0.5f, two = 2.0f, half = 0.5f;
    const float d[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // Position amounts are centre x and y, then x and y of the first and second tangent. With a
    // and b alternating, TangentVectorX1 gets the third amount, 0.25, and TangentVectorY2 the
    // sixth, -0.5.
    ASSERT_EQ(engine->OffsetTrackKeyframes(1, 0.5f, 0.5f, &a, &b, &a, &b, &a, &b, nullptr, nullptr),
              S_OK);
    // Size amounts are factors, not sums: width 1 becomes 1 * 2 = 2 and height 1 becomes 1 * 0.5 =
    // 0.5, where adding would give 3 and 1.5.
    ASSERT_EQ(engine->OffsetTrackKeyframes(2, 0.5f, 0.5f, &two, &half, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              S_OK);
    // Shape amounts run corner by corner, x before y: d[0] goes to X1 (0 + 0.1), d[2] to X2 (1 +
    // 0.3) and d[7] to Y4 (1 + 0.8).
    ASSERT_EQ(engine->OffsetTrackKeyframes(4, 0.5f, 0.5f, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5],
                                           &d[6], &d[7]),
              S_OK);
    ASSERT_EQ(engine->OffsetTrackKeyframes(8, 0.5f, 0.5f, &a, &b, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              S_OK);
    ASSERT_EQ(engine->OffsetTrackKeyframes(16, 0.5f, 0.5f, &b, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              S_OK);

    for (float t : {0.0f, 1.0f}) {
        EXPECT_EQ(p()->PosTrack.Keys.at(t).Value.CenterX, 0.2f);
        EXPECT_EQ(p()->SizeTrack.Keys.at(t).Value.Width, 1.0f);
        EXPECT_EQ(p()->ShapeTrack.Keys.at(t).Value.X2, 1.0f);
        EXPECT_EQ(p()->CenterOffsetTrack.Keys.at(t).Value.RectCenterX, 0.0f);
        EXPECT_EQ(p()->DegreeTrack.Keys.at(t).Value.Degree, 10.0f);
    }
    const MotionPosValue& pos = p()->PosTrack.Keys.at(0.5f).Value;
    EXPECT_EQ(pos.CenterX, 0.2f + 0.25f);
    EXPECT_EQ(pos.CenterY, 0.5f - 0.5f);
    EXPECT_EQ(pos.TangentVectorX1, 0.25f);
    EXPECT_EQ(pos.TangentVectorY2, -0.5f);
    // Values move but times do not; the copy of the time inside the value must keep matching the
    // key's place in the track.
    EXPECT_EQ(pos.Time, 0.5f);
    EXPECT_EQ(p()->SizeTrack.Keys.at(0.5f).Value.Width, 2.0f);
    EXPECT_EQ(p()->SizeTrack.Keys.at(0.5f).Value.Height, 0.5f);
    const MotionShapeValue& shape = p()->ShapeTrack.Keys.at(0.5f).Value;
    EXPECT_FLOAT_EQ(shape.X1, 0.1f);
    EXPECT_FLOAT_EQ(shape.X2, 1.3f);
    EXPECT_FLOAT_EQ(shape.Y4, 1.8f);
    EXPECT_EQ(p()->CenterOffsetTrack.Keys.at(0.5f).Value.RectCenterY, -0.5f);
    EXPECT_EQ(p()->DegreeTrack.Keys.at(0.5f).Value.Degree, 9.5f);
    EXPECT_EQ(p()->PosTrack.ListValid, 0u);
    EXPECT_EQ(p()->SizeTrack.ListValid, 0u);
}

TEST_F(OffsetTrack, OpacityAndDepthAreClamped) {
    struct Row {
        int32_t alphaDelta;
        uint8_t alpha;
        float depthDelta;
        float depth;
    };
    // From alpha 200, +100 gives 300 and is held at 255, and -300 gives -100 and is held at 0. The
    // int32 extremes show that the sum may not wrap before it is clamped. Depth is held to -1..1:
    // 0.9 + 0.5 stops at 1 and 0.9 - 2.5 at -1, while 0.95 and 0.8 pass through.
    const Row rows[] = {{100, 255, 0.5f, 1.0f},
                        {-300, 0, -2.5f, -1.0f},
                        {INT32_MAX, 255, 0.05f, 0.95f},
                        {INT32_MIN, 0, -0.1f, 0.8f}};
    for (const Row& row : rows) {
        // Restored for each row, since an offset builds on the stored value and the rows would
        // otherwise add up.
        p()->OpacityTrack.Keys.at(0.0f).Value.Alpha = 200;
        p()->S3DTrack.Keys.at(0.0f).Value.S3Ddepth = 0.9f;
        // The amounts are untyped pointers, so the flag decides how they are read: opacity takes
        // an int32_t, depth a float.
        engine->OffsetTrackKeyframes(32, 0.0f, 0.0f, &row.alphaDelta, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
        engine->OffsetTrackKeyframes(64, 0.0f, 0.0f, &row.depthDelta, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(p()->OpacityTrack.Keys.at(0.0f).Value.Alpha, row.alpha) << row.alphaDelta;
        EXPECT_FLOAT_EQ(p()->S3DTrack.Keys.at(0.0f).Value.S3Ddepth, row.depth) << row.depthDelta;
        EXPECT_EQ(p()->S3DTrack.Keys.at(0.0f).Value.EnableS3Ddepth, 1);
    }
}

TEST_F(OffsetTrack, MissingAmountsOrBadFlagsChangeNothing) {
    const float a = 1.0f;
    struct Row {
        uint32_t flag;
        const void* d[8];
        HRESULT result;
    };
    // Amounts left out of a row are null. A track that lacks one of its required amounts is
    // skipped with S_OK, while a flag that is not exactly one known track bit fails: 0 names no
    // track, 3 names two, and 128 lies past the last one.
    const Row rows[] = {
        {1, {&a, nullptr}, S_OK},
        {2, {nullptr, &a}, S_OK},
        {4, {&a, &a, &a, &a, &a, &a, &a, nullptr}, S_OK},
        {8, {&a}, S_OK},
        {16, {nullptr}, S_OK},
        {32, {nullptr}, S_OK},
        {64, {nullptr}, S_OK},
        {0, {&a, &a, &a, &a, &a, &a, &a, &a}, E_FAIL},
        {3, {&a, &a, &a, &a, &a, &a, &a, &a}, E_FAIL},
        {128, {&a, &a, &a, &a, &a, &a, &a, &a}, E_FAIL},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(engine->OffsetTrackKeyframes(r.flag, 0.0f, 1.0f, r.d[0], r.d[1], r.d[2], r.d[3],
                                               r.d[4], r.d[5], r.d[6], r.d[7]),
                  r.result)
            << r.flag;
    }
    EXPECT_EQ(p()->PosTrack.Keys.at(0.5f).Value.CenterX, 0.2f);
    EXPECT_EQ(p()->SizeTrack.Keys.at(0.5f).Value.Height, 1.0f);
    EXPECT_EQ(p()->ShapeTrack.Keys.at(0.5f).Value.X1, 0.0f);
    EXPECT_EQ(p()->DegreeTrack.Keys.at(0.5f).Value.Degree, 10.0f);
    EXPECT_EQ(p()->OpacityTrack.Keys.at(0.5f).Value.Alpha, 200);
}

// The centre and the tangents are decided separately. One null among the four tangent amounts
// leaves both tangents at 0, yet the centre still moves from 0.2 to 0.3.
TEST_F(OffsetTrack, PositionTangentsNeedAllFourAmounts) {
    const float a = 0.1f;
    engine->OffsetTrackKeyframes(1, 0.0f, 1.0f, &a, &a, &a, nullptr, &a, &a, nullptr, nullptr);
    const MotionPosValue& v = p()->PosTrack.Keys.at(1.0f).Value;
    EXPECT_FLOAT_EQ(v.CenterX, 0.3f);
    EXPECT_EQ(v.TangentVectorX1, 0.0f);
    EXPECT_EQ(v.TangentVectorX2, 0.0f);
}

TEST_F(OffsetTrack, EmptyOrInvertedRangesTouchNoKey) {
    const float a = 5.0f;
    // No key lies between 0.6 and 0.9, and that still counts as success.
    EXPECT_EQ(engine->OffsetTrackKeyframes(16, 0.6f, 0.9f, &a, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              S_OK);
    // Inverted ends are not swapped; if they were, all three keys would become 15.
    EXPECT_EQ(engine->OffsetTrackKeyframes(16, 1.0f, 0.0f, &a, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(engine->OffsetTrackKeyframes(16, std::nanf(""), 1.0f, &a, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr),
              S_OK);
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(p()->DegreeTrack.Keys.at(t).Value.Degree, 10.0f);
}

// Moving the keys at 0.5 and 1 changes two segments, including the one that starts at the unmoved
// key 0, because its far end moved. Paths are stored under the start time of their segment, hence
// the lookups at 0 and 0.5.
TEST_F(OffsetTrack, MovedPositionKeysGetTheirPathsRebuilt) {
    for (float t : {0.0f, 0.5f, 1.0f}) {
        auto& key = p()->PosTrack.Keys.at(t);
        key.Interp = 2;
        key.PInterp = 3;
    }
    const float dx = 0.5f, dy = 0.0f;
    engine->OffsetTrackKeyframes(1, 0.4f, 1.0f, &dx, &dy, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_EQ(p()->MotionPaths.count(0.0f), 1u);
    ASSERT_EQ(p()->MotionPaths.count(0.5f), 1u);
    // The path of the segment from 0.5 ends at the moved key: 0.7 of the 320-pixel row.
    EXPECT_FLOAT_EQ(p()->MotionPaths.at(0.5f).Polyline().back().x, 0.7f * 320.0f);
}
