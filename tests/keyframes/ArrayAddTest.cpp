// Loading keys from arrays: which arrays each flag needs, the interpolation data of each
// key, the ledger, and refusals before any change.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

using keytest::DistinctPosition;

// Eight field arrays of n keys, key i holding 0.1 * (array + 1) + 0.001 * i.
struct FieldArrays {
    // Each array gets n elements, whichever of them a test hands out. The vectors own the memory,
    // so a pointer from f() is good only while this object lives and its vectors keep their size.
    explicit FieldArrays(size_t n) : floats(8, std::vector<float>(n)), bytes(n), ints(n) {
        // Array and key both show in the number: floats[2][1] is 0.3 + 0.001, about 0.301, so a
        // value taken from the wrong array or the wrong key differs from the expected one.
        for (size_t a = 0; a < 8; ++a)
            for (size_t i = 0; i < n; ++i) floats[a][i] = 0.1f * float(a + 1) + 0.001f * float(i);
        for (size_t i = 0; i < n; ++i) {
            // Two keys give 100 and 101. The cast would wrap to 0 at key 156, which the one or two
            // keys used here never reach.
            bytes[i] = static_cast<uint8_t>(100 + i);
            ints[i] = static_cast<int32_t>(i % 2);
        }
    }
    // Untyped, because the interface takes each array as const void* and reads it by the flag. The
    // index must stay below 8, as operator[] does not check it.
    const void* f(size_t a) const { return floats[a].data(); }
    std::vector<std::vector<float>> floats;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> ints;
};

// Spreads the eight slots over the separate array arguments in order and hands back the result
// unchanged. A null slot means an array that is not given. The parameter is really a pointer, so
// the caller must supply all eight entries.
HRESULT AddArrays(IVOM_Picture* e, uint32_t flag, uint32_t n, const float* times,
                  const void* const a[8]) {
    return e->AddMotionKeyframes(flag, n, times, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

}  // namespace

// Each case loads two keys under one flag into a new engine, reads them back by index and compares
// field k with float array k. The order of the member pointers therefore states which slot feeds
// which field.
TEST(ArrayAdd, EachTrackTakesItsFieldsFromItsArrays) {
    const float times[] = {0.2f, 0.6f};
    const FieldArrays in(2);
    struct Case {
        uint32_t flag;
        std::vector<const void*> arrays;
        std::vector<float MetaPosition::*> fields;  // filled from the float arrays in order
    };
    // The meaning of a slot changes with the flag: the second array is CenterY for 1, Height for
    // 2, Y1 for 4 and RectCenterY for 8.
    const Case cases[] = {
        {1,
         {in.f(0), in.f(1), in.f(2), in.f(3), in.f(4), in.f(5)},
         {&MetaPosition::CenterX, &MetaPosition::CenterY, &MetaPosition::TangentVectorX1,
          &MetaPosition::TangentVectorY1, &MetaPosition::TangentVectorX2,
          &MetaPosition::TangentVectorY2}},
        {2, {in.f(0), in.f(1)}, {&MetaPosition::Width, &MetaPosition::Height}},
        {4,
         {in.f(0), in.f(1), in.f(2), in.f(3), in.f(4), in.f(5), in.f(6), in.f(7)},
         {&MetaPosition::X1, &MetaPosition::Y1, &MetaPosition::X2, &MetaPosition::Y2,
          &MetaPosition::X3, &MetaPosition::Y3, &MetaPosition::X4, &MetaPosition::Y4}},
        {8, {in.f(0), in.f(1)}, {&MetaPosition::RectCenterX, &MetaPosition::RectCenterY}},
        {16, {in.f(0)}, {&MetaPosition::Degree}},
    };
    for (const Case& c : cases) {
        EngineHandle engine;
        // Slots beyond the arrays of the case stay null, so flag 16 passes one array and seven
        // nulls.
        const void* a[8] = {};
        for (size_t k = 0; k < c.arrays.size(); ++k) a[k] = c.arrays[k];
        ASSERT_EQ(AddArrays(engine.get(), c.flag, 2, times, a), S_OK);
        ASSERT_EQ(engine->GetMotionKeyframeCount(c.flag), 2u) << c.flag;
        for (int32_t i = 0; i < 2; ++i) {
            float t;
            MetaPosition pos;
            ASSERT_EQ(engine->GetMotionKeyframe(i, &t, &pos, c.flag), S_OK);
            // Key i can be compared with times[i] only because the times ascend; indexes follow
            // key time, not the order of loading.
            EXPECT_EQ(t, times[i]);
            // The values are stored without arithmetic, so exact equality is right even for
            // floats.
            for (size_t k = 0; k < c.fields.size(); ++k)
                EXPECT_EQ(pos.*c.fields[k], in.floats[k][i])
                    << c.flag << " field " << k << " key " << i;
        }
        // A load into a single track also enters its times and its number of keys in the ledger:
        // two entries, two times, a count of 2.
        EXPECT_EQ(engine.picture()->KeyTimes, (std::vector<float>{0.2f, 0.6f})) << c.flag;
        EXPECT_EQ(engine.picture()->EffectKeyCount, 2u) << c.flag;
    }
}

// The element type of a slot depends on the flag: 32 reads bytes, 64 reads 32-bit integers and
// then floats. The three loads can share one engine since each goes to a track of its own.
TEST(ArrayAdd, ByteAndIntegerFieldsAndPartialTangents) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const float times[] = {0.2f, 0.6f};
    const FieldArrays in(2);
    const void* opacity[8] = {in.bytes.data()};
    const void* depth[8] = {in.ints.data(), in.f(1)};
    // Slot 5, the array for TangentVectorY2, is null. The two centre arrays are enough for the
    // load to succeed, but the three tangent arrays that are given must then be ignored.
    const void* posWithoutY2[8] = {in.f(0), in.f(1), in.f(2), in.f(3), in.f(4)};
    ASSERT_EQ(AddArrays(engine.get(), 32, 2, times, opacity), S_OK);
    ASSERT_EQ(AddArrays(engine.get(), 64, 2, times, depth), S_OK);
    ASSERT_EQ(AddArrays(engine.get(), 1, 2, times, posWithoutY2), S_OK);
    // Key 1 holds the byte 100 + 1 = 101, and below it the integer 1 % 2 = 1.
    EXPECT_EQ(p->OpacityTrack.Keys.at(0.6f).Value.Alpha, 101);
    EXPECT_EQ(p->S3DTrack.Keys.at(0.6f).Value.EnableS3Ddepth, 1);
    EXPECT_EQ(p->S3DTrack.Keys.at(0.6f).Value.S3Ddepth, in.floats[1][1]);
    const MotionPosValue& v = p->PosTrack.Keys.at(0.2f).Value;
    EXPECT_EQ(v.CenterX, in.floats[0][0]);
    EXPECT_EQ(v.TangentVectorX1, 0.0f) << "tangents come as four arrays or not at all";
    EXPECT_EQ(v.TangentVectorY1, 0.0f);
    EXPECT_EQ(v.TangentVectorX2, 0.0f);
    EXPECT_EQ(v.TangentVectorY2, 0.0f);
    // No array carries this field; the loader fills it from the key's time.
    EXPECT_EQ(v.Time, 0.2f);
}

// A missing array or an unusable flag gives S_OK although no key is stored, so the result alone
// does not tell a caller that keys went in. The test therefore looks at the tracks, the ledger and
// a list flag.
TEST(ArrayAdd, MissingArraysOrAnUnknownFlagAddNothing) {
    const float times[] = {0.2f};
    const FieldArrays in(1);
    struct Case {
        uint32_t flag;
        std::vector<const void*> arrays;
    };
    // Flags 0 and 127 read records from the first array, which is null here. Flag 3 joins two
    // tracks, and 128 is none of the seven track bits.
    const Case cases[] = {
        {64, {in.ints.data()}},                                                // S3Ddepth missing
        {4, {in.f(0), in.f(1), in.f(2), in.f(3), in.f(4), in.f(5), in.f(6)}},  // Y4 missing
        {2, {nullptr, in.f(1)}},
        {0, {}},
        {127, {}},
        {3, {in.f(0), in.f(1)}},
        {128, {in.f(0), in.f(1)}},
    };
    for (const Case& c : cases) {
        EngineHandle engine;
        CPicture* p = engine.picture();
        // Set to 1 beforehand because a load that reaches a track resets ListValid to 0, even with
        // no keys. A value still at 1 shows that the track was not touched.
        p->SizeTrack.ListValid = 1;
        p->DegreeTrack.ListValid = 1;
        const void* a[8] = {};
        for (size_t k = 0; k < c.arrays.size(); ++k) a[k] = c.arrays[k];
        EXPECT_EQ(AddArrays(engine.get(), c.flag, 1, times, a), S_OK) << c.flag;
        for (uint32_t flag : {0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u})
            EXPECT_EQ(engine->GetMotionKeyframeCount(flag), 0u);
        EXPECT_TRUE(p->KeyTimes.empty()) << c.flag;
        EXPECT_EQ(p->EffectKeyCount, 0u) << c.flag;
        EXPECT_EQ(p->SizeTrack.ListValid, 1u) << "no flag changes: " << c.flag;
    }
}

// Entries are applied in order and equal times meet in one map key, so width 0.25 is stored first
// and then replaced by 0.75. The ledger is not thinned: it holds 0.3 twice and counts 2 while the
// track has one key.
TEST(ArrayAdd, RepeatedTimeKeepsTheLaterEntryAndCountsBoth) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    const float times[] = {0.3f, 0.3f};
    const float widths[] = {0.25f, 0.75f};
    const float heights[] = {0.5f, 0.5f};
    ASSERT_EQ(engine->AddMotionKeyframes(2, 2, times, widths, heights, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(engine->GetMotionKeyframeCount(2), 1u);
    EXPECT_EQ(p->SizeTrack.Keys.at(0.3f).Value.Width, 0.75f);
    EXPECT_EQ(p->KeyTimes, (std::vector<float>{0.3f, 0.3f}));
    EXPECT_EQ(p->EffectKeyCount, 2u);
}

// With a count of 0 a null times pointer is accepted. The degree array is still given, since a
// missing array makes the call leave ListValid as it was.
TEST(ArrayAdd, CountZeroStillMarksTheTrackList) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->DegreeTrack.ListValid = 1;
    const float degree = 0.0f;
    EXPECT_EQ(engine->AddMotionKeyframes(16, 0, nullptr, &degree, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(p->DegreeTrack.ListValid, 0u);
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->EffectKeyCount, 0u);
}

// Under flag 127 the first array holds whole MetaPosition records, and each is split over the
// seven tracks. The load of 2000 records is accepted, yet it counts 2000 * 7 = 14000 effect keys,
// which is past the limit for later adds.
TEST(ArrayAdd, AllTracksFromPositionRecords) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    std::vector<MetaPosition> records;
    std::vector<float> times;
    // Times run from 0 to 0.9995 in steps of 0.0005, so no record replaces another and each track
    // ends with exactly 2000 keys.
    for (int i = 0; i < 2000; ++i) {
        records.push_back(DistinctPosition(float(i) / 4000.0f));
        times.push_back(float(i) / 2000.0f);
    }
    ASSERT_EQ(engine->AddMotionKeyframes(127, 2000, times.data(), records.data(), nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr),
              S_OK);
    for (uint32_t bit : keytest::kTrackBits)
        EXPECT_EQ(engine->GetMotionKeyframeCount(bit), 2000u) << bit;
    EXPECT_EQ(p->EffectKeyCount, 14000u);
    // Unlike a load into a single track, this form raises the count but logs no times.
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->ShapeTrack.Keys.at(times[1234]).Value.Y2, records[1234].Y2);
    // A key carries the bit of the track that holds it, not the 127 of the call.
    EXPECT_EQ(p->ShapeTrack.Keys.at(times[1234]).TrackFlag, 4);

    const MetaPosition pos = DistinctPosition(0.5f);
    EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 2, nullptr, nullptr, 0), E_INVALIDARG);
    // Even a load of no keys with a null array is refused, so the ledger is checked before the
    // count or the arrays can end the call with S_OK.
    EXPECT_EQ(engine->AddMotionKeyframes(16, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr),
              E_INVALIDARG)
        << "past the limit every effect-track add fails until a clear";
    ASSERT_EQ(engine->ClearMotionKeyframes(), S_OK);
    EXPECT_EQ(engine->AddMotionKeyframe(0.5f, &pos, 2, nullptr, nullptr, 0), S_OK);
}

// Flag 0 stores each record whole in MotionKeys. These are not effect keys, so the ledger stays
// empty and TrackFlag is 0.
TEST(ArrayAdd, WholeMotionRecordsAreStoredByteForByte) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaPosition records[2] = {DistinctPosition(0.1f), DistinctPosition(0.2f)};
    // Marks the three bytes behind the first byte of Alpha. A copy made field by field may lose
    // padding, while a copy of the whole record keeps it, and the byte comparison below tells the
    // two apart.
    std::memset(reinterpret_cast<unsigned char*>(&records[1]) + offsetof(MetaPosition, Alpha) + 1,
                0x5A, 3);
    const float times[] = {0.1f, 0.2f};
    ASSERT_EQ(engine->AddMotionKeyframes(0, 2, times, records, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_TRUE(EqualBytes(p->MotionKeys.Keys.at(0.2f).Value, records[1]));
    EXPECT_EQ(p->MotionKeys.Keys.at(0.1f).TrackFlag, 0);
    EXPECT_TRUE(p->KeyTimes.empty());
    EXPECT_EQ(p->EffectKeyCount, 0u);
}

// The optional arrays decide how much of the interpolation data is used. Without usable input a
// key gets its own time as InterpT, here 0.75, and the handles -0.3, -0.3, 0.3, 0.3.
TEST(ArrayAdd, InterpolationDataOfEachForm) {
    const float times[] = {0.25f, 0.75f};
    const float widths[] = {0.5f, 0.5f};
    const uint32_t interp[] = {2, 0};
    const uint32_t pinterp[] = {9, 33};
    const double interpT[] = {0.3, 0.7};
    // Four doubles for each key in the order CV1x, CV1y, CV2x, CV2y: key 0 starts at -2.0, and key
    // 1 takes entries 4 to 7.
    const double cv[] = {-2.0, 1.5, 3.0, -4.0, -0.1, -0.2, 0.1, 0.2};  // outside the add clamps
    struct Case {
        const char* name;
        const uint32_t* interp;
        const uint32_t* pinterp;
        const double* interpT;
        const double* cv;
        // The fields ending in 1 are the values expected of key 1, at time 0.75.
        int32_t interp1, pinterp1;
        double interpT1;
        double cv1[4];
    };
    // With cv missing, interpT is dropped too, but Interp and PInterp still come from their arrays
    // as 0 and 33. With pinterp missing, the interp array is ignored as well: key 1 gets Interp 1,
    // not the 0 it was given.
    const Case cases[] = {
        {"all_given_unclamped", interp, pinterp, interpT, cv, 0, 33, 0.7, {-0.1, -0.2, 0.1, 0.2}},
        {"handles_need_both",
         interp,
         pinterp,
         interpT,
         nullptr,
         0,
         33,
         0.75,
         {-0.3, -0.3, 0.3, 0.3}},
        {"no_pinterp_plain_form", interp, nullptr, interpT, cv, 1, 0, 0.75, {-0.3, -0.3, 0.3, 0.3}},
    };
    for (const Case& c : cases) {
        EngineHandle engine;
        ASSERT_EQ(engine->AddMotionKeyframesEx(2, 2, times, c.interp, c.pinterp, c.interpT, c.cv,
                                               widths, widths, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr),
                  S_OK);
        const auto& first = engine.picture()->SizeTrack.Keys.at(0.25f);
        const auto& key = engine.picture()->SizeTrack.Keys.at(0.75f);
        EXPECT_EQ(key.Interp, c.interp1) << c.name;
        EXPECT_EQ(key.PInterp, c.pinterp1) << c.name;
        EXPECT_EQ(key.InterpT, c.interpT1) << c.name;
        EXPECT_EQ(key.CV1x, c.cv1[0]) << c.name;
        EXPECT_EQ(key.CV1y, c.cv1[1]) << c.name;
        EXPECT_EQ(key.CV2x, c.cv1[2]) << c.name;
        EXPECT_EQ(key.CV2y, c.cv1[3]) << c.name;
        // The call has no argument for the ease span or strengths, so they hold the defaults in
        // every case.
        EXPECT_EQ(key.EaseST, 0.0f) << c.name;
        EXPECT_EQ(key.EaseET, 0.0f) << c.name;
        EXPECT_EQ(key.EaseInS, 0.4) << c.name;
        EXPECT_EQ(key.EaseOutS, 0.4) << c.name;
        if (c.cv && c.interpT && c.pinterp) {
            EXPECT_EQ(first.CV1x, -2.0) << "no clamp, even for Interp 2";
        }
    }
}

// The ledger count and ListValid are preset and must read back the same after E_INVALIDARG. That
// holds only if all checks run before the first write.
TEST(ArrayAdd, RefusalsComeBeforeAnyChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float widths[10001] = {};
    std::vector<float> many(10001, 0.5f);
    // The valid time stands first on purpose: a loader that checked each entry just before adding
    // it would leave a key at 0.1 behind.
    const float withNaN[] = {0.1f, nan};
    struct Case {
        const char* name;
        uint32_t flag;
        uint32_t count;
        const float* times;
        uint32_t effectKeysBefore;
    };
    // In the second case 9990 + 20 = 10010 is too many, though neither number is alone. Its flag 3
    // would otherwise end in S_OK with nothing added, so the limit is checked ahead of the flag.
    const Case cases[] = {
        {"count_above_limit", 2, 10001, many.data(), 0},
        {"count_plus_ledger_above_limit", 3, 20, many.data(), 9990},
        {"null_times", 2, 2, nullptr, 0},
        {"nan_time", 2, 2, withNaN, 0},
    };
    for (const Case& c : cases) {
        EngineHandle engine;
        CPicture* p = engine.picture();
        p->EffectKeyCount = c.effectKeysBefore;
        p->SizeTrack.ListValid = 1;
        EXPECT_EQ(engine->AddMotionKeyframes(c.flag, c.count, c.times, widths, widths, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr),
                  E_INVALIDARG)
            << c.name;
        EXPECT_EQ(engine->GetMotionKeyframeCount(2), 0u) << c.name;
        EXPECT_EQ(p->EffectKeyCount, c.effectKeysBefore) << c.name;
        EXPECT_TRUE(p->KeyTimes.empty()) << c.name;
        EXPECT_EQ(p->SizeTrack.ListValid, 1u) << c.name;
    }
}

// The three values describe a picture with nothing to redo. A load that marked the view or cache
// stale, or dropped the decoded source, would flip one of them.
TEST(ArrayAdd, LeavesTheRenderCachesAlone) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    p->MainView.RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;
    p->SourceDecoded = 1;
    const float times[] = {0.5f};
    const float widths[] = {0.5f};
    ASSERT_EQ(engine->AddMotionKeyframes(2, 1, times, widths, widths, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(p->MainView.RenderState.Dirty, 0);
    EXPECT_EQ(p->RenderCache.Invalid, 0u);
    EXPECT_EQ(p->SourceDecoded, 1u);
}
