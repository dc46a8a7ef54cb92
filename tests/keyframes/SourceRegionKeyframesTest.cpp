// Source-region keys: the stale mark of their edits, and the region at a time (a key's
// region at or beyond the keys, edges interpolated between them and truncated toward
// zero). The walk is tested with the chroma-key store's, which shares its contract.
#include <gtest/gtest.h>

#include <limits>

#include "tests/keyframes/KeyTestSupport.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace {

// Covers the source-region key store from edits to playback. Add stores a region through the
// engine, and At asks the picture for the state at a time: an integer Region, a float RectF with
// the untruncated edges, and Enabled. Edits are judged by the SourceFrameValid mark, which falls
// only when WorkingMode is 1. The remaining tests probe interpolation, its numeric limits, the
// case without keys, and the call that writes the result into the live view.
class SourceRegionKeys : public ::testing::Test {
protected:
    void Add(float t, MetaSourceRegion r) {
        ASSERT_EQ(engine->AddSourceRegionKeyframe(t, &r), S_OK);
    }
    SourceRegionState At(float t) {
        // Starts zeroed, so an Enabled of 1 in the result must have been written by the call.
        SourceRegionState s{};
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(p->GetSourceRegionAtTime(t, &s), S_OK);
        return s;
    }
    EngineHandle engine;
    CPicture* p = engine.picture();
};

// Takes the expected region as a braced list.
testing::AssertionResult SameRegion(const MetaSourceRegion& a, const MetaSourceRegion& b) {
    return EqualBytes(a, b);
}

}  // namespace

TEST_F(SourceRegionKeys, EditsMarkTheSourceStaleOnlyInWorkingMode1) {
    for (int32_t mode : {0, 1}) {
        p->Output.WorkingMode = mode;
        // Raised again before every edit, so each of the three calls is judged alone.
        p->MainView.SourceBuffer.SourceFrameValid = 1;
        Add(0.5f, {0, 0, 1, 1, 0.0f});
        EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, mode == 1 ? 0u : 1u);
        p->MainView.SourceBuffer.SourceFrameValid = 1;
        EXPECT_EQ(engine->RemoveSourceRegionKeyframe(0.25f), S_OK) << "no key there, still marked";
        EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, mode == 1 ? 0u : 1u);
        p->MainView.SourceBuffer.SourceFrameValid = 1;
        EXPECT_EQ(engine->ClearSourceRegionKeyframes(), S_OK);
        EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, mode == 1 ? 0u : 1u);
    }
}

TEST_F(SourceRegionKeys, RefusedInputChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MetaSourceRegion r{0, 0, 1, 1, 0.0f};
    Add(0.1f, r);
    // Mode 1 is the one in which edits drop the mark; in mode 0 it would stay 1 whether or not the
    // input was refused.
    p->Output.WorkingMode = 1;
    p->MainView.SourceBuffer.SourceFrameValid = 1;
    // A missing region and an unusable time are told apart by their error codes.
    EXPECT_EQ(engine->AddSourceRegionKeyframe(0.5f, nullptr), E_POINTER);
    EXPECT_EQ(engine->AddSourceRegionKeyframe(nan, &r), E_INVALIDARG);
    EXPECT_EQ(engine->RemoveSourceRegionKeyframe(nan), E_INVALIDARG);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
    const SourceRegionState before = p->MainView.Region;
    EXPECT_EQ(engine->ApplySourceRegionKeyframes(nan), E_INVALIDARG);
    EXPECT_TRUE(EqualBytes(p->MainView.Region, before));
}

TEST_F(SourceRegionKeys, InterpolatesBetweenKeysAndHoldsBeyondThem) {
    Add(0.0f, {0, 0, 100, 100, 0.0f});
    Add(1.0f, {50, 50, 151, 151, 90.0f});
    const SourceRegionState half = At(0.5f);
    EXPECT_EQ(half.RectF.Left, 25.0f);
    EXPECT_EQ(half.RectF.Top, 25.0f);
    // Right runs from 100 to 151, so halfway it is 125.5: RectF keeps the half and Region drops it
    // to 125. The last field is interpolated too, from 0 to 90 giving 45.
    EXPECT_EQ(half.RectF.Right, 125.5f);
    EXPECT_EQ(half.RectF.Bottom, 125.5f);
    EXPECT_TRUE(SameRegion(half.Region, {25, 25, 125, 125, 45.0f}));
    EXPECT_EQ(half.Enabled, 1u);

    struct Case {
        float t;
        MetaSourceRegion region;
    };
    // There is no extrapolation: times -1 and 2 give exactly the regions of the first and last
    // key.
    for (const Case& c :
         {Case{-1.0f, {0, 0, 100, 100, 0.0f}}, Case{0.0f, {0, 0, 100, 100, 0.0f}},
          Case{1.0f, {50, 50, 151, 151, 90.0f}}, Case{2.0f, {50, 50, 151, 151, 90.0f}}}) {
        const SourceRegionState s = At(c.t);
        EXPECT_TRUE(SameRegion(s.Region, c.region)) << c.t;
        EXPECT_EQ(s.RectF.Right, float(c.region.Right)) << c.t;
        EXPECT_EQ(s.Enabled, 1u) << c.t;
    }
}

TEST_F(SourceRegionKeys, InterpolatedEdgesTruncateTowardZero) {
    Add(0.0f, {0, 0, 0, 0, 0.0f});
    Add(1.0f, {-3, 3, -5, 5, 0.0f});
    // A quarter of -3 is -0.75 and becomes 0, and a quarter of -5 is -1.25 and becomes -1;
    // rounding down would give -1 and -2. The positive edges 0.75 and 1.25 become 0 and 1.
    const SourceRegionState s = At(0.25f);
    EXPECT_EQ(s.RectF.Left, -0.75f);
    EXPECT_EQ(s.Region.Left, 0);
    EXPECT_EQ(s.Region.Top, 0);
    EXPECT_EQ(s.RectF.Right, -1.25f);
    EXPECT_EQ(s.Region.Right, -1);
    EXPECT_EQ(s.Region.Bottom, 1);
}

TEST_F(SourceRegionKeys, ExtremeEdgesInterpolateWithoutOverflow) {
    // Left climbs and Top falls across the whole int32 range, so the wide difference is tried with
    // both signs; halfway both meet at 0.
    Add(0.0f, {INT32_MIN, INT32_MAX, 0, 0, 0.0f});
    Add(1.0f, {INT32_MAX, INT32_MIN, 0, 0, 0.0f});
    const SourceRegionState s = At(0.5f);
    EXPECT_EQ(s.RectF.Left, 0.0f);  // -2^31 + 2^32 / 2: the edge difference needs 33 bits
    EXPECT_EQ(s.Region.Top, 0);
}

// Far from its first key, a time just before the last one rounds to the ratio 1, and the
// float edge reaches 2^31, one past the largest int32.
TEST_F(SourceRegionKeys, EdgePastTheIntegerRangeSaturates) {
    Add(-1000.0f, {INT32_MIN, 0, 0, 0, 0.0f});
    Add(1.0f, {INT32_MAX, 0, 0, 0, 0.0f});
    // This is the float just below 1, so the time still lies between the keys and is interpolated.
    // Its distance from -1000 rounds to 1001 because floats near 1000 are about 0.00006 apart, and
    // 1001 / 1001 is 1.
    const SourceRegionState s = At(0.99999994f);
    EXPECT_EQ(s.RectF.Left, 2147483648.0f);
    // C++ leaves converting a float of 2^31 to int32_t undefined, so the edge has to be limited
    // before the conversion.
    EXPECT_EQ(s.Region.Left, INT32_MAX);
}

// The caller's state is input as well as output: its Region and Enabled survive, and RectF, zero
// at first, is filled from Region.
TEST_F(SourceRegionKeys, WithoutKeysOnlyTheFloatRectangleIsRefreshed) {
    SourceRegionState s{};
    s.Region = {10, 20, 30, 40, 12.0f};
    s.Enabled = 0;
    ASSERT_EQ(p->GetSourceRegionAtTime(0.5f, &s), S_OK);
    EXPECT_TRUE(SameRegion(s.Region, {10, 20, 30, 40, 12.0f}));
    EXPECT_EQ(s.RectF.Left, 10.0f);
    EXPECT_EQ(s.RectF.Bottom, 40.0f);
    EXPECT_EQ(s.Enabled, 0u);
}

TEST_F(SourceRegionKeys, ApplyWritesTheLiveRegion) {
    Add(0.0f, {0, 0, 100, 100, 0.0f});
    Add(1.0f, {50, 50, 151, 151, 90.0f});
    EXPECT_EQ(engine->ApplySourceRegionKeyframes(0.5f), S_OK);
    EXPECT_TRUE(SameRegion(p->MainView.Region.Region, {25, 25, 125, 125, 45.0f}));
    EXPECT_EQ(p->MainView.Region.Enabled, 1u);
    MetaSourceRegion live;
    // The public getter sees the same live region, with the truncated edge 125 rather than 125.5.
    ASSERT_EQ(engine->GetSourceRegion(&live), S_OK);
    EXPECT_EQ(live.Right, 125);
}
