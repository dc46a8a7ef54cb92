// The picture brought to a time: which tracks a mask evaluates into the live position,
// the keys an insertion adds, and what a failure part way through a mask leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "motion/KeySetup.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

// Builds a whole position from the default and sets just the fields these tests compare. The
// default centre is (0.5, 0.5), which the pixel edges checked in the first test depend on.
MetaPosition Upright(float width, float degree) {
    MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
    v.Width = width;
    v.Height = 0.8f;
    v.Degree = degree;
    return v;
}

class MotionAtTime : public testing::Test {
protected:
    EngineHandle engine;
    // Bound from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    CPicture& p = *engine.picture();

    // Each test starts at width and height 0.8 and 0 degrees, so a field that no track drives can
    // be recognised by still holding these values.
    void SetUp() override {
        const MetaPosition start = Upright(0.8f, 0.0f);
        ASSERT_EQ(engine->SetPosition(&start), S_OK);
    }
    // Hands back a separate copy, so a position taken before a call can be compared with the one
    // after it.
    MetaPosition Position() {
        MetaPosition out{};
        engine->GetPosition(&out);
        return out;
    }
    // Marks the lists valid by hand, so that a later 0 shows that the operation under test cleared
    // the mark.
    void SetAllListsValid() {
        p.PosTrack.ListValid = p.SizeTrack.ListValid = p.ShapeTrack.ListValid = 1;
        p.CenterOffsetTrack.ListValid = p.DegreeTrack.ListValid = 1;
        p.OpacityTrack.ListValid = p.S3DTrack.ListValid = 1;
    }
    // Keys at 0 and 1 on all seven tracks.
    void KeyEveryTrack() {
        // The two keys of a track differ, so each evaluated track visibly moves its field: at 0.25
        // the centre is at x 0.375 and the width is 0.25, at 0.5 they are 0.5 and 0.3. PutKey
        // leaves EffectKeyCount alone, so these keys do not count towards the limit.
        for (float t : {0.0f, 1.0f}) {
            PutKey(p.PosTrack, t, Centre(0.25f + 0.5f * t, 0.5f));
            PutKey(p.SizeTrack, t, Size(0.2f + 0.2f * t, 0.8f));
            PutKey(p.ShapeTrack, t, MotionShapeValue{0, 0, 0, 1, 0, 1, 1, 0.2f * t, 1});
            PutKey(p.CenterOffsetTrack, t, MotionCenterOffsetValue{0, 0.1f * t, 0});
            PutKey(p.DegreeTrack, t, Turn(100.0f * t));
            PutKey(p.OpacityTrack, t, Opacity(static_cast<uint8_t>(255 * t)));
            PutKey(p.S3DTrack, t, MotionS3DValue{0, 0, 2.0f * t});
        }
    }
};

TEST_F(MotionAtTime, WithoutKeysThePositionStaysAndIsPlaced) {
    const MetaPosition before = Position();
    EXPECT_EQ(engine->ApplyMotionAtTime(0.3f, 0, 0), S_OK);
    EXPECT_TRUE(EqualBytes(Position(), before));
    // On the 320 x 240 output, 0.8 of the size around the centre leaves a tenth on each side: 32
    // and 24 pixels. The placement is worked out even when there is nothing to evaluate.
    EXPECT_EQ(p.MainView.Placement.Left, 32);
    EXPECT_EQ(p.MainView.Placement.Top, 24);
    EXPECT_EQ(p.MainView.Placement.Right, 288);
    EXPECT_EQ(p.MainView.Placement.Bottom, 216);
}

// The degree and width are those expected at time 0.5; 0 degrees or width 0.8 means the field kept
// its value from SetUp.
struct MaskCase {
    const char* name;
    uint32_t mask;
    float degree;
    float width;
};

class Masks : public MotionAtTime, public testing::WithParamInterface<MaskCase> {};

TEST_P(Masks, SelectTheTracksThatDriveThePicture) {
    const MaskCase& c = GetParam();
    // The whole-motion keys turn from 10 to 20 degrees at full width; the effect tracks
    // turn from 100 to 200 degrees and widen from 0.2 to 0.4.
    for (float t : {0.0f, 1.0f}) {
        PutKey(p.MotionKeys, t, Upright(1.0f, 10.0f + 10.0f * t));
        PutKey(p.DegreeTrack, t, Turn(100.0f + 100.0f * t));
        PutKey(p.SizeTrack, t, Size(0.2f + 0.2f * t, 0.8f));
    }
    ASSERT_EQ(engine->ApplyMotionAtTime(0.5f, c.mask, 0), S_OK);
    const MetaPosition now = Position();
    EXPECT_FLOAT_EQ(now.Degree, c.degree);
    EXPECT_FLOAT_EQ(now.Width, c.width);
    EXPECT_EQ(p.MainView.Placement.Degree, now.Degree);
    // The placement follows the position on the 320-pixel-wide default output.
    EXPECT_EQ(p.MainView.Placement.Width,
              std::round(320 * (0.5f + now.Width / 2)) - std::round(320 * (0.5f - now.Width / 2)));
}

// Mask 0 means the whole-motion map, not an empty choice of tracks. 127 has the bits of all seven
// tracks. 128 names no track but is not zero, so neither the tracks nor the whole-motion keys
// apply and the starting 0 and 0.8 remain; added to a track's bit it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Masks,
    testing::Values(MaskCase{"WholeMotion", 0, 15, 1.0f}, MaskCase{"AllTracks", 127, 150, 0.3f},
                    MaskCase{"DegreeOnly", DegreeTrackFlag, 150, 0.8f},
                    MaskCase{"SizeOnly", SizeTrackFlag, 0, 0.3f},
                    MaskCase{"BitAboveTheTracks", 128, 0, 0.8f},
                    MaskCase{"DegreeAndHigherBit", DegreeTrackFlag | 128, 150, 0.8f}),
    [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

TEST_F(MotionAtTime, ATrackWithoutKeysLeavesItsFields) {
    PutKey(p.DegreeTrack, 0.0f, Turn(0.0f));
    PutKey(p.DegreeTrack, 1.0f, Turn(90.0f));
    MetaPosition expected = Position();
    expected.Degree = 45.0f;
    ASSERT_EQ(engine->ApplyMotionAtTime(0.5f, 127, 0), S_OK);
    // Comparing the whole struct also catches a write by any of the six empty tracks that the mask
    // selects.
    EXPECT_TRUE(EqualBytes(Position(), expected));
}

TEST_F(MotionAtTime, SplitPosSplitsOnlyThePositionTrackAndStoresNothing) {
    PutKey(p.PosTrack, 0.0f, Centre(0.0f, 0.5f, 0, 0, 0.3f, 0), InterpBezier);
    PutKey(p.PosTrack, 1.0f, Centre(1.0f, 0.5f, -0.3f, 0));
    ASSERT_EQ(engine->ApplyMotionAtTime(0.5f, PosTrackFlag, 0), S_OK);
    // Without the split flag the evaluation moves the centre but leaves the live tangents as they
    // were.
    EXPECT_EQ(Position().TangentVectorX1, 0.0f);
    ASSERT_EQ(engine->ApplyMotionAtTime(0.5f, PosTrackFlag, 1), S_OK);
    EXPECT_FLOAT_EQ(Position().CenterX, 0.5f);
    // Tangents are offsets from their key, so the control points in x are 0, 0.3, 0.7 and 1.
    // Halving gives 0.15, 0.5, 0.85, then 0.325 and 0.675, then the centre 0.5; the new handles
    // are 0.325 - 0.5 and 0.675 - 0.5.
    EXPECT_FLOAT_EQ(Position().TangentVectorX1, -0.175f);
    EXPECT_FLOAT_EQ(Position().TangentVectorX2, 0.175f);
    EXPECT_EQ(p.PosTrack.Keys.size(), 2u);
    // The split shortens the neighbouring handles only when a key is really inserted; here the
    // stored ones must keep their full length.
    EXPECT_EQ(p.PosTrack.Keys.at(0.0f).Value.TangentVectorX2, 0.3f);
    EXPECT_EQ(p.PosTrack.Keys.at(1.0f).Value.TangentVectorX1, -0.3f);

    // The whole-motion map is never split by this operation.
    MetaPosition from = Upright(0.8f, 0.0f);
    from.CenterX = 0.0f;
    from.TangentVectorX2 = 0.3f;
    MetaPosition to = Upright(0.8f, 0.0f);
    to.CenterX = 1.0f;
    to.TangentVectorX1 = -0.3f;
    PutKey(p.MotionKeys, 0.0f, from, InterpBezier);
    PutKey(p.MotionKeys, 1.0f, to);
    // The earlier split left -0.175 here. It is cleared so that the 0 expected below can show that
    // no split took place.
    p.MainView.Position.TangentVectorX1 = 0.0f;
    ASSERT_EQ(engine->ApplyMotionAtTime(0.5f, 0, 1), S_OK);
    EXPECT_FLOAT_EQ(Position().CenterX, 0.5f);
    EXPECT_EQ(Position().TangentVectorX1, 0.0f);
}

TEST_F(MotionAtTime, InsertingWithMaskZeroKeysTheWholeMotionMapOnly) {
    PutKey(p.MotionKeys, 0.0f, Upright(0.2f, 0.0f));
    PutKey(p.MotionKeys, 1.0f, Upright(0.6f, 0.0f));
    PutKey(p.DegreeTrack, 0.0f, Turn(0.0f));
    PutKey(p.DegreeTrack, 1.0f, Turn(90.0f));
    SetAllListsValid();
    ASSERT_EQ(engine->InsertKeyframesAtTime(0.5f, 0), S_OK);
    ASSERT_EQ(p.MotionKeys.Keys.size(), 3u);
    EXPECT_FLOAT_EQ(p.MotionKeys.Keys.at(0.5f).Value.Width, 0.4f);
    // A whole-motion key carries no track bit, and the effect tracks' lists, times and count stay
    // untouched.
    EXPECT_EQ(p.MotionKeys.Keys.at(0.5f).TrackFlag, 0);
    EXPECT_EQ(p.DegreeTrack.Keys.size(), 2u);
    EXPECT_EQ(p.DegreeTrack.ListValid, 1u);
    EXPECT_EQ(p.PosTrack.ListValid, 1u);
    EXPECT_TRUE(p.KeyTimes.empty());
    EXPECT_EQ(p.EffectKeyCount, 0u);
    EXPECT_FLOAT_EQ(Position().Width, 0.4f);
}

TEST_F(MotionAtTime, InsertingWithAllTracksKeysEachTrackThatHasKeys) {
    for (float t : {0.0f, 1.0f}) {
        PutKey(p.DegreeTrack, t, Turn(90.0f * t));
        PutKey(p.SizeTrack, t, Size(0.2f + 0.4f * t, 0.8f));
    }
    SetAllListsValid();
    ASSERT_EQ(engine->InsertKeyframesAtTime(0.5f, 127), S_OK);
    EXPECT_EQ(p.DegreeTrack.Keys.size(), 3u);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 3u);
    EXPECT_FLOAT_EQ(p.DegreeTrack.Keys.at(0.5f).Value.Degree, 45.0f);
    EXPECT_FLOAT_EQ(p.SizeTrack.Keys.at(0.5f).Value.Width, 0.4f);
    EXPECT_TRUE(p.PosTrack.Keys.empty());
    EXPECT_TRUE(p.S3DTrack.Keys.empty());
    // The mask clears the mark of every selected track, including the five that have no keys and
    // get none.
    for (uint32_t valid : {p.PosTrack.ListValid, p.SizeTrack.ListValid, p.ShapeTrack.ListValid,
                           p.CenterOffsetTrack.ListValid, p.DegreeTrack.ListValid,
                           p.OpacityTrack.ListValid, p.S3DTrack.ListValid})
        EXPECT_EQ(valid, 0u);
    // One entry is added per inserted key, not per distinct time, so two tracks keyed at 0.5 give
    // it twice. The four keys from the setup are not counted.
    EXPECT_EQ(p.KeyTimes, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(p.EffectKeyCount, 2u);
}

TEST_F(MotionAtTime, TheKeyLimitStopsAMaskPartWay) {
    KeyEveryTrack();
    // Places the picture at 0.25 first, so that a placement recomputed for 0.5 would differ from
    // the saved one.
    ASSERT_EQ(engine->ApplyMotionAtTime(0.25f, 127, 0), S_OK);
    const Placement placed = p.MainView.Placement;
    const MetaPosition before = Position();
    SetAllListsValid();
    // Tracks are keyed in order: position takes the count to 9999, size to 10000, and shape is
    // then refused, which ends the call.
    p.EffectKeyCount = 9998;  // room for the position and size keys

    EXPECT_EQ(engine->InsertKeyframesAtTime(0.5f, 127), E_INVALIDARG);
    // A failed insertion does not reach the placement step, although the live position has already
    // moved. The keys added before the failure also stay.
    EXPECT_TRUE(EqualBytes(p.MainView.Placement, placed));
    EXPECT_EQ(p.EffectKeyCount, 10000u);
    EXPECT_EQ(p.PosTrack.Keys.size(), 3u);
    EXPECT_EQ(p.SizeTrack.Keys.size(), 3u);
    EXPECT_EQ(p.PosTrack.ListValid, 0u);
    EXPECT_EQ(p.SizeTrack.ListValid, 0u);
    EXPECT_EQ(p.ShapeTrack.Keys.size(), 2u);
    EXPECT_EQ(p.S3DTrack.Keys.size(), 2u);
    EXPECT_EQ(p.ShapeTrack.ListValid, 1u);
    // The tracks before the failing one moved the position; the others did not.
    const MetaPosition now = Position();
    EXPECT_FLOAT_EQ(now.CenterX, 0.5f);
    EXPECT_FLOAT_EQ(now.Width, 0.3f);
    EXPECT_EQ(now.X4, before.X4);
    EXPECT_EQ(now.Degree, before.Degree);
}

TEST_F(MotionAtTime, ANaNTimeIsRefused) {
    KeyEveryTrack();
    ASSERT_EQ(engine->ApplyMotionAtTime(0.25f, 127, 0), S_OK);
    const Placement placed = p.MainView.Placement;
    const MetaPosition before = Position();
    EXPECT_EQ(engine->ApplyMotionAtTime(NAN, 127, 0), E_INVALIDARG);
    EXPECT_EQ(engine->InsertKeyframesAtTime(NAN, 127), E_INVALIDARG);
    // The whole-motion map is empty here, so the refusal depends on the time alone and not on
    // there being keys to evaluate.
    EXPECT_EQ(engine->InsertKeyframesAtTime(NAN, 0), E_INVALIDARG);
    EXPECT_TRUE(EqualBytes(Position(), before));
    EXPECT_TRUE(EqualBytes(p.MainView.Placement, placed));
    EXPECT_EQ(p.PosTrack.Keys.size(), 2u);
    EXPECT_EQ(p.EffectKeyCount, 0u);
}

}  // namespace
