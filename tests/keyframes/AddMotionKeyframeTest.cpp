// Adding one motion key: what each flag writes, the handle clamps chosen by Interp, the
// replace tolerance, the limit and the ledger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::DistinctPosition;

// Drives AddMotionKeyframe through an EngineHandle, then reads the engine's own maps and counters
// to see what was stored. Flag 0 puts a complete record into MotionKeys, while bits 1 to 64 each
// put a key into a separate track map. Only track keys enter the ledger, which is the list
// KeyTimes together with the insertion count EffectKeyCount. The tests build a fresh engine for
// each case or loop pass, because keys, ledger and stale marks would otherwise carry over.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fields other than the handles get values that differ from the ones stored when no ease is
// passed, such as 0.7 and 0.2 where the default is 0.4 for both. A stored key that ignored the
// caller's record would therefore show up.
EaseParams EaseWithHandles(double cv1x, double cv1y, double cv2x, double cv2y) {
    EaseParams e{};
    e.PInterp = 3;
    e.InterpT = 0.125;
    e.EaseST = 0.1f;
    e.EaseET = 0.9f;
    e.CV1x = cv1x;
    e.CV1y = cv1y;
    e.CV2x = cv2x;
    e.CV2y = cv2y;
    e.EaseInS = 0.7;
    e.EaseOutS = 0.2;
    return e;
}

// NaN is unequal to itself, so a plain comparison would fail the case in which NaN handles are
// expected back.
bool SameHandle(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The in and out arrays share one order, so index i in a failure message names the same handle in
// both.
struct ClampCase {
    const char* name;
    uint32_t interp;
    double in[4];  // CV1x, CV1y, CV2x, CV2y
    double out[4];
};

class HandleClamps : public ::testing::TestWithParam<ClampCase> {};

}  // namespace

// Each case adds the same handles twice, with flag 0 for the whole-motion map and flag 2 for the
// size track, because both ways of storing a key must apply the same clamps.
TEST_P(HandleClamps, StoredHandlesFollowTheInterpTable) {
    const ClampCase& c = GetParam();
    EngineHandle engine;
    const MetaPosition pos = DistinctPosition(0.1f);
    const EaseParams ease = EaseWithHandles(c.in[0], c.in[1], c.in[2], c.in[3]);
    for (uint32_t flag : {0u, 2u})
        ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &pos, flag, &c.interp, &ease, 0), S_OK);
    const auto& size = engine.picture()->SizeTrack.Keys.at(0.5f);
    const auto& whole = engine.picture()->MotionKeys.Keys.at(0.5f);
    const double storedTrack[4] = {size.CV1x, size.CV1y, size.CV2x, size.CV2y};
    const double storedWhole[4] = {whole.CV1x, whole.CV1y, whole.CV2x, whole.CV2y};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(SameHandle(storedTrack[i], c.out[i]))
            << "track handle " << i << ": " << storedTrack[i];
        EXPECT_TRUE(SameHandle(storedWhole[i], c.out[i]))
            << "whole-motion handle " << i << ": " << storedWhole[i];
    }
    // The rest of the record is never clamped.
    EXPECT_EQ(size.InterpT, 0.125);
    // InterpT stays at the caller's 0.125 although the key lies at 0.5, so a passed ease record
    // wins over the key's time.
    EXPECT_EQ(size.EaseInS, 0.7);
    EXPECT_EQ(size.EaseOutS, 0.2);
    EXPECT_EQ(size.EaseST, 0.1f);
    EXPECT_EQ(size.EaseET, 0.9f);
    EXPECT_EQ(size.PInterp, 3);
    // The interpolation comes from its own argument and is stored as given, even a value such as 7
    // that selects no clamps.
    EXPECT_EQ(size.Interp, static_cast<int32_t>(c.interp));
}

// The rows fix these ranges. Interp 1 keeps CV1x in -1 to 0, CV1y in -2 to 1, CV2x in 0 to 1 and
// CV2y in -1 to 2. Interp 2 keeps both CV1 values in -1 to 0 and both CV2 values in 0 to 1. A CV1y
// of -1.5 thus survives under 1 but becomes -1 under 2.
INSTANTIATE_TEST_SUITE_P(
    ByInterp, HandleClamps,
    ::testing::Values(
        ClampCase{"linear_inside", 1, {-0.5, -1.5, 0.5, 1.5}, {-0.5, -1.5, 0.5, 1.5}},
        ClampCase{"linear_above", 1, {0.5, 1.5, 1.5, 3.0}, {0.0, 1.0, 1.0, 2.0}},
        ClampCase{"linear_at_or_below", 1, {-1.0, -2.5, -0.1, -1.0}, {-1.0, -2.0, 0.0, -1.0}},
        ClampCase{"bezier_outside", 2, {0.5, -1.5, 1.5, 3.0}, {0.0, -1.0, 1.0, 1.0}},
        ClampCase{"bezier_below", 2, {-2.0, 0.5, -0.5, -0.5}, {-1.0, 0.0, 0.0, 0.0}},
        ClampCase{"hold_unclamped", 0, {0.5, -3.0, -2.0, 3.0}, {0.5, -3.0, -2.0, 3.0}},
        ClampCase{"other_unclamped", 7, {0.5, -3.0, -2.0, 3.0}, {0.5, -3.0, -2.0, 3.0}},
        ClampCase{"nan_passes", 1, {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}}),
    [](const auto& info) { return std::string(info.param.name); });

// With both pointers null, Interp is taken from the record given to SetPosType and the ease fields
// from fixed defaults, except InterpT, which takes the key's time. The time 0.375 is exact in
// binary, so the float and double comparisons can be exact.
TEST(AddMotionKeyframe, InterpolationDataWithoutEase) {
    EngineHandle engine;
    const MetaPosition pos = DistinctPosition(0.2f);
    MetaPicture pic{2, 0};
    ASSERT_EQ(engine->SetPosType(&pic), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(0.375f, &pos, 1, nullptr, nullptr, 0), S_OK);
    const auto& key = engine.picture()->PosTrack.Keys.at(0.375f);
    EXPECT_EQ(key.Interp, 0) << "the picture's interpolation";
    EXPECT_EQ(key.PInterp, 0);
    EXPECT_EQ(key.InterpT, 0.375);
    EXPECT_EQ(key.EaseST, 0.0f);
    EXPECT_EQ(key.EaseET, 0.0f);
    EXPECT_EQ(key.CV1x, -0.3);
    EXPECT_EQ(key.CV1y, -0.3);
    EXPECT_EQ(key.CV2x, 0.3);
    EXPECT_EQ(key.CV2y, 0.3);
    EXPECT_EQ(key.EaseInS, 0.4);
    EXPECT_EQ(key.EaseOutS, 0.4);
    EXPECT_EQ(key.Keyframe, 0.375f);
    EXPECT_EQ(key.Value.Time, 0.375f);
    EXPECT_EQ(key.TrackFlag, 1);
}

// Flag 127 is the sum of the seven track bits 1 to 64. Seven keys are written, yet the ledger
// gains one time and the count rises by one, because it counts adds and not tracks.
TEST(AddMotionKeyframe, AllTracksTakeTheirFieldsAndOneLedgerEntry) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const MetaPosition pos = DistinctPosition(0.3f);
    ASSERT_EQ(engine->AddMotionKeyframe(0.25f, &pos, 127, nullptr, nullptr, 0), S_OK);
    for (uint32_t bit : keytest::kTrackBits)
        EXPECT_EQ(engine->GetMotionKeyframeCount(bit), 1u) << bit;
    EXPECT_EQ(p->PosTrack.Keys.at(0.25f).TrackFlag, 1);
    EXPECT_EQ(p->S3DTrack.Keys.at(0.25f).TrackFlag, 64);
    EXPECT_EQ(p->OpacityTrack.Keys.at(0.25f).Value.Time, 0.25f);
    EXPECT_EQ(p->OpacityTrack.Keys.at(0.25f).Value.Alpha, pos.Alpha);
    EXPECT_EQ(p->ShapeTrack.Keys.at(0.25f).Value.X3, pos.X3);
    EXPECT_EQ(p->KeyTimes, std::vector<float>{0.25f});
    EXPECT_EQ(p->EffectKeyCount, 1u);
    EXPECT_EQ(p->SourceDecoded, 0u);
    // Whole motion is chosen by flag 0 alone, so even a key on every track leaves this map empty.
    EXPECT_TRUE(p->MotionKeys.Keys.empty());
}

TEST(AddMotionKeyframe, FlagSelectsTracksAndIgnoresHigherBits) {
    struct Case {
        uint32_t flag;
        std::vector<uint32_t> written;
        size_t ledger;
    };
    // 5 is 1 + 4 and writes two tracks with one ledger entry. 128 has no track bit: the call still
    // succeeds and marks the caches, but writes no key and no entry. 2 | 256 acts as plain 2.
    const Case cases[] = {{5, {1, 4}, 1}, {128, {}, 0}, {2 | 256, {2}, 1}, {16, {16}, 1}};
    for (const Case& c : cases) {
        EngineHandle engine;
        CPicture* p = engine.picture();
        // Cleared before the add, so that the marks checked below can only come from it.
        p->MainView.RenderState.Dirty = 0;
        p->RenderCache.Invalid = 0;
        const MetaPosition pos = DistinctPosition(0.4f);
        ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &pos, c.flag, nullptr, nullptr, 0), S_OK);
        for (uint32_t bit : keytest::kTrackBits) {
            const bool expected =
                std::find(c.written.begin(), c.written.end(), bit) != c.written.end();
            EXPECT_EQ(engine->GetMotionKeyframeCount(bit), expected ? 1u : 0u)
                << c.flag << " bit " << bit;
        }
        EXPECT_EQ(p->KeyTimes.size(), c.ledger) << c.flag;
        EXPECT_EQ(p->EffectKeyCount, c.ledger) << c.flag;
        EXPECT_EQ(p->MainView.RenderState.Dirty, 7) << "every add marks the caches stale";
        EXPECT_EQ(p->RenderCache.Invalid, 1u);
    }
}

TEST(AddMotionKeyframe, WholeMotionKeyIsReplacedAtExactlyItsTime) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const MetaPosition first = DistinctPosition(0.1f);
    const MetaPosition second = DistinctPosition(0.6f);
    const uint32_t bezier = 2;
    ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &first, 0, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &second, 0, &bezier, nullptr, 1), S_OK);
    // Floats near 0.5 lie about 6e-8 apart, so adding 1e-6 gives a different key time. Replace is
    // set, yet the key at 0.5 must stay.
    ASSERT_EQ(engine->AddMotionKeyframe(0.5f + 1e-6f, &first, 0, nullptr, nullptr, 1), S_OK);
    ASSERT_EQ(p->MotionKeys.Keys.size(), 2u) << "replace has no tolerance in the whole-motion map";
    const auto& key = p->MotionKeys.Keys.at(0.5f);
    // The record is kept byte for byte, and the later add's interpolation came with it.
    EXPECT_TRUE(EqualBytes(key.Value, second));
    EXPECT_EQ(key.Interp, 2);
    EXPECT_EQ(key.TrackFlag, 0);
    // Whole-motion keys stay out of the ledger, so three adds leave it empty.
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->EffectKeyCount, 0u);
}

// Keys at t - 8e-6 and t + 4e-6: both within the tolerance, the earlier one goes.
TEST(AddMotionKeyframe, ReplaceRemovesOnlyTheEarliestKeyWithinTheTolerance) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const float t = 0.5f;
    const float before = t - 0.000008f;
    const float after = t + 0.000004f;
    const MetaPosition pos = DistinctPosition(0.2f);
    ASSERT_EQ(engine->AddMotionKeyframe(before, &pos, 2, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(after, &pos, 2, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(0.2f, &pos, 2, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(t, &pos, 2, nullptr, nullptr, 1), S_OK);
    std::vector<float> times;
    for (const auto& [time, key] : p->SizeTrack.Keys) times.push_back(time);
    // The key at t - 8e-6 made way for the new one. The key at t + 4e-6 was also in reach but
    // stays, so one replacing add removes at most one key here.
    EXPECT_EQ(times, (std::vector<float>{0.2f, t, after}));
    // Four adds were made and three keys remain: the count does not fall when a key is replaced.
    EXPECT_EQ(p->EffectKeyCount, 4u) << "a replacing add counts as an insertion";
}

// The two times are 1e-6 apart, well within the distance at which replace would remove the older
// key.
TEST(AddMotionKeyframe, WithoutReplaceANearbyKeyStays) {
    EngineHandle engine;
    const MetaPosition pos = DistinctPosition(0.2f);
    ASSERT_EQ(engine->AddMotionKeyframe(0.5f + 0.000001f, &pos, 2, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 2, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 2u);
}

// 9999 keys loaded: one more add makes 10000, the next is refused before any change, even
// at a time that already holds a key. Effect-track keys count insertions: removing them
// does not make room, a clear does.
TEST(AddMotionKeyframe, TheTenThousandthKeyIsTheLast) {
    for (uint32_t flag : {0u, 2u}) {
        SCOPED_TRACE(flag);
        EngineHandle engine;
        CPicture* p = engine.picture();
        std::vector<float> times(9999);
        // The times run from 0 to 0.9998 in steps of 0.0001, so 0.9999 below is a new time and 0.5
        // (i = 5000) is one already held.
        for (size_t i = 0; i < times.size(); ++i) times[i] = static_cast<float>(i) / 10000.0f;
        const std::vector<MetaPosition> records(9999, DistinctPosition(0.1f));
        const std::vector<float> widths(9999, 0.5f);
        // The array arguments depend on the flag: flag 0 takes complete records in the first, flag
        // 2 takes the two size arrays. The cast gives both branches of the conditional a common
        // pointer type.
        const void* a0 = flag ? static_cast<const void*>(widths.data()) : records.data();
        const void* a1 = flag ? widths.data() : nullptr;
        ASSERT_EQ(engine->AddMotionKeyframes(flag, 9999, times.data(), a0, a1, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr),
                  S_OK);

        const MetaPosition pos = DistinctPosition(0.2f);
        EXPECT_EQ(engine->AddMotionKeyframe(0.9999f, &pos, flag, nullptr, nullptr, 0), S_OK);
        EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, flag, nullptr, nullptr, 1), E_INVALIDARG);
        EXPECT_EQ(engine->AddMotionKeyframe(0.99995f, &pos, flag, nullptr, nullptr, 0),
                  E_INVALIDARG);
        EXPECT_EQ(engine->GetMotionKeyframeCount(flag), 10000u);
        // The remaining checks concern the insertion count, which whole-motion keys do not use.
        if (!flag) continue;

        EXPECT_EQ(p->EffectKeyCount, 10000u);
        EXPECT_EQ(p->KeyTimes.size(), 10000u);
        EXPECT_EQ(engine->AddMotionKeyframe(0.3f, &pos, 1, nullptr, nullptr, 0), E_INVALIDARG)
            << "the count is shared by every track";
        // This empties the size track, but the count stays at 10000, so the next add is still
        // refused until the clear resets it.
        ASSERT_EQ(engine->RemoveMotionKeyframesInRange(0.0f, 1.0f, 2), S_OK);
        EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 2, nullptr, nullptr, 0), E_INVALIDARG);
        ASSERT_EQ(engine->ClearMotionKeyframes(), S_OK);
        EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 2, nullptr, nullptr, 0), S_OK);
    }
}

// One accepted add first gives the engine a state that a refused call could damage. Dirty is then
// cleared, so its final value shows that refusals do not mark the caches either.
TEST(AddMotionKeyframe, RefusedInputChangesNothing) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const MetaPosition pos = DistinctPosition(0.3f);
    ASSERT_EQ(engine->AddMotionKeyframe(0.25f, &pos, 127, nullptr, nullptr, 0), S_OK);
    p->MainView.RenderState.Dirty = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(engine->AddMotionKeyframe(0.5f, nullptr, 2, nullptr, nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(engine->AddMotionKeyframe(nan, &pos, 2, nullptr, nullptr, 1), E_INVALIDARG);
    EXPECT_EQ(engine->AddMotionKeyframe(nan, &pos, 0, nullptr, nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 1u);
    EXPECT_EQ(engine->GetMotionKeyframeCount(0), 0u);
    EXPECT_EQ(p->KeyTimes.size(), 1u);
    EXPECT_EQ(p->EffectKeyCount, 1u);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
}
