// Flattening a segment's curve into a polyline of flat pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "motion/MotionPathFixtures.h"

namespace {

double PolylineLength(const std::vector<PathPoint>& polyline) {
    double length = 0;
    for (size_t i = 1; i < polyline.size(); ++i)
        length += std::hypot(polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y);
    return length;
}

TEST(MotionPathFlattening, ArchSplitsIntoFortyTwoPiecesSixHalvingsDeep) {
    const CMotionPath path = BuiltPath(kArch, 15);
    const std::vector<PathPoint>& polyline = path.Polyline();
    ASSERT_EQ(PieceCount(path), 42u);
    EXPECT_NEAR(PolylineLength(polyline), 244.66, 0.005);
    // The chords lie inside the curve: shorter than it, by the tolerance at most.
    EXPECT_LT(PolylineLength(polyline), ExactArcLength(kArch));
    EXPECT_NEAR(PolylineLength(polyline), ExactArcLength(kArch), 0.05);

    // Vertices carry dyadic parameters; six halvings make 1/64 the finest step.
    float finest = 1;
    for (size_t i = 1; i < polyline.size(); ++i) {
        const float step = polyline[i].t - polyline[i - 1].t;
        EXPECT_GT(step, 0);
        EXPECT_EQ(std::fmod(step * 64.0f, 1.0f), 0.0f) << i;
        finest = std::min(finest, step);
    }
    EXPECT_EQ(finest, 1.0f / 64);
    EXPECT_EQ(polyline.front().t, 0.0f);
    EXPECT_EQ(polyline.back().t, 1.0f);
    EXPECT_EQ(polyline.back().x, 256.0f);
}

TEST(MotionPathFlattening, StraightControlPolygonsStayOnePiece) {
    const std::array<PathPoint, 4> straight[] = {
        // Zero tangents: the inner control points sit on the ends.
        {{{64, 120, 0}, {64, 120, 0}, {256, 60, 0}, {256, 60, 1}}},
        // Handles exactly on the chord of a long, barely sloping segment: rounding leaves
        // the polygon a few ulps longer than the chord, which must not count as a bend.
        {{{0, 64, 0}, {576, 64.25f, 0}, {1152, 64.5f, 0}, {1728, 64.75f, 1}}},
        // A short straight segment far from the origin, where the coordinates' own
        // resolution is coarse compared with its length.
        {{{1900, 1000, 0},
          {1900.25f, 1000.25f, 0},
          {1900.5f, 1000.5f, 0},
          {1900.75f, 1000.75f, 1}}},
    };
    for (const auto& points : straight) EXPECT_EQ(PieceCount(BuiltPath(points, 10)), 1u);
}

TEST(MotionPathFlattening, NearlyStraightHandlesFinishInFewPieces) {
    // A barely sloping 1700-pixel segment whose handles lie within a hair of its chord;
    // float rounding alone used to split it some 300,000 times.
    const std::array<PathPoint, 4> points = {{{25.7570782f, 65.0278854f, 0},
                                              {593.450623f, 65.2735062f, 0},
                                              {1161.14417f, 65.5191498f, 0},
                                              {1728.83765f, 65.7646408f, 1}}};
    const CMotionPath path = BuiltPath(points, 30);
    EXPECT_LE(PieceCount(path), 4u);
    EXPECT_NEAR(SampleTable(path)[15], 0.5f, 1e-3);
}

TEST(MotionPathFlattening, EveryShapeEndsWithinTheDepthLimit) {
    const std::array<PathPoint, 4> shapes[] = {
        {{{0, 0, 0}, {1920, 1080, 0}, {0, 1080, 0}, {1920, 0, 1}}},        // a loop
        {{{0, 0, 0}, {1920, 1080, 0}, {1920, 0, 0}, {0, 1080, 1}}},        // a cusp-like turn
        {{{0, 540, 0}, {3840, 540, 0}, {-1920, 540, 0}, {1920, 540, 1}}},  // back and forth
        {{{1900, 1000, 0}, {1900.5f, 1001, 0}, {1901, 1000, 0}, {1901.5f, 1001, 1}}},
        {{{0, 0, 0}, {1e30f, 0, 0}, {-1e30f, 1e30f, 0}, {1, 1, 1}}},
    };
    for (const auto& points : shapes) EXPECT_LE(PieceCount(BuiltPath(points, 10)), 65536u);
}

TEST(MotionPathFlattening, NonFiniteControlPointsGiveOnePiece) {
    const std::array<PathPoint, 4> points = {
        {{0, 0, 0}, {NAN, 5, 0}, {10, INFINITY, 0}, {20, 0, 1}}};
    const CMotionPath path = BuiltPath(points, 4);
    EXPECT_EQ(PieceCount(path), 1u);
    float first = -1;
    EXPECT_EQ(path.GetSample(0, &first), S_OK);
    EXPECT_EQ(first, 0.0f);
}

}  // namespace
