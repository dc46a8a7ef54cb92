// Every key map creates a documented default record for a time it does not hold, and
// tells times apart by exact float comparison: -0.0 and +0.0 are one key, times 1e-6
// apart are two.
#include <gtest/gtest.h>

#include <vector>

#include "keyframes/KeyDefaults.h"
#include "tests/keyframes/KeyValueFields.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::Fields;

// Flattens a key's timing into one list whose order must match `kDefaultInterpolation` entry by
// entry. The integer fields are cast because a braced list of doubles rejects a narrowing
// conversion.
template <typename T>
std::vector<double> InterpolationFields(const MotionKeyframe<T>& k) {
    return {k.Keyframe,       double(k.TrackFlag),
            double(k.Interp), double(k.PInterp),
            k.InterpT,        k.EaseST,
            k.EaseET,         k.CV1x,
            k.CV1y,           k.CV2x,
            k.CV2y,           k.EaseInS,
            k.EaseOutS};
}

// Keyframe 0 (the writer sets it), linear, no ease, the default handles and strengths.
const std::vector<double> kDefaultInterpolation = {0,    0,    1,   0,   0,   0,  0,
                                                   -0.3, -0.3, 0.3, 0.3, 0.4, 0.4};

// Needs a track with no keys: the sizes checked below count from the single key created first.
// Each map has its own key type, so this is a template, and the trace names the map in a failure.
template <typename Track>
void ExpectMapDefaultsAndKeyIdentity(Track& track, const std::vector<double>& expectedValue,
                                     const char* name) {
    SCOPED_TRACE(name);
    // The record is checked as the lookup created it, before anything writes to it. Its Keyframe
    // field is therefore still 0 although the key is filed under 0.25.
    const auto& created = FindOrInsertKey(track, 0.25f);
    EXPECT_EQ(Fields(created.Value), expectedValue);
    EXPECT_EQ(InterpolationFields(created), kDefaultInterpolation);

    // Both zeros compare equal, so the second lookup must find the first key: with the one at 0.25
    // that makes two.
    FindOrInsertKey(track, 0.0f);
    FindOrInsertKey(track, -0.0f);
    EXPECT_EQ(track.Keys.size(), 2u) << "-0.0 and +0.0 are one key";
    // Floats near 0.5 are about 6e-8 apart, so adding 1e-6 gives a different number and not a
    // rounded copy of 0.5.
    FindOrInsertKey(track, 0.5f);
    FindOrInsertKey(track, 0.5f + 1e-6f);
    EXPECT_EQ(track.Keys.size(), 4u) << "times 1e-6 apart are two keys";
}

}  // namespace

// One engine serves all eight maps, since keys created in one do not count in another.
TEST(KeyMapDefaults, EachMapCreatesItsDefaultRecord) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    // Width and Height 1.0, not the 0.8 of the engine's initial position.
    ExpectMapDefaultsAndKeyIdentity(
        p->MotionKeys, {0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 255, 0.5, 0.5, 0, 0, 0, 0, 0, 0},
        "MotionKeys");
    ExpectMapDefaultsAndKeyIdentity(p->PosTrack, {0, 0.5, 0.5, 0, 0, 0, 0}, "PosTrack");
    ExpectMapDefaultsAndKeyIdentity(p->SizeTrack, {0, 1, 1}, "SizeTrack");
    ExpectMapDefaultsAndKeyIdentity(p->ShapeTrack, {0, 0, 0, 1, 0, 1, 1, 0, 1}, "ShapeTrack");
    ExpectMapDefaultsAndKeyIdentity(p->CenterOffsetTrack, {0, 0, 0}, "CenterOffsetTrack");
    ExpectMapDefaultsAndKeyIdentity(p->DegreeTrack, {0, 0}, "DegreeTrack");
    ExpectMapDefaultsAndKeyIdentity(p->OpacityTrack, {0, 255}, "OpacityTrack");
    ExpectMapDefaultsAndKeyIdentity(p->S3DTrack, {0, 0, 0}, "S3DTrack");
}

// Repeats the identity check on the whole-motion map (flag 0) and one effect track (flag 2).
// `replace` stays 0 on purpose: with it set, the effect track would merge times within 1e-5, and
// 0.5 and 0.5 + 1e-6 would end as one key.
TEST(KeyMapDefaults, SignedZeroTimesAddressOneKeyThroughTheInterface) {
    EngineHandle engine;
    MetaPosition pos;
    engine->GetPosition(&pos);
    for (uint32_t flag : {0u, 2u}) {
        ASSERT_EQ(engine->AddMotionKeyframe(0.0f, &pos, flag, nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(engine->AddMotionKeyframe(-0.0f, &pos, flag, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(engine->GetMotionKeyframeCount(flag), 1u) << flag;
        ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &pos, flag, nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(engine->AddMotionKeyframe(0.5f + 1e-6f, &pos, flag, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(engine->GetMotionKeyframeCount(flag), 3u) << flag;
    }
}
