// Paths built against a shared budget: each takes what the budget grants, never less than
// its floor, and gives it back when it lets its memory go; a coarse table still puts the
// picture within one of its own steps (along the curve) of the exact constant-speed place.
#include <gtest/gtest.h>

#include <utility>

#include "motion/MotionPathFixtures.h"

namespace {

// The share of the curve's exact length covered at parameter u.
double ArcShareAt(const std::array<PathPoint, 4>& points, double u) {
    return ExactArcLength(points, u) / ExactArcLength(points);
}

struct GrantCase {
    const char* name;
    size_t cap;
    int32_t fewestSteps;
    int32_t mostSteps;
};

std::ostream& operator<<(std::ostream& os, const GrantCase& c) { return os << c.name; }

class BudgetGrant : public ::testing::TestWithParam<GrantCase> {};

TEST_P(BudgetGrant, TableFitsTheGrantAndStaysWithinOneStepOfConstantSpeed) {
    const GrantCase& c = GetParam();
    constexpr int32_t kFrames = 2000;
    MotionPathBudget budget(c.cap, 1, kPathFloorBytes);
    const CMotionPath path = BuiltPath(kArch, kFrames, &budget);
    EXPECT_EQ(path.SampleCount(), kFrames);
    EXPECT_GE(path.TableSteps(), c.fewestSteps);
    EXPECT_LE(path.TableSteps(), c.mostSteps);
    EXPECT_EQ(budget.Used(), path.MemoryBytes());
    if (path.TableSteps() > kFloorTableSteps) {
        EXPECT_LE(path.MemoryBytes(), c.cap);
    }
    // The full table's own flattening error (about a thousandth) plus one coarse step.
    const double tolerance = 1.0 / path.TableSteps() + 1.5e-3;
    for (int32_t i = 0; i <= kFrames; i += 13) {
        float u = -1;
        ASSERT_EQ(path.GetSample(i, &u), S_OK);
        EXPECT_NEAR(ArcShareAt(kArch, u), double(i) / kFrames, tolerance) << i;
    }
}

// The arch flattens into 43 points (516 bytes) beside its table of 4 bytes a step plus two.
INSTANTIATE_TEST_SUITE_P(Table, BudgetGrant,
                         ::testing::Values(GrantCase{"unlimited", size_t{1} << 30, 2000, 2000},
                                           GrantCase{"half", 516 + 1002 * 4, 1000, 1000},
                                           GrantCase{"nothing_left_keeps_the_floor", 0,
                                                     kFloorTableSteps, kFloorTableSteps}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MotionPathBudget, ReservesAFloorForEveryFreeSlot) {
    MotionPathBudget budget(100000, 3, 1000);
    EXPECT_EQ(budget.Grant(), 100000u - 2 * 1000);
    budget.Charge(5000);
    EXPECT_EQ(budget.Grant(), 100000u - 5000 - 1000);
    budget.Charge(5000);
    EXPECT_EQ(budget.Grant(), 90000u);
    budget.Charge(5000);
    EXPECT_EQ(budget.Grant(), 85000u);
    budget.Charge(90000);
    EXPECT_EQ(budget.Grant(), 0u);
}

TEST(MotionPathBudget, APathGivesItsChargeBackWhenItLetsItsMemoryGo) {
    MotionPathBudget budget(size_t{1} << 20, 4, kPathFloorBytes);
    {
        CMotionPath path = BuiltPath(kArch, 100, &budget);
        const size_t held = budget.Used();
        EXPECT_EQ(held, path.MemoryBytes());
        EXPECT_GT(held, 0u);

        // A move carries the charge; the path moved from holds none.
        CMotionPath moved(std::move(path));
        EXPECT_EQ(budget.Used(), held);
        CMotionPath assigned;
        assigned = std::move(moved);
        EXPECT_EQ(budget.Used(), held);

        // A copy is charged to no budget.
        const CMotionPath copy = assigned;
        EXPECT_EQ(budget.Used(), held);

        // A rebuild gives back the old tables before it takes the new ones.
        assigned.SetSampleCount(200);
        assigned.Build();
        EXPECT_EQ(budget.Used(), assigned.MemoryBytes());

        assigned.Clear();
        EXPECT_EQ(budget.Used(), 0u);
        assigned.Build();
        EXPECT_EQ(budget.Used(), assigned.MemoryBytes());
    }
    EXPECT_EQ(budget.Used(), 0u);
}

}  // namespace
