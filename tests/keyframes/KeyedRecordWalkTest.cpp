// The two keyed record stores (source-region and chroma-key keys) share one contract:
// whole records per exact time, handed back byte for byte in time order through a
// stored cursor that survives edits around it and never outlives the keys.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

// Records with every byte set from a seed, padding and reserved tails included.
template <typename Record>
Record SeededRecord(unsigned char seed) {
    Record r;
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    // The sum wraps modulo 256: seed 1 gives 1, 8, 15 and so on. Two different seeds differ in
    // every byte, so a mixed-up or partly copied record cannot pass for the right one.
    for (size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return r;
}

// Adapter that gives the source-region calls the same names and signatures as the chroma-key ones,
// so each typed test is written once. The functions are static so that First and Next can also be
// passed as plain function pointers.
struct SourceRegionStore {
    using Record = MetaSourceRegion;
    static Record Make(unsigned char seed) { return SeededRecord<Record>(seed); }
    static HRESULT Add(IVOM_Picture* e, float t, const Record* r) {
        return e->AddSourceRegionKeyframe(t, r);
    }
    static HRESULT Remove(IVOM_Picture* e, float t) { return e->RemoveSourceRegionKeyframe(t); }
    static HRESULT Clear(IVOM_Picture* e) { return e->ClearSourceRegionKeyframes(); }
    static uint32_t Count(IVOM_Picture* e) { return e->GetSourceRegionKeyframeCount(); }
    static HRESULT First(IVOM_Picture* e, float* t, Record* r) {
        return e->GetFirstSourceRegionKeyframe(t, r);
    }
    static HRESULT Next(IVOM_Picture* e, float* t, Record* r) {
        return e->GetNextSourceRegionKeyframe(t, r);
    }
};

struct ChromaKeyStore {
    using Record = MetaShape;
    // With a long mask path, as hosts store them.
    static Record Make(unsigned char seed) {
        Record s = SeededRecord<Record>(seed);
        // The loop stops one unit early to leave room for the terminator, so the path has the
        // greatest length the array can hold. The letters cycle from a start set by the seed: seed
        // 1 begins with b.
        for (size_t i = 0; i + 1 < MAX_PATH_UNITS; ++i)
            s.MaskFile[i] = static_cast<WCHAR>(u'a' + (i + seed) % 26);
        // Overwrites the seeded bytes in the last unit, which would otherwise leave the path
        // unterminated.
        s.MaskFile[MAX_PATH_UNITS - 1] = 0;
        return s;
    }
    static HRESULT Add(IVOM_Picture* e, float t, const Record* r) {
        return e->AddChromaKeyKeyframe(t, r);
    }
    static HRESULT Remove(IVOM_Picture* e, float t) { return e->RemoveChromaKeyKeyframe(t); }
    static HRESULT Clear(IVOM_Picture* e) { return e->ClearChromaKeyKeyframes(); }
    static uint32_t Count(IVOM_Picture* e) { return e->GetChromaKeyKeyframeCount(); }
    static HRESULT First(IVOM_Picture* e, float* t, Record* r) {
        return e->GetFirstChromaKeyKeyframe(t, r);
    }
    static HRESULT Next(IVOM_Picture* e, float* t, Record* r) {
        return e->GetNextChromaKeyKeyframe(t, r);
    }
};

template <typename Store>
class KeyedRecordWalk : public ::testing::Test {
protected:
    using Record = typename Store::Record;

    // A failed ASSERT leaves only this helper, so the calling test still runs its remaining steps.
    void Add(float t, unsigned char seed) {
        const Record r = Store::Make(seed);
        ASSERT_EQ(Store::Add(engine.get(), t, &r), S_OK);
    }
    // Rebuilds the expected record from the seed instead of keeping a copy. The ASSERT on hr comes
    // first because the callers pass an uninitialised record, which must not be compared after a
    // failed call.
    void ExpectKey(HRESULT hr, float got, const Record& r, float t, unsigned char seed) {
        ASSERT_EQ(hr, S_OK) << t;
        EXPECT_EQ(got, t);
        const Record expected = Store::Make(seed);
        EXPECT_TRUE(EqualBytes(r, expected)) << t;
    }
    void ExpectFirst(float t, unsigned char seed) {
        // No test stores a key at -1, so a call that succeeds without writing the time is noticed.
        float got = -1.0f;
        Record r;
        const HRESULT hr = Store::First(engine.get(), &got, &r);
        ExpectKey(hr, got, r, t, seed);
    }
    void ExpectNext(float t, unsigned char seed) {
        float got = -1.0f;
        Record r;
        const HRESULT hr = Store::Next(engine.get(), &got, &r);
        ExpectKey(hr, got, r, t, seed);
    }
    // E_FAIL with the time 0 and every byte of the record 0.
    void ExpectEnd(HRESULT (*walk)(IVOM_Picture*, float*, Record*) = &Store::Next) {
        // Time and record start out nonzero, so the zeros expected below must have been written by
        // the call itself.
        float got = -1.0f;
        Record r;
        std::memset(&r, 0xAB, sizeof r);
        EXPECT_EQ(walk(engine.get(), &got, &r), E_FAIL);
        EXPECT_EQ(got, 0.0f);
        EXPECT_TRUE(AllBytesAre(&r, sizeof r, 0));
    }
    EngineHandle engine;
};

using Stores = ::testing::Types<SourceRegionStore, ChromaKeyStore>;
TYPED_TEST_SUITE(KeyedRecordWalk, Stores);

}  // namespace

TYPED_TEST(KeyedRecordWalk, InTimeOrderThenEndedUntilTheNextFirst) {
    this->Add(0.7f, 7);
    this->Add(0.1f, 1);
    this->Add(0.4f, 4);
    this->ExpectFirst(0.1f, 1);
    this->ExpectNext(0.4f, 4);
    this->ExpectNext(0.7f, 7);
    this->ExpectEnd();
    this->ExpectEnd();
    // The new key is later than the last one returned, yet the walk stays ended; only First starts
    // it again.
    this->Add(0.9f, 9);
    this->ExpectEnd();
    this->ExpectFirst(0.1f, 1);
}

TYPED_TEST(KeyedRecordWalk, SameTimeReplacesNearbyTimeAdds) {
    this->Add(0.5f, 1);
    this->Add(0.5f, 2);
    EXPECT_EQ(TypeParam::Count(this->engine.get()), 1u);
    // Floats near 0.5 are about 6e-8 apart, so adding 1e-6 gives a different float some 17 steps
    // away. It must count as a second key, which rules out matching times with a tolerance that
    // wide.
    this->Add(0.5f + 1e-6f, 3);
    EXPECT_EQ(TypeParam::Count(this->engine.get()), 2u);
    // Seed 2 shows that the second Add replaced the record and that the nearby key left it alone.
    this->ExpectFirst(0.5f, 2);
}

TYPED_TEST(KeyedRecordWalk, NextBeforeAnyFirstIsTheEnd) {
    this->Add(0.1f, 1);
    this->ExpectEnd();
}

TYPED_TEST(KeyedRecordWalk, AKeyAddedAfterTheCursorIsMet) {
    this->Add(0.1f, 1);
    this->Add(0.7f, 7);
    this->ExpectFirst(0.1f, 1);
    // The key lands between the cursor at 0.1 and the former next key at 0.7, so the successor has
    // to be looked up when Next is called, not when First was.
    this->Add(0.4f, 4);
    this->ExpectNext(0.4f, 4);
    this->ExpectNext(0.7f, 7);
}

TYPED_TEST(KeyedRecordWalk, RemovingTheCursorKeyContinuesAfterItsTime) {
    this->Add(0.1f, 1);
    this->Add(0.4f, 4);
    this->Add(0.7f, 7);
    this->ExpectFirst(0.1f, 1);
    this->ExpectNext(0.4f, 4);
    // The cursor stands on 0.4 when that key goes, and the key before it goes too. The walk must
    // continue from the remembered time, so it meets 0.5, which did not exist when the cursor was
    // set.
    ASSERT_EQ(TypeParam::Remove(this->engine.get(), 0.4f), S_OK);
    ASSERT_EQ(TypeParam::Remove(this->engine.get(), 0.1f), S_OK);
    this->Add(0.5f, 5);
    this->ExpectNext(0.5f, 5);
    this->ExpectNext(0.7f, 7);
    this->ExpectEnd();
}

TYPED_TEST(KeyedRecordWalk, ClearThenAddEndsTheWalk) {
    this->Add(0.1f, 1);
    this->Add(0.4f, 4);
    this->ExpectFirst(0.1f, 1);
    ASSERT_EQ(TypeParam::Clear(this->engine.get()), S_OK);
    EXPECT_EQ(TypeParam::Count(this->engine.get()), 0u);
    this->Add(0.05f, 5);
    // 0.9 lies after the old cursor time of 0.1, so a cursor that survived Clear would find it.
    // The end expected next shows that Clear drops the position as well as the keys.
    this->Add(0.9f, 9);
    this->ExpectEnd();
    this->ExpectFirst(0.05f, 5);
    this->ExpectNext(0.9f, 9);
}

TYPED_TEST(KeyedRecordWalk, EmptyStoreAndRefusals) {
    using Record = typename TypeParam::Record;
    IVOM_Picture* e = this->engine.get();
    float t = 0.3f;
    Record r;
    std::memset(&r, 0xAB, sizeof r);
    // A refused call differs from reaching the end: it leaves the other output as it was instead
    // of zeroing it.
    EXPECT_EQ(TypeParam::First(e, nullptr, &r), E_INVALIDARG);
    EXPECT_EQ(TypeParam::Next(e, &t, nullptr), E_INVALIDARG);
    EXPECT_EQ(t, 0.3f);
    EXPECT_TRUE(AllBytesAre(&r, sizeof r, 0xAB));
    this->ExpectEnd(&TypeParam::First);
    this->ExpectEnd();

    EXPECT_EQ(TypeParam::Add(e, 0.5f, nullptr), E_POINTER);
    const Record record = TypeParam::Make(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal to everything, itself included, so it has no place in a time order and
    // could not be found again.
    EXPECT_EQ(TypeParam::Add(e, nan, &record), E_INVALIDARG);
    this->Add(0.5f, 1);
    EXPECT_EQ(TypeParam::Remove(e, nan), E_INVALIDARG);
    // One key left means that neither refused Add stored anything and the refused Remove took
    // nothing away.
    EXPECT_EQ(TypeParam::Count(e), 1u);
}
