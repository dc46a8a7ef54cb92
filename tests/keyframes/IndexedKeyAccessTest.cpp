// Reading keys by index, and the key-map copies the state writer takes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "keyframes/KeyMapCopy.h"
#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::DistinctPosition;

// Output buffers are filled with this byte before a call that should be refused, so any byte
// written shows up.
constexpr unsigned char kFill = 0xAB;

// The keys go in out of time order, into the whole-motion map and two tracks, so a read by index
// cannot pass by following the order of the adds.
class IndexedKeyAccess : public ::testing::Test {
protected:
    IndexedKeyAccess() {
        for (float t : {0.6f, 0.2f, 0.4f}) {
            const MetaPosition pos = DistinctPosition(t);
            // EXPECT is needed here because gtest's ASSERT macros return from the function and
            // cannot be used in a constructor.
            EXPECT_EQ(engine->AddMotionKeyframe(t, &pos, 0, nullptr, nullptr, 0), S_OK);
            // One call stores the key in the size and opacity tracks. The position track stays
            // empty, which the "empty_track" case relies on.
            EXPECT_EQ(engine->AddMotionKeyframe(t, &pos, 2 | 32, nullptr, nullptr, 0), S_OK);
        }
    }
    EngineHandle engine;
    CPicture* p = engine.picture();
};

}  // namespace

TEST_F(IndexedKeyAccess, IndexesCountFromTheEarliestKey) {
    for (uint32_t flag : {0u, 2u}) {
        for (int32_t i = 0; i < 3; ++i) {
            float t = -1.0f;
            MetaPosition pos;
            ASSERT_EQ(engine->GetMotionKeyframe(i, &t, &pos, flag), S_OK);
            // 0.2f * 3 can differ from 0.6f in the last bit, so the time is compared with
            // EXPECT_FLOAT_EQ.
            const float expected = 0.2f * float(i + 1);
            EXPECT_FLOAT_EQ(t, expected) << flag;
            // Built from the returned time, which is the very float used for the add, so the
            // fields can be compared with the stored ones.
            const MetaPosition stored = DistinctPosition(t);
            EXPECT_TRUE(keytest::SameFields(flag, pos, stored)) << flag << " index " << i;
        }
    }
}

// The error code depends on the map: index 3 of three keys gives E_FAIL for the whole motion but
// E_INVALIDARG for a track. A flag with several bits gives E_FAIL, and no refusal may write to the
// outputs.
TEST_F(IndexedKeyAccess, PastTheEndAndRefusals) {
    struct Case {
        const char* name;
        uint32_t flag;
        int32_t index;
        bool nullT, nullValue;
        HRESULT expected;
    };
    const Case cases[] = {
        {"whole_motion_past_end", 0, 3, false, false, E_FAIL},
        {"track_past_end", 2, 3, false, false, E_INVALIDARG},
        {"empty_track", 1, 0, false, false, E_INVALIDARG},
        {"negative_index", 0, -1, false, false, E_INVALIDARG},
        {"negative_index_track", 2, -1, false, false, E_INVALIDARG},
        {"null_t", 2, 0, true, false, E_INVALIDARG},
        {"null_value", 0, 0, false, true, E_INVALIDARG},
        {"two_bits", 3, 0, false, false, E_FAIL},
        {"all_tracks", 127, 0, false, false, E_FAIL},
    };
    for (const Case& c : cases) {
        float t = 0.7f;
        MetaPosition pos;
        std::memset(&pos, kFill, sizeof pos);
        EXPECT_EQ(engine->GetMotionKeyframe(c.index, c.nullT ? nullptr : &t,
                                            c.nullValue ? nullptr : &pos, c.flag),
                  c.expected)
            << c.name;
        EXPECT_EQ(t, 0.7f) << c.name;
        EXPECT_TRUE(AllBytesAre(&pos, sizeof pos, kFill)) << c.name;
    }
    EngineHandle empty;
    float t = 0.7f;
    MetaPosition pos;
    EXPECT_EQ(empty->GetMotionKeyframe(0, &t, &pos, 0), E_FAIL) << "empty whole-motion map";
}

TEST_F(IndexedKeyAccess, TrackReadWritesOnlyTheTracksFields) {
    MetaPosition pos = DistinctPosition(0.95f);
    pos.Width = 0.25f;
    MetaPosition expected;
    // Copied with memcpy because assignment need not carry padding bytes, and the comparison at
    // the end covers every byte.
    std::memcpy(&expected, &pos, sizeof pos);
    float t;
    ASSERT_EQ(engine->GetMotionKeyframe(1, &t, &pos, 32), S_OK);
    EXPECT_EQ(pos.Alpha, DistinctPosition(0.4f).Alpha);
    // Only Alpha is taken over from the result, so a write to any other field breaks the
    // comparison.
    expected.Alpha = pos.Alpha;
    EXPECT_TRUE(EqualBytes(pos, expected)) << "every other byte is the caller's";
}

// The handles and strengths differ from the defaults, so defaults returned by mistake would show.
// The new key at 0.3 falls between 0.2 and 0.4 and is read at index 1.
TEST_F(IndexedKeyAccess, TrackKeyframeGivesInterpolationData) {
    const uint32_t bezier = 2;
    EaseParams ease{};
    ease.PInterp = 12;
    ease.InterpT = 0.33;
    ease.EaseST = 0.1f;
    ease.EaseET = 0.8f;
    ease.CV1x = -0.5;
    ease.CV1y = -0.25;
    ease.CV2x = 0.5;
    ease.CV2y = 0.75;
    ease.EaseInS = 0.9;
    ease.EaseOutS = 0.1;
    const MetaPosition pos = DistinctPosition(0.3f);
    ASSERT_EQ(engine->AddMotionKeyframe(0.3f, &pos, 2, &bezier, &ease, 0), S_OK);
    float t;
    MetaPosition out{};
    uint32_t interp = 0;
    EaseParams got{};
    ASSERT_EQ(engine->GetTrackKeyframe(2, 1, &t, &out, &interp, &got), S_OK);
    EXPECT_EQ(t, 0.3f);
    EXPECT_EQ(out.Width, pos.Width);
    EXPECT_EQ(interp, 2u);
    keytest::ExpectSameEase(got, ease, t);
}

// Flag 0 is refused here even though the whole-motion map has a key at index 0; this call serves
// single tracks only. All four outputs must stay as they were, whichever argument is at fault.
TEST_F(IndexedKeyAccess, TrackKeyframeRefusalsWriteNothing) {
    struct Case {
        const char* name;
        uint32_t flag;
        int32_t index;
        bool nullInterp, nullEase;
        HRESULT expected;
    };
    const Case cases[] = {
        {"whole_motion_refused", 0, 0, false, false, E_FAIL},
        {"all_tracks", 127, 0, false, false, E_FAIL},
        {"negative_index", 2, -1, false, false, E_INVALIDARG},
        {"past_end", 2, 3, false, false, E_INVALIDARG},
        {"null_interp", 2, 0, true, false, E_INVALIDARG},
        {"null_ease", 2, 0, false, true, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        float t = 0.7f;
        MetaPosition pos;
        uint32_t interp;
        EaseParams ease;
        std::memset(&pos, kFill, sizeof pos);
        std::memset(&interp, kFill, sizeof interp);
        std::memset(&ease, kFill, sizeof ease);
        EXPECT_EQ(
            engine->GetTrackKeyframe(c.flag, c.index, &t, &pos, c.nullInterp ? nullptr : &interp,
                                     c.nullEase ? nullptr : &ease),
            c.expected)
            << c.name;
        EXPECT_EQ(t, 0.7f) << c.name;
        EXPECT_TRUE(AllBytesAre(&pos, sizeof pos, kFill)) << c.name;
        EXPECT_TRUE(AllBytesAre(&interp, sizeof interp, kFill)) << c.name;
        EXPECT_TRUE(AllBytesAre(&ease, sizeof ease, kFill)) << c.name;
    }
}

TEST_F(IndexedKeyAccess, ReadsFollowEveryEdit) {
    float t;
    MetaPosition pos;
    for (uint32_t flag : {0u, 2u}) {
        // Reading once before the first edit matters: if a track keeps a list of its keys between
        // reads, that list exists now and would be out of date after the add.
        ASSERT_EQ(engine->GetMotionKeyframe(0, &t, &pos, flag), S_OK);
        const MetaPosition early = DistinctPosition(0.1f);
        ASSERT_EQ(engine->AddMotionKeyframe(0.1f, &early, flag, nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(engine->GetMotionKeyframe(0, &t, &pos, flag), S_OK);
        EXPECT_EQ(t, 0.1f) << flag;
        ASSERT_EQ(engine->GetMotionKeyframe(1, &t, &pos, flag), S_OK);
        EXPECT_EQ(t, 0.2f) << flag;

        MetaPosition changed = DistinctPosition(0.5f);
        ASSERT_EQ(engine->AddMotionKeyframe(0.1f, &changed, flag, nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(engine->GetMotionKeyframe(0, &t, &pos, flag), S_OK);
        EXPECT_TRUE(keytest::SameFields(flag, pos, changed))
            << "a replaced value is seen: " << flag;

        // The times are now 0.1, 0.4 and 0.6, so index 1 moves on to 0.4 and index 3 is past the
        // end.
        ASSERT_EQ(engine->RemoveMotionKeyframe(0.2f, flag), S_OK);
        ASSERT_EQ(engine->GetMotionKeyframe(1, &t, &pos, flag), S_OK);
        EXPECT_EQ(t, 0.4f) << flag;
        EXPECT_EQ(engine->GetMotionKeyframe(3, &t, &pos, flag), flag ? E_INVALIDARG : E_FAIL);
    }
}

TEST_F(IndexedKeyAccess, MapCopiesHoldEveryKeyAndStayTheCallers) {
    KeyMap<MotionSizeValue> sizes;
    // Taken before the removal below, so the copy must still hold 0.4 and all three keys.
    ASSERT_EQ(p->CopyKeyMap(&sizes), S_OK);
    ASSERT_EQ(engine->RemoveMotionKeyframe(0.4f, 2), S_OK);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes.at(0.4f).Value.Width, DistinctPosition(0.4f).Width)
        << "the copy keeps a removed key";
    EXPECT_EQ(sizes.at(0.4f).TrackFlag, 2);

    KeyMap<MetaPosition> whole;
    // An entry the engine does not have, to show that copying replaces the contents and does not
    // merge.
    whole[0.9f] = {};
    ASSERT_EQ(p->CopyKeyMap(&whole), S_OK);
    std::vector<float> times;
    for (const auto& [time, key] : whole) times.push_back(time);
    EXPECT_EQ(times, (std::vector<float>{0.2f, 0.4f, 0.6f})) << "earlier contents are replaced";

    // No test key is of this value type, so the copy succeeds and leaves an empty map.
    KeyMap<MetaPosition1> older;
    EXPECT_EQ(p->CopyKeyMap(&older), S_OK);
    EXPECT_TRUE(older.empty());
    EXPECT_EQ(p->CopyKeyMap<MotionOpacityValue>(nullptr), E_POINTER);
    // Source and destination are the same map here. Emptying the destination before reading the
    // source would lose its three keys.
    EXPECT_EQ(p->CopyKeyMap(&p->OpacityTrack.Keys), S_OK);
    EXPECT_EQ(p->OpacityTrack.Keys.size(), 3u);
}
