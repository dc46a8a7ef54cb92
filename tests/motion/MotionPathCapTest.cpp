// The engine's motion paths stay within their total cap however many keys a host places
// however far apart, and a segment that gets a coarse table still moves at constant speed
// within one of its table steps.
#include <gtest/gtest.h>

#include <vector>

#include "motion/MotionPathFixtures.h"
#include "tests/support/EngineHandle.h"

namespace {

constexpr uint32_t kKeys = 10000;
constexpr float kLeft = 0.2f, kRight = 0.8f;

// Keys at times 0, 1, 2, ... swinging between two centres on a 320 x 240 output, each with
// the same Bezier tangents and an ease type, so that every segment moves at constant speed.
HRESULT AddSwingingKeys(IVOM_Picture* engine) {
    std::vector<float> times(kKeys), x(kKeys), y(kKeys, 0.5f);
    std::vector<float> inX(kKeys, -0.1f), inY(kKeys, -0.3f), outX(kKeys, 0.1f), outY(kKeys, -0.3f);
    for (uint32_t i = 0; i < kKeys; ++i) {
        times[i] = static_cast<float>(i);
        x[i] = i % 2 ? kRight : kLeft;
    }
    const std::vector<uint32_t> interp(kKeys, InterpBezier), ease(kKeys, 3);
    return engine->AddMotionKeyframesEx(
        PosTrackFlag, kKeys, times.data(), interp.data(), ease.data(), nullptr, nullptr, x.data(),
        y.data(), inX.data(), inY.data(), outX.data(), outY.data(), nullptr, nullptr);
}

// The control points of segment i in output pixels, worked out from the keys above.
std::array<PathPoint, 4> SegmentCurve(uint32_t i) {
    const float from = (i % 2 ? kRight : kLeft) * 320, to = (i % 2 ? kLeft : kRight) * 320;
    return {{{from, 120, 0}, {from + 32, 120 - 72, 0}, {to - 32, 120 - 72, 0}, {to, 120, 1}}};
}

TEST(MotionPathCap, TenThousandKeysFarApartStayWithinTheCap) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    MetaOutput out{};
    ASSERT_EQ(engine->GetOutput(&out), S_OK);
    out.Duration = 3600000;  // an hour per clip, so 108,000 frames per segment at 30 fps
    ASSERT_EQ(engine->SetOutput(&out), S_OK);
    ASSERT_EQ(AddSwingingKeys(engine.get()), S_OK);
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
        const std::array<PathPoint, 4> curve = SegmentCurve(segment);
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
