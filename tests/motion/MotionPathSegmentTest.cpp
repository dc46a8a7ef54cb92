// What a position segment hands its motion path: control points and a sample count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "motion/MotionPathFixtures.h"

namespace {

TEST(MotionPathSegment, ControlPointsAreInOutputPixels) {
    // 320 x 240 output, 1280 bytes per row.
    const PathSegmentEnd from{0.2f, 0.5f, 0.3f, -0.4f};  // outgoing tangent
    const PathSegmentEnd to{0.8f, 0.5f, -0.3f, -0.4f};   // incoming tangent
    const std::array<PathPoint, 4> points = SegmentControlPoints(from, to, 1280, 240);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, kArch[i].x, 1e-4) << i;
        EXPECT_NEAR(points[i].y, kArch[i].y, 1e-4) << i;
        EXPECT_EQ(points[i].t, kArch[i].t) << i;
    }
}

TEST(MotionPathSegment, RowLengthComesFromTheStride) {
    // A padded row: 2048 bytes hold 512 pixels, whatever the visible width.
    const std::array<PathPoint, 4> points =
        SegmentControlPoints({0.5f, 0.25f, 0, 0}, {1, 1, 0, 0}, 2048, 100);
    EXPECT_EQ(points[0].x, 256.0f);
    EXPECT_EQ(points[0].y, 25.0f);
    EXPECT_EQ(points[3].x, 512.0f);
    EXPECT_EQ(points[3].y, 100.0f);
}

TEST(MotionPathSegment, SampleCountIsTheFrameCountRoundedHalfUp) {
    struct Case {
        float from, to;
        uint32_t duration;
        float frameRate;
        int32_t count;
    };
    const Case cases[] = {
        {0.2f, 0.4f, 15000, 30, 90},  // 90.5 truncated
        {0.0f, 1.0f, 15000, 30, 450},
        {0.0f, 0.04f, 1000, 10, 0},  // 0.4 of a frame
        {0.0f, 0.06f, 1000, 10, 1},  // 0.6 of a frame
        {0.5f, 0.5f, 15000, 30, 0},
        {0.4f, 0.2f, 15000, 30, 0},  // backwards
        {0.0f, 1.0f, 15000, 0, 0},
        {0.0f, 1.0f, 15000, NAN, 0},
        {0.0f, 1.0f, 15000, INFINITY, kMaxPathSampleCount},
        {0.0f, 1.0f, UINT32_MAX, 1000, kMaxPathSampleCount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentSampleCount(c.from, c.to, c.duration, c.frameRate), c.count)
            << c.from << ".." << c.to << " " << c.duration << " ms " << c.frameRate << " fps";
}

TEST(MotionPathSegment, NinetySamplesMakeANinetyTwoEntryTable) {
    CMotionPath path = BuiltPath(kArch, SegmentSampleCount(0.2f, 0.4f, 15000, 30));
    float value = -1;
    EXPECT_EQ(path.GetSample(90, &value), S_OK);
    EXPECT_EQ(path.GetSample(91, &value), E_INVALIDARG);
}

}  // namespace
