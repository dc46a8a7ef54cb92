// Chroma-key keys: whole records stored per time, byte for byte, and a walk whose stored
// cursor never outlives the keys.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/EngineHandle.h"

namespace {

// A record with every byte set, padding and the reserved tail included, and a long
// mask path.
MetaShape FullShape(unsigned char seed) {
    MetaShape s;
    auto* bytes = reinterpret_cast<unsigned char*>(&s);
    for (size_t i = 0; i < sizeof s; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
    for (size_t i = 0; i + 1 < MAX_PATH_UNITS; ++i)
        s.MaskFile[i] = static_cast<WCHAR>(u'a' + (i + seed) % 26);
    s.MaskFile[MAX_PATH_UNITS - 1] = 0;
    return s;
}

class ChromaKeyKeys : public ::testing::Test {
protected:
    void Add(float t, unsigned char seed) {
        const MetaShape s = FullShape(seed);
        ASSERT_EQ(engine->AddChromaKeyKeyframe(t, &s), S_OK);
    }
    // Next, expecting the key at t made from seed.
    void ExpectNext(float t, unsigned char seed) {
        float got = -1.0f;
        MetaShape s;
        ASSERT_EQ(engine->GetNextChromaKeyKeyframe(&got, &s), S_OK);
        EXPECT_EQ(got, t);
        const MetaShape expected = FullShape(seed);
        EXPECT_EQ(std::memcmp(&s, &expected, sizeof s), 0) << t;
    }
    void ExpectEnd() {
        float got = -1.0f;
        MetaShape s;
        std::memset(&s, 0xAB, sizeof s);
        EXPECT_EQ(engine->GetNextChromaKeyKeyframe(&got, &s), E_FAIL);
        EXPECT_EQ(got, 0.0f);
        EXPECT_TRUE(keytest::AllBytesAre(&s, sizeof s, 0));
    }
    void First() {
        float t;
        MetaShape s;
        ASSERT_EQ(engine->GetFirstChromaKeyKeyframe(&t, &s), S_OK);
    }
    EngineHandle engine;
};

}  // namespace

TEST_F(ChromaKeyKeys, WalkInTimeOrderWithRecordsByteForByte) {
    Add(0.7f, 7);
    Add(0.1f, 1);
    Add(0.4f, 4);
    float t;
    MetaShape s;
    ASSERT_EQ(engine->GetFirstChromaKeyKeyframe(&t, &s), S_OK);
    EXPECT_EQ(t, 0.1f);
    const MetaShape first = FullShape(1);
    EXPECT_EQ(std::memcmp(&s, &first, sizeof s), 0);
    ExpectNext(0.4f, 4);
    ExpectNext(0.7f, 7);
    ExpectEnd();
    ExpectEnd();
}

TEST_F(ChromaKeyKeys, SameTimeReplacesNearbyTimeAdds) {
    Add(0.5f, 1);
    Add(0.5f, 2);
    EXPECT_EQ(engine->GetChromaKeyKeyframeCount(), 1u);
    Add(0.5f + 1e-6f, 3);
    EXPECT_EQ(engine->GetChromaKeyKeyframeCount(), 2u);
    First();
    float t;
    MetaShape s;
    ASSERT_EQ(engine->GetFirstChromaKeyKeyframe(&t, &s), S_OK);
    const MetaShape second = FullShape(2);
    EXPECT_EQ(std::memcmp(&s, &second, sizeof s), 0);
}

TEST_F(ChromaKeyKeys, EmptyMapAndRefusals) {
    float t = 0.3f;
    MetaShape s;
    std::memset(&s, 0xAB, sizeof s);
    EXPECT_EQ(engine->GetFirstChromaKeyKeyframe(nullptr, &s), E_INVALIDARG);
    EXPECT_EQ(engine->GetNextChromaKeyKeyframe(&t, nullptr), E_INVALIDARG);
    EXPECT_EQ(t, 0.3f);
    EXPECT_TRUE(keytest::AllBytesAre(&s, sizeof s, 0xAB));
    EXPECT_EQ(engine->GetFirstChromaKeyKeyframe(&t, &s), E_FAIL);
    EXPECT_EQ(t, 0.0f);
    EXPECT_TRUE(keytest::AllBytesAre(&s, sizeof s, 0));
    EXPECT_EQ(engine->GetChromaKeyKeyframeCount(), 0u);
    EXPECT_EQ(engine->AddChromaKeyKeyframe(0.5f, nullptr), E_POINTER);
    const MetaShape shape = FullShape(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(engine->AddChromaKeyKeyframe(nan, &shape), E_INVALIDARG);
    EXPECT_EQ(engine->RemoveChromaKeyKeyframe(nan), E_INVALIDARG);
    EXPECT_EQ(engine->GetChromaKeyKeyframeCount(), 0u);
}

TEST_F(ChromaKeyKeys, NextBeforeAnyFirstIsTheEnd) {
    Add(0.1f, 1);
    ExpectEnd();
}

TEST_F(ChromaKeyKeys, AKeyAddedAfterTheCursorIsMetByTheWalk) {
    Add(0.1f, 1);
    Add(0.7f, 7);
    First();
    Add(0.4f, 4);
    ExpectNext(0.4f, 4);
    ExpectNext(0.7f, 7);
}

TEST_F(ChromaKeyKeys, RemovingTheCursorKeyContinuesAfterItsTime) {
    Add(0.1f, 1);
    Add(0.4f, 4);
    Add(0.7f, 7);
    First();
    ExpectNext(0.4f, 4);
    ASSERT_EQ(engine->RemoveChromaKeyKeyframe(0.4f), S_OK);
    ASSERT_EQ(engine->RemoveChromaKeyKeyframe(0.1f), S_OK);
    ExpectNext(0.7f, 7);
    ExpectEnd();
}

TEST_F(ChromaKeyKeys, ClearThenAddEndsTheWalk) {
    Add(0.1f, 1);
    Add(0.4f, 4);
    First();
    ASSERT_EQ(engine->ClearChromaKeyKeyframes(), S_OK);
    EXPECT_EQ(engine->GetChromaKeyKeyframeCount(), 0u);
    Add(0.05f, 5);
    Add(0.9f, 9);
    ExpectEnd();
    First();
    ExpectNext(0.9f, 9);
}

TEST_F(ChromaKeyKeys, StoreTouchesNoOtherState) {
    CPicture* p = engine.picture();
    p->RenderState.Dirty = 0;
    p->RenderCache.Invalid = 0;
    Add(0.5f, 1);
    ASSERT_EQ(engine->RemoveChromaKeyKeyframe(0.5f), S_OK);
    EXPECT_EQ(p->RenderState.Dirty, 0);
    EXPECT_EQ(p->RenderCache.Invalid, 0u);
    EXPECT_EQ(engine->Reserved89(0.5f), S_OK);
}
