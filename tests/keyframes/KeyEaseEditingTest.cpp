// Editing key timing: the ease type of one key with its neighbour rules, the reset of a
// track, and ease spans over position keys. After every call, refused or not, the keys read
// by index must equal the keys walked in time order.
#include <gtest/gtest.h>

#include <vector>

#include "keyframes/KeyLimits.h"
#include "keyframes/KeySnapshot.h"
#include "keyframes/KeyTestSupport.h"
#include "motion/KeySetup.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::IndexTrack;
using keytest::ReadKey;
using keytest::WalkTrack;

// The single-precision gap between two key times, widened.
double Gap(float a, float b) { return static_cast<double>(b - a); }

// Each test works on one fresh engine. Edits go through the engine's interface, while `p` gives a
// direct view of the same picture for counters and flags that the interface calls used here do not
// return.
class KeyEaseEditing : public testing::Test {
protected:
    // Must stay declared before `p`: members are initialised in declaration order, and `p` is
    // bound to the picture this handle returns.
    EngineHandle engine;
    CPicture& p = *engine.picture();

    // Adds one key per time with null ease parameters, so each starts with the default timing.
    // CenterX depends on the time (0.2 gives 0.2, 1.0 gives 0.6), so mixed-up position keys show
    // in a comparison. A failed ASSERT here leaves only this helper, and the calling test runs on.
    void AddKeys(uint32_t flag, std::vector<float> times, uint32_t interp = InterpLinear) {
        for (float t : times) {
            MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
            v.CenterX = 0.1f + t * 0.5f;
            ASSERT_EQ(engine->AddMotionKeyframe(t, &v, flag, &interp, nullptr, 0), S_OK);
        }
    }
    // The shift visits the seven single-bit flags 1 to 64, so tracks that the test never touched
    // are compared as well.
    void TearDown() override {
        for (uint32_t flag = 1; flag <= 64; flag <<= 1)
            EXPECT_EQ(IndexTrack(engine.get(), flag), WalkTrack(engine.get(), flag)) << flag;
    }
    // Reads one key's timing by index. The check is EXPECT because ASSERT cannot be used in a
    // function that returns a value; if the read fails, what comes back starts out as zeros and
    // the checks on it follow.
    EaseParams Ease(uint32_t flag, int32_t index) {
        float t;
        MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
        uint32_t interp;
        EaseParams e{};
        EXPECT_EQ(engine->GetTrackKeyframe(flag, index, &t, &v, &interp, &e), S_OK);
        return e;
    }
};

// Type 0 sizes a handle as 0.3 of the gap on its side, in both x and y, and does the same to the
// facing handles of neighbours that are type 0 themselves. With keys at 0, 0.2 and 1, the handles
// around key 1 are about 0.06 long on the left and 0.24 on the right.
TEST_F(KeyEaseEditing, PlainTypeSizesHandlesOfTheKeyAndItsPlainNeighbours) {
    AddKeys(1, {0.0f, 0.2f, 1.0f});
    ASSERT_EQ(engine->SetTrackKeyframeEase(1, 1, 0, nullptr), S_OK);
    // The comparisons below are exact, so the expected gaps must be rounded the same way: subtract
    // as float first, then widen and multiply as double.
    const double g0 = Gap(0.0f, 0.2f), g1 = Gap(0.2f, 1.0f);
    const EaseParams cur = Ease(1, 1), prev = Ease(1, 0), next = Ease(1, 2);
    EXPECT_EQ(cur.CV1x, -0.3 * g0);
    EXPECT_EQ(cur.CV1y, -0.3 * g0);
    EXPECT_EQ(cur.CV2x, 0.3 * g1);
    EXPECT_EQ(cur.CV2y, 0.3 * g1);
    EXPECT_EQ(prev.CV2x, 0.3 * g0);
    EXPECT_EQ(prev.CV2y, 0.3 * g0);
    EXPECT_EQ(next.CV1x, -0.3 * g1);
    EXPECT_EQ(next.CV1y, -0.3 * g1);
    EXPECT_EQ(p.PosTrack.ListValid, 1u);
}

// Type 1 sizes the key's own handles from the gaps just as type 0 does, but writes nothing to the
// keys beside it, whose timing is compared with a reading taken before the call.
TEST_F(KeyEaseEditing, LinearTypeChangesTheKeyAlone) {
    AddKeys(2, {0.0f, 0.2f, 1.0f});
    const EaseParams prevBefore = Ease(2, 0), nextBefore = Ease(2, 2);
    ASSERT_EQ(engine->SetTrackKeyframeEase(2, 1, 1, nullptr), S_OK);
    const EaseParams cur = Ease(2, 1);
    EXPECT_EQ(cur.PInterp, 1u);
    EXPECT_EQ(cur.CV1x, -0.3 * Gap(0.0f, 0.2f));
    EXPECT_EQ(cur.CV2y, 0.3 * Gap(0.2f, 1.0f));
    keytest::ExpectSameEase(Ease(2, 0), prevBefore, 0.0f);
    keytest::ExpectSameEase(Ease(2, 2), nextBefore, 1.0f);
}

// One refusal: an ease type, the key it is asked for, and a track in which that key lacks a
// neighbour the type needs.
struct NeighbourCase {
    uint32_t EaseType;
    int32_t Index;
    std::vector<float> Times;
};

class MissingNeighbour : public KeyEaseEditing,
                         public testing::WithParamInterface<NeighbourCase> {};

// The refusal must come before anything is written, so the whole track is compared, not just the
// addressed key. The last check names the type separately: it is still the 0 the key was added
// with.
TEST_P(MissingNeighbour, IsRefusedWithNothingChanged) {
    AddKeys(16, GetParam().Times);
    const std::vector<ReadKey> before = WalkTrack(engine.get(), 16);
    EXPECT_EQ(engine->SetTrackKeyframeEase(16, GetParam().Index, GetParam().EaseType, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(WalkTrack(engine.get(), 16), before);
    EXPECT_EQ(Ease(16, GetParam().Index).PInterp, 0u);
}

// Type 33 shapes the gap before the key, so index 0 has nothing to work on; type 34 shapes the gap
// after it, so the last index fails; type 35 needs both, and the lone key has neither.
INSTANTIATE_TEST_SUITE_P(Types, MissingNeighbour,
                         testing::Values(NeighbourCase{33, 0, {0.0f, 0.5f}},
                                         NeighbourCase{34, 1, {0.0f, 0.5f}},
                                         NeighbourCase{35, 0, {0.5f}}));

// A flag must name exactly one track: 3 is two bits and 0 is none. An index must name an existing
// key: 2 is one past the end of a two-key track, and in an empty track even 0 is out of range.
TEST_F(KeyEaseEditing, BadFlagOrIndexIsRefused) {
    AddKeys(1, {0.0f, 0.5f});
    EXPECT_EQ(engine->SetTrackKeyframeEase(3, 0, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(engine->SetTrackKeyframeEase(0, 0, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(engine->SetTrackKeyframeEase(1, 2, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(engine->SetTrackKeyframeEase(2, 0, 1, nullptr), E_INVALIDARG);  // empty track
}

// `Strengths` is what the caller passes, in-strength first. `In` and `Out` are what the key must
// hold afterwards, after clamping to 0..1, or 0.4 on a side the type does not use.
struct StrengthCase {
    uint32_t EaseType;
    double Strengths[2];
    double In, Out;  // stored strengths
};

class EaseStrengths : public KeyEaseEditing, public testing::WithParamInterface<StrengthCase> {};

// A strength is the share of the gap that the eased handle covers, and an eased handle is flat (y
// is 0). For type 35 with {0.5, 2.0} and gaps of 0.25 and 0.75, the stored pair is 0.5 and 1.0, so
// CV1x is -0.125 and CV2x is 0.75.
TEST_P(EaseStrengths, AreClampedStoredAndShapeTheHandles) {
    AddKeys(1, {0.0f, 0.25f, 1.0f});
    const StrengthCase& c = GetParam();
    ASSERT_EQ(engine->SetTrackKeyframeEase(1, 1, c.EaseType, c.Strengths), S_OK);
    const double g0 = Gap(0.0f, 0.25f), g1 = Gap(0.25f, 1.0f);
    const EaseParams cur = Ease(1, 1);
    EXPECT_EQ(cur.EaseInS, c.In);
    EXPECT_EQ(cur.EaseOutS, c.Out);
    // Types 33 and 35 ease the incoming side. The previous key is plain, so its outgoing handle is
    // set to 0.3 of the same gap. Type 34 leaves this side at the plain size. A strength of 0
    // makes the expected value -0.0, which compares equal to 0.0.
    if (c.EaseType != 34) {
        EXPECT_EQ(cur.CV1x, -g0 * c.In);
        EXPECT_EQ(cur.CV1y, 0.0);
        EXPECT_EQ(Ease(1, 0).CV2x, 0.3 * g0);
    } else {
        EXPECT_EQ(cur.CV1x, -0.3 * g0);
    }
    // The mirror case for the outgoing side: types 34 and 35 shape it by the out-strength, while
    // type 33 gives it the plain 0.3 of the gap, here 0.225.
    if (c.EaseType != 33) {
        EXPECT_EQ(cur.CV2x, g1 * c.Out);
        EXPECT_EQ(cur.CV2y, 0.0);
        EXPECT_EQ(Ease(1, 2).CV1x, -0.3 * g1);
    } else {
        EXPECT_EQ(cur.CV2x, 0.3 * g1);
    }
}

// The first two cases pass the upper and lower bounds of the in-strength. The 0.9 in the first
// three belongs to the side that the type ignores, so it must not replace the default 0.4.
INSTANTIATE_TEST_SUITE_P(Types, EaseStrengths,
                         testing::Values(StrengthCase{33, {1.7, 0.9}, 1.0, 0.4},
                                         StrengthCase{33, {-0.5, 0.9}, 0.0, 0.4},
                                         StrengthCase{34, {0.9, 0.25}, 0.4, 0.25},
                                         StrengthCase{35, {0.5, 2.0}, 0.5, 1.0}));

// Key 0 eases out at strength 0.5, so its handle is 0.125 over a gap of 0.25. Easing key 1 in over
// the same gap would set a plain neighbour's handle to 0.075; a neighbour that already eases out
// must keep its own.
TEST_F(KeyEaseEditing, NeighbourOfTheOppositeEaseKeepsItsHandle) {
    AddKeys(1, {0.0f, 0.25f, 0.5f, 1.0f});
    const double out[2] = {0.5, 0.5};
    ASSERT_EQ(engine->SetTrackKeyframeEase(1, 0, 34, out), S_OK);
    const EaseParams opener = Ease(1, 0);
    ASSERT_EQ(engine->SetTrackKeyframeEase(1, 1, 33, out), S_OK);
    EXPECT_EQ(Ease(1, 0).CV2x, opener.CV2x);  // the ease-out keeps shaping the gap
    EXPECT_EQ(Ease(1, 0).CV2y, 0.0);
}

// Types 7 and 32 set the type, put InterpT back to the key's time and clear the ease span. Without
// caller values the handles stay as they were.
TEST_F(KeyEaseEditing, OtherTypesStoreTheTypeAndLeaveTheHandles) {
    AddKeys(1, {0.0f, 0.5f, 1.0f});
    // The span gives the middle key a nonzero EaseET. A newly added key already has 0 there, so
    // without this step the clearing below would go unnoticed; the ASSERT on `before` guards that
    // setup.
    ASSERT_EQ(engine->SetPosEaseSpan(1, 0, 2, 35, nullptr, nullptr), S_OK);
    const EaseParams before = Ease(1, 1);
    ASSERT_EQ(before.EaseET, 1.0f);
    for (uint32_t type : {7u, 32u}) {
        ASSERT_EQ(engine->SetTrackKeyframeEase(1, 1, type, nullptr), S_OK);
        const EaseParams e = Ease(1, 1);
        EXPECT_EQ(e.PInterp, type);
        EXPECT_EQ(e.InterpT, 0.5);
        EXPECT_EQ(e.EaseST, 0.0f);
        EXPECT_EQ(e.EaseET, 0.0f);
        EXPECT_EQ(e.CV1x, before.CV1x);
        EXPECT_EQ(e.CV2y, before.CV2y);
    }
    // Type 32 takes four values in the order CV1x, CV1y, CV2x, CV2y and stores them as given, not
    // scaled by the 0.5 gaps.
    const double handles[4] = {-0.1, -0.2, 0.3, 0.4};
    ASSERT_EQ(engine->SetTrackKeyframeEase(1, 1, 32, handles), S_OK);
    const EaseParams custom = Ease(1, 1);
    EXPECT_EQ(custom.CV1x, -0.1);
    EXPECT_EQ(custom.CV1y, -0.2);
    EXPECT_EQ(custom.CV2x, 0.3);
    EXPECT_EQ(custom.CV2y, 0.4);
}

// The reset restores the type, InterpT, handles and ease span of each key in the track, but not
// the strengths.
TEST_F(KeyEaseEditing, ResetReturnsEveryKeyToPlainTiming) {
    AddKeys(8, {0.0f, 0.5f, 1.0f});
    const double s[2] = {0.7, 0.7};
    ASSERT_EQ(engine->SetTrackKeyframeEase(8, 1, 35, s), S_OK);
    const std::vector<ReadKey> eased = WalkTrack(engine.get(), 8);
    // Flags that do not name one track are accepted and do nothing, unlike in the call that sets
    // an ease type, which refuses 3 and 0.
    for (uint32_t flag : {3u, 0u, 128u}) {
        EXPECT_EQ(engine->ResetTrackEase(flag), S_OK);
        EXPECT_EQ(WalkTrack(engine.get(), 8), eased);
    }
    EXPECT_EQ(engine->ResetTrackEase(4), S_OK);  // an empty track
    ASSERT_EQ(engine->ResetTrackEase(8), S_OK);
    // Handles return to the fixed 0.3, not to 0.3 of the gap, which would be 0.15 here.
    for (const ReadKey& k : WalkTrack(engine.get(), 8)) {
        EXPECT_EQ(k.Ease.PInterp, 0u);
        EXPECT_EQ(k.Ease.InterpT, static_cast<double>(k.Time));
        EXPECT_EQ(k.Ease.CV1x, -0.3);
        EXPECT_EQ(k.Ease.CV2y, 0.3);
        EXPECT_EQ(k.Ease.EaseST, k.Ease.EaseET);
    }
    EXPECT_EQ(WalkTrack(engine.get(), 8)[1].Ease.EaseInS, 0.7);  // strengths stay
}

// `First` and `Last` are the arguments of the call. `End` is where the span must really close,
// which differs when `Last` lies past the track.
struct SpanCase {
    uint32_t First, Last;
    int32_t End;  // index of the closing key
};

class PosEaseSpan : public KeyEaseEditing, public testing::WithParamInterface<SpanCase> {};

// Quarter steps are exact in binary, so the products with 0.4 below can be compared for equality.
const float kFiveTimes[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// A span gives its opening key and inner keys the ease type, and returns the closing key to type
// 0. Inner keys record the start and end times of the whole span, not of their own gap.
TEST_P(PosEaseSpan, InnerKeysTakeTheSpan) {
    // The inner braces pick the vector's iterator constructor, because pointers do not convert to
    // float.
    AddKeys(1, {kFiveTimes, kFiveTimes + 5}, InterpBezier);
    ASSERT_EQ(engine->SetPosEaseSpan(1, GetParam().First, GetParam().Last, 35, nullptr, nullptr),
              S_OK);
    const float tL = kFiveTimes[GetParam().End];
    for (int32_t i = 1; i < GetParam().End; ++i) {
        const EaseParams e = Ease(1, i);
        EXPECT_EQ(e.PInterp, 35u) << i;
        EXPECT_EQ(e.EaseST, 0.0f) << i;
        EXPECT_EQ(e.EaseET, tL) << i;
    }
    // With no caller handles, the end handles are 0.4 of the span length, which equals `tL`
    // because the span starts at 0. Closing at 0.75 gives about 0.3 and -0.3. The closing key's
    // outgoing handle lies outside the span and keeps 0.3.
    const EaseParams opener = Ease(1, 0), closer = Ease(1, GetParam().End);
    EXPECT_EQ(opener.PInterp, 35u);
    EXPECT_EQ(opener.CV2x, 0.4 * tL);
    EXPECT_EQ(opener.CV2y, 0.0);
    EXPECT_EQ(closer.PInterp, 0u);
    EXPECT_EQ(closer.CV1x, -0.4 * tL);
    EXPECT_EQ(closer.CV2x, 0.3);
    for (int32_t i = GetParam().End + 1; i < 5; ++i) EXPECT_EQ(Ease(1, i).PInterp, 0u) << i;
    EXPECT_EQ(p.PosTrack.ListValid, 1u);
}

// A `Last` of 99 closes on the final key, index 4. With `First` 3 past `Last` 2, the span still
// opens at key 0 and closes at key 2.
INSTANTIATE_TEST_SUITE_P(Ranges, PosEaseSpan,
                         testing::Values(SpanCase{0, 99, 4}, SpanCase{3, 2, 2}, SpanCase{0, 3, 3}));

// With no inner keys, only the two ends are written. Each rewrite counts as an added key, so the
// counter grows by 2 although the track still has two keys. Type 34 shapes just the opening side,
// so the closing key's incoming handle stays at -0.3.
TEST_F(KeyEaseEditing, SpanOverTwoKeysRewritesTheEnds) {
    AddKeys(1, {0.0f, 1.0f});
    const uint32_t count = p.EffectKeyCount;
    ASSERT_EQ(engine->SetPosEaseSpan(1, 0, 1, 34, nullptr, nullptr), S_OK);
    EXPECT_EQ(p.EffectKeyCount, count + 2);
    EXPECT_EQ(Ease(1, 0).PInterp, 34u);
    EXPECT_EQ(Ease(1, 0).CV2x, 0.4);
    EXPECT_EQ(Ease(1, 1).CV1x, -0.3);
}

TEST_F(KeyEaseEditing, SpansThatCannotBeLaidChangeNothing) {
    AddKeys(1, {0.0f, 0.5f, 1.0f});
    AddKeys(2, {0.0f});
    const std::vector<ReadKey> before = WalkTrack(engine.get(), 1);
    const uint32_t count = p.EffectKeyCount;
    EXPECT_EQ(engine->SetPosEaseSpan(2, 0, 2, 35, nullptr, nullptr), S_OK);
    EXPECT_EQ(engine->SetPosEaseSpan(1, 0, 0, 35, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(engine->SetPosEaseSpan(1, 5, 0, 35, nullptr, nullptr), E_INVALIDARG);
    // The room for both end rewrites has to be checked before the first one; otherwise the opening
    // key would be changed and the closing key refused, leaving half a span.
    p.EffectKeyCount = kMaxKeys - 1;  // room for one rewrite, not two
    EXPECT_EQ(engine->SetPosEaseSpan(1, 0, 2, 35, nullptr, nullptr), E_INVALIDARG);
    p.EffectKeyCount = count;
    EXPECT_EQ(WalkTrack(engine.get(), 1), before);
    EXPECT_EQ(p.EffectKeyCount, count);
}

// A lone key cannot hold a span, yet the call succeeds and leaves it untouched.
TEST_F(KeyEaseEditing, SpanOverOnePositionKeyChangesNothing) {
    AddKeys(1, {0.5f});
    const std::vector<ReadKey> before = WalkTrack(engine.get(), 1);
    EXPECT_EQ(engine->SetPosEaseSpan(1, 0, 1, 35, nullptr, nullptr), S_OK);
    EXPECT_EQ(WalkTrack(engine.get(), 1), before);
}

// The closing key at `near` is 4e-6 from the key at 0.5, inside the 1e-5 replace tolerance. A
// rewrite that replaced by tolerance could remove that neighbour, so the test requires all four
// keys to remain and the inner one to carry the span.
TEST_F(KeyEaseEditing, EndRewriteKeepsANeighbourWithinTheTolerance) {
    const float near = 0.5f + 4e-6f;
    AddKeys(1, {0.0f, 0.5f, near, 1.0f});
    ASSERT_EQ(engine->SetPosEaseSpan(1, 0, 2, 33, nullptr, nullptr), S_OK);
    ASSERT_EQ(p.PosTrack.Keys.size(), 4u);
    EXPECT_EQ(Ease(1, 1).PInterp, 33u);
    EXPECT_EQ(Ease(1, 1).EaseET, near);
    EXPECT_EQ(Ease(1, 2).CV1x, -0.4 * Gap(0.0f, near));
}

// Each end uses the half of its array that faces the span: the opening key takes the last two
// values of `in`, the closing key the first two of `out`. The 9s fill the halves that must not
// reach those handles.
TEST_F(KeyEaseEditing, CustomSpanHandlesComeFromTheCaller) {
    AddKeys(1, {0.0f, 0.5f, 1.0f});
    const double in[4] = {9, 9, 0.2, 0.1};
    const double out[4] = {-0.25, -0.15, 9, 9};
    ASSERT_EQ(engine->SetPosEaseSpan(1, 0, 2, 32, in, out), S_OK);
    EXPECT_EQ(Ease(1, 0).CV2x, 0.2);
    EXPECT_EQ(Ease(1, 0).CV2y, 0.1);
    EXPECT_EQ(Ease(1, 2).CV1x, -0.25);
    EXPECT_EQ(Ease(1, 2).CV1y, -0.15);
}

}  // namespace
