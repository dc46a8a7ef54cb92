// The engine's motion paths stay within their total cap however many keys a host places
// however far apart, and a segment that gets a coarse table still moves at constant speed
// within one of its table steps.
#include <gtest/gtest.h>

#include <vector>

#include "motion/MotionPathFixtures.h"
#include "tests/motion/ConstantSpeedKeys.h"
#include "tests/support/EngineHandle.h"

namespace {

constexpr uint32_t kKeys = 10000;

TEST(MotionPathCap, TenThousandKeysFarApartStayWithinTheCap) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaOutput out{};
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    out.Duration = 3600000;  // an hour per clip, so 108,000 frames per segment at 30 fps
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    ASSERT_EQ(AddSwingingKeys(engine.get(), kKeys), S_OK);
    ASSERT_EQ(p->MotionPaths.size(), kKeys - 1);

    // Full tables of every segment would take 4.3 GB.
    size_t total = 0;
    uint32_t coarse = 0;
    for (const auto& [time, path] : p->MotionPaths) {
        total += path.MemoryBytes();
        EXPECT_EQ(path.SampleCount(), 108000) << time;
        EXPECT_GE(path.TableSteps(), kFloorTableSteps) << time;
        coarse += path.TableSteps() < path.SampleCount();
    }
    EXPECT_LE(total, kMotionPathCapBytes);
    EXPECT_EQ(p->PathBudget.Used(), total);
    EXPECT_GT(coarse, kKeys / 2);

    // A segment's constant-speed place at frame j lies within one table step of j/frames
    // of the exact length, plus the flattening's own error of about a thousandth.
    for (const uint32_t segment : {0u, 1u, 4999u, 9998u}) {
        const CMotionPath& path = p->MotionPaths.at(static_cast<float>(segment));
        const std::array<PathPoint, 4> curve = SwingSegmentCurve(segment);
        const double tolerance = 1.0 / path.TableSteps() + 1.5e-3;
        for (int32_t j = 0; j <= 108000; j += 9000) {
            float u = -1;
            ASSERT_EQ(path.GetSample(j, &u), S_OK);
            EXPECT_NEAR(ExactArcLength(curve, u) / ExactArcLength(curve), j / 108000.0, tolerance)
                << segment << " " << j;
        }
    }
}

}  // namespace
