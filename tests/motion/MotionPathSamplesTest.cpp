// The arc-length table: the curve parameter after each equal share of the path's length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "motion/MotionPathFixtures.h"

namespace {

// Builds paths with BuiltPath or by calling the setters and Build directly, then reads the
// finished table through GetSample or SampleTable. Entry j of a table with count n holds the curve
// parameter at j/n of the path's length, so valid indices run from 0 to n inclusive. The first
// tests check the values on the arch and on straight and zero-length curves; the later ones check
// the states around them. Control points and a count come first, Build fills the table, and a new
// count or Clear makes it unavailable until the next Build.
TEST(MotionPathSamples, ArchTableFollowsArcLength) {
    const CMotionPath path = BuiltPath(kArch, 15);
    const std::vector<float> table = SampleTable(path);
    ASSERT_EQ(table.size(), 16u);
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_NEAR(table[1], 0.0427, 5e-5);
    EXPECT_NEAR(table[2], 0.0886, 5e-5);
    EXPECT_NEAR(table[14], 0.9573, 5e-5);
    EXPECT_NEAR(table[15], 1.0, 1e-6);
    for (int j = 0; j <= 15; ++j) {
        EXPECT_NEAR(table[j] + table[15 - j], 1.0, 1e-5) << j;  // the arch is symmetric
        // Within a chord the parameter runs linearly, so the table strays from the exact
        // arc-length parameter by about a thousandth.
        EXPECT_NEAR(table[j], ExactArcParameter(kArch, j / 15.0), 1.5e-3) << j;
        if (j > 0) {
            EXPECT_GT(table[j], table[j - 1]);
        }
    }
}

// With 14 samples, entry 7 marks half of the length. The arch is symmetric, so that point is the
// vertex at parameter 0.5, and no interpolation inside a chord blurs the result.
TEST(MotionPathSamples, ASampleOnAVertexTakesItsParameter) {
    const CMotionPath path = BuiltPath(kArch, 14);
    float middle = -1;
    ASSERT_EQ(path.GetSample(7, &middle), S_OK);
    EXPECT_NEAR(middle, 0.5f, 1e-6);
}

TEST(MotionPathSamples, StraightPathSamplesAreEvenlySpaced) {
    const std::array<PathPoint, 4> straights[] = {
        {{{64, 120, 0}, {64, 120, 0}, {256, 60, 0}, {256, 60, 1}}},
        {{{0, 64, 0}, {576, 64.25f, 0}, {1152, 64.5f, 0}, {1728, 64.75f, 1}}},
    };
    for (const auto& points : straights) {
        // For n = 7, entry 3 must lie near 3/7 = 0.42857. A count of 1 covers the smallest table
        // that has both a start and an end.
        for (int32_t n : {1, 7, 90}) {
            const std::vector<float> table = SampleTable(BuiltPath(points, n));
            ASSERT_EQ(table.size(), size_t(n) + 1);
            for (int32_t j = 0; j <= n; ++j) EXPECT_NEAR(table[j], double(j) / n, 1e-5) << j;
        }
    }
}

// The path has zero length, so there is no distance to share out. The start keeps parameter 0 and
// the later entries take 1, without a NaN from dividing by the length.
TEST(MotionPathSamples, CoincidentPointsJumpToTheEnd) {
    const std::array<PathPoint, 4> point = {{{50, 50, 0}, {50, 50, 0}, {50, 50, 0}, {50, 50, 1}}};
    const std::vector<float> table = SampleTable(BuiltPath(point, 6));
    EXPECT_EQ(table[0], 0.0f);
    for (size_t j = 1; j < table.size(); ++j) EXPECT_EQ(table[j], 1.0f) << j;
}

TEST(MotionPathSamples, ZeroSamplesLeaveOnlyTheStart) {
    const CMotionPath path = BuiltPath(kArch, 0);
    float value = -1;
    EXPECT_EQ(path.GetSample(0, &value), S_OK);
    EXPECT_EQ(value, 0.0f);
    // Resetting to -1 makes a write by the failing call visible.
    value = -1;
    EXPECT_EQ(path.GetSample(1, &value), E_INVALIDARG);
    EXPECT_EQ(value, -1);
}

TEST(MotionPathSamples, IndicesOutsideTheTableFailAndLeaveTheOutput) {
    const CMotionPath path = BuiltPath(kArch, 15);
    for (int32_t index :
         {-1, 16, 17, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        float value = -1;
        EXPECT_EQ(path.GetSample(index, &value), E_INVALIDARG) << index;
        EXPECT_EQ(value, -1) << index;
    }
    EXPECT_EQ(path.GetSample(0, nullptr), E_POINTER);
}

TEST(MotionPathSamples, TableIsOnlyHandedOutWhileBuilt) {
    float value = -1;
    CMotionPath fresh;
    EXPECT_EQ(fresh.GetSample(0, &value), E_FAIL);

    CMotionPath path = BuiltPath(kArch, 15);
    path.SetSampleCount(30);
    // Index 20 fits the new count of 30, so E_FAIL here reports the missing Build and not a bad
    // index.
    EXPECT_EQ(path.GetSample(20, &value), E_FAIL);
    path.Build();
    EXPECT_EQ(path.GetSample(30, &value), S_OK);

    path.Clear();
    EXPECT_TRUE(path.Polyline().empty());
    EXPECT_EQ(path.GetSample(0, &value), E_FAIL);
    // Clear drops the polyline and the table but keeps the control points and the count of 30, so
    // Build alone restores both.
    path.Build();
    EXPECT_EQ(PieceCount(path), 42u);
    EXPECT_EQ(path.GetSample(30, &value), S_OK);
    EXPECT_EQ(value, 1.0f);
}

TEST(MotionPathSamples, ACopyOwnsItsTable) {
    CMotionPath original = BuiltPath(kArch, 15);
    const CMotionPath copy = original;
    // If the copy shared the table with the original, this Clear would make the copy's GetSample
    // fail.
    original.Clear();
    float value = -1;
    ASSERT_EQ(copy.GetSample(1, &value), S_OK);
    EXPECT_NEAR(value, 0.0427, 5e-5);
}

TEST(MotionPathSamples, RejectedInputChangesNothing) {
    CMotionPath path = BuiltPath(kArch, 15);
    EXPECT_EQ(path.SetControlPoints(nullptr, 4), E_INVALIDARG);
    EXPECT_EQ(path.SetControlPoints(kArch.data(), 3), E_INVALIDARG);
    EXPECT_EQ(path.SetControlPoints(kArch.data(), 5), E_INVALIDARG);
    // A rejected setter must return before it discards the table, or the read of entry 1 below
    // would give E_FAIL.
    EXPECT_EQ(path.SetSampleCount(-1), E_INVALIDARG);
    EXPECT_EQ(path.SampleCount(), 15);
    float value = -1;
    EXPECT_EQ(path.GetSample(1, &value), S_OK);  // still built
    EXPECT_NEAR(value, 0.0427, 5e-5);
}

TEST(MotionPathSamples, HugeCountsAreCapped) {
    CMotionPath path;
    path.SetControlPoints(kArch.data(), 4);
    EXPECT_EQ(path.SetSampleCount(std::numeric_limits<int32_t>::max()), S_OK);
    EXPECT_EQ(path.SampleCount(), kMaxPathSampleCount);
    path.Build();
    float value = -1;
    // Half the count is half the length, which the arch's symmetry puts at parameter 0.5.
    EXPECT_EQ(path.GetSample(kMaxPathSampleCount / 2, &value), S_OK);
    // Half a million float additions of a tiny step drift by about a thousandth.
    EXPECT_NEAR(value, 0.5f, 0.01);
    EXPECT_EQ(path.GetSample(kMaxPathSampleCount + 1, &value), E_INVALIDARG);
}

}  // namespace
