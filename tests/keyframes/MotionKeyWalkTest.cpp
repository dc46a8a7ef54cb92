// Walking the keys of a motion map: ascending order, the record each key fills, and
// exactly what every failing call writes. Buffers are prefilled with 0xAB so that
// untouched bytes show.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::DistinctPosition;

// Runs the first and next calls, in their plain and Ex forms, over a small set of motion keys and
// checks results and written bytes. Each call is wrapped in a WalkCall that works on a Buffers, so
// the same loops can drive both forms. The time in Buffers goes both ways: First writes it, and
// Next reads it as the key to move on from and then overwrites it. A walk must therefore hand the
// same Buffers from call to call.
constexpr unsigned char kFill = 0xAB;

// Only the three output blocks are prefilled. The time starts at 0 and is set by the test or by a
// First call, since Next takes it as input.
struct Buffers {
    Buffers() {
        std::memset(&value, kFill, sizeof value);
        std::memset(&interp, kFill, sizeof interp);
        std::memset(&ease, kFill, sizeof ease);
    }
    float t = 0.0f;
    MetaPosition value;
    uint32_t interp;
    EaseParams ease;
};

using WalkCall = std::function<HRESULT(IVOM_Picture*, Buffers&)>;

struct WalkFailure {
    const char* name;
    // The First cases use 0.7, which is not a key time.
    float tIn;
    WalkCall call;
    HRESULT expected;
    bool writesEnd;  // *t = 0 and the record zeroed; otherwise t and the record untouched
};

class MotionKeyWalk : public ::testing::Test {
protected:
    MotionKeyWalk() {
        // Keys go in out of order, so ascending results cannot come from insertion order. Each
        // time is added under flag 0 and flag 2, which gives two maps with equal times. The checks
        // are EXPECT because a fatal ASSERT cannot be used in a constructor.
        for (float t : {0.6f, 0.2f, 0.4f}) {
            const MetaPosition pos = DistinctPosition(t);
            EXPECT_EQ(engine->AddMotionKeyframe(t, &pos, 0, nullptr, nullptr, 0), S_OK);
            EXPECT_EQ(engine->AddMotionKeyframe(t, &pos, 2, nullptr, nullptr, 0), S_OK);
        }
        // Flag 32 carries only Alpha, so the other distinct values given here must not show up
        // when the key is read back. 128 also differs from the background's 255.
        MetaPosition half = DistinctPosition(0.9f);
        half.Alpha = 128;
        EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &half, 32, nullptr, nullptr, 0), S_OK);
    }
    EngineHandle engine;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

WalkCall First(uint32_t flag) {
    // The flag is captured by value because the returned callable outlives this function's
    // parameter.
    return [flag](IVOM_Picture* e, Buffers& b) {
        return e->GetFirstMotionKeyframe(&b.t, &b.value, flag);
    };
}
WalkCall Next(uint32_t flag) {
    return [flag](IVOM_Picture* e, Buffers& b) {
        return e->GetNextMotionKeyframe(&b.t, &b.value, flag);
    };
}
WalkCall FirstEx(uint32_t flag) {
    return [flag](IVOM_Picture* e, Buffers& b) {
        return e->GetFirstMotionKeyframeEx(flag, &b.t, &b.value, &b.interp, &b.ease);
    };
}
WalkCall NextEx(uint32_t flag) {
    return [flag](IVOM_Picture* e, Buffers& b) {
        return e->GetNextMotionKeyframeEx(flag, &b.t, &b.value, &b.interp, &b.ease);
    };
}

}  // namespace

TEST_F(MotionKeyWalk, FailingCallsWriteExactlyWhatTheyShould) {
    // There are two kinds of failure. A null pointer or a flag that combines tracks, such as 3 (1
    // + 2) or 65 (64 + 1), leaves the time and record alone; a single map with no key to give
    // zeroes both. Next needs the exact time of a key: from 0.3 it fails although 0.4 follows, and
    // so it does from 0.2 plus 1e-6.
    const WalkFailure cases[] = {
        {"first_null_t", 0.7f,
         [](IVOM_Picture* e, Buffers& b) {
             return e->GetFirstMotionKeyframe(nullptr, &b.value, 2);
         },
         E_INVALIDARG, false},
        {"first_null_value", 0.7f,
         [](IVOM_Picture* e, Buffers& b) { return e->GetFirstMotionKeyframe(&b.t, nullptr, 2); },
         E_INVALIDARG, false},
        {"next_null_t", 0.2f,
         [](IVOM_Picture* e, Buffers& b) { return e->GetNextMotionKeyframe(nullptr, &b.value, 2); },
         E_INVALIDARG, false},
        {"first_ex_null_interp", 0.7f,
         [](IVOM_Picture* e, Buffers& b) {
             return e->GetFirstMotionKeyframeEx(2, &b.t, &b.value, nullptr, &b.ease);
         },
         E_INVALIDARG, false},
        {"next_ex_null_ease", 0.2f,
         [](IVOM_Picture* e, Buffers& b) {
             return e->GetNextMotionKeyframeEx(2, &b.t, &b.value, &b.interp, nullptr);
         },
         E_INVALIDARG, false},
        {"ex_null_ease_flag_0", 0.7f,
         [](IVOM_Picture* e, Buffers& b) {
             // Flag 0 never fills the interpolation outputs, as a later test shows, yet a null
             // pointer for one is still refused.
             return e->GetFirstMotionKeyframeEx(0, &b.t, &b.value, &b.interp, nullptr);
         },
         E_INVALIDARG, false},
        {"first_flag_127", 0.7f, First(127), E_FAIL, false},
        {"first_flag_3", 0.7f, First(3), E_FAIL, false},
        {"first_ex_flag_65", 0.7f, FirstEx(65), E_FAIL, false},
        {"next_flag_127", 0.2f, Next(127), E_FAIL, false},
        {"next_ex_flag_3", 0.2f, NextEx(3), E_FAIL, false},
        {"first_empty_track", 0.7f, First(1), E_FAIL, true},
        {"first_ex_empty_track", 0.7f, FirstEx(64), E_FAIL, true},
        {"next_empty_track", 0.2f, Next(1), E_FAIL, true},
        {"next_last_key", 0.6f, Next(2), E_FAIL, true},
        {"next_ex_last_key", 0.6f, NextEx(2), E_FAIL, true},
        {"next_whole_motion_last_key", 0.6f, Next(0), E_FAIL, true},
        {"next_between_keys", 0.3f, Next(2), E_FAIL, true},
        {"next_key_plus_1e-6", 0.2f + 1e-6f, NextEx(2), E_FAIL, true},
        {"next_nan", kNaN, Next(0), E_FAIL, true},
        {"next_ex_nan", kNaN, NextEx(2), E_FAIL, true},
        {"next_single_key", 0.5f, Next(32), E_FAIL, true},
    };
    for (const WalkFailure& c : cases) {
        SCOPED_TRACE(c.name);
        Buffers b;
        b.t = c.tIn;
        EXPECT_EQ(c.call(engine.get(), b), c.expected);
        if (c.writesEnd) {
            EXPECT_EQ(b.t, 0.0f);
            EXPECT_TRUE(AllBytesAre(&b.value, sizeof b.value, 0));
        } else {
            EXPECT_TRUE(EqualBytes(b.t, c.tIn));
            EXPECT_TRUE(AllBytesAre(&b.value, sizeof b.value, kFill));
        }
        // Checked outside the branch because both kinds of failure must leave the interpolation
        // outputs untouched, even when the record is zeroed.
        EXPECT_TRUE(AllBytesAre(&b.interp, sizeof b.interp, kFill));
        EXPECT_TRUE(AllBytesAre(&b.ease, sizeof b.ease, kFill));
    }
}

TEST_F(MotionKeyWalk, WalkYieldsEveryKeyOnceInAscendingTime) {
    for (uint32_t flag : {0u, 2u}) {
        for (bool ex : {false, true}) {
            Buffers b;
            std::vector<float> seen;
            HRESULT hr = ex ? FirstEx(flag)(engine.get(), b) : First(flag)(engine.get(), b);
            while (hr == S_OK) {
                seen.push_back(b.t);
                // Passes b back in, so the time just returned is the one to continue from.
                hr = ex ? NextEx(flag)(engine.get(), b) : Next(flag)(engine.get(), b);
            }
            EXPECT_EQ(hr, E_FAIL);
            // The flag 32 key at 0.5 must not appear, since each walk stays within its own map.
            EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.4f, 0.6f})) << flag << " ex " << ex;
        }
    }
}

TEST_F(MotionKeyWalk, TrackKeyFillsItsFieldsOverTheDefaultPosition) {
    Buffers b;
    ASSERT_EQ(FirstEx(32)(engine.get(), b), S_OK);
    EXPECT_EQ(b.t, 0.5f);
    MetaPosition expected = keytest::WalkBackground();
    expected.Alpha = 128;
    // Flag 0 selects every field but no padding, so this also proves that the fields outside the
    // track hold background values.
    EXPECT_TRUE(keytest::SameFields(0, b.value, expected));
    EXPECT_EQ(b.interp, 1u);
    EXPECT_EQ(b.ease.Keyframe, b.t);
    EXPECT_EQ(b.ease.PInterp, 0u);
    EXPECT_EQ(b.ease.InterpT, 0.5);
    // These are exact comparisons with double literals; 0.3 stored as a float and widened again
    // would not match.
    EXPECT_EQ(b.ease.CV1x, -0.3);
    EXPECT_EQ(b.ease.CV2y, 0.3);
    EXPECT_EQ(b.ease.EaseInS, 0.4);
}

TEST_F(MotionKeyWalk, WholeMotionKeyIsTheStoredRecordAndLeavesInterpolationOutputsAlone) {
    Buffers b;
    ASSERT_EQ(FirstEx(0)(engine.get(), b), S_OK);
    EXPECT_EQ(b.t, 0.2f);
    const MetaPosition stored = DistinctPosition(0.2f);
    // Whole bytes can be compared here because DistinctPosition clears its record, padding
    // included, before filling it.
    EXPECT_TRUE(EqualBytes(b.value, stored));
    EXPECT_TRUE(AllBytesAre(&b.interp, sizeof b.interp, kFill));
    EXPECT_TRUE(AllBytesAre(&b.ease, sizeof b.ease, kFill));
    ASSERT_EQ(NextEx(0)(engine.get(), b), S_OK);
    EXPECT_EQ(b.t, 0.4f);
}

TEST_F(MotionKeyWalk, CountsPerMap) {
    struct Case {
        uint32_t flag;
        uint32_t count;
    };
    // A combined flag counts as no map instead of a sum: flag 3 gives 0 although flag 2 alone has
    // three keys.
    for (const Case& c :
         {Case{0, 3}, Case{2, 3}, Case{32, 1}, Case{1, 0}, Case{127, 0}, Case{3, 0}, Case{65, 0}})
        EXPECT_EQ(engine->GetMotionKeyframeCount(c.flag), c.count) << c.flag;
}
