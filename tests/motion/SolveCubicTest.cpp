// Real roots of cubic equations, checked against roots the test finds by bisection on
// every sign change of the polynomial, and the order in which they are handed out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "motion/Easing.h"

namespace {

struct Cubic {
    double a, b, c, d;
    double At(double u) const { return ((a * u + b) * u + c) * u + d; }
};

// Roots in [-10, 10] where the polynomial changes sign, by scanning and bisecting.
std::vector<double> RootsByBisection(const Cubic& f) {
    std::vector<double> roots;
    constexpr int kSteps = 20000;
    for (int i = 0; i < kSteps; ++i) {
        double lo = -10 + 20.0 * i / kSteps, hi = -10 + 20.0 * (i + 1) / kSteps;
        if (f.At(lo) == 0) {
            roots.push_back(lo);
            continue;
        }
        if (f.At(hi) == 0 || (f.At(lo) < 0) == (f.At(hi) < 0)) continue;
        for (int k = 0; k < 200; ++k) {
            const double mid = (lo + hi) / 2;
            ((f.At(mid) < 0) == (f.At(lo) < 0) ? lo : hi) = mid;
        }
        roots.push_back((lo + hi) / 2);
    }
    return roots;
}

std::vector<double> Solve(const Cubic& f) {
    double r[3] = {0, 0, 0};
    const int count = SolveCubic(f.a, f.b, f.c, f.d, &r[0], &r[1], &r[2]);
    return std::vector<double>(r, r + count);
}

TEST(SolveCubic, FindsTheRootsBisectionFinds) {
    // Simple roots only: bisection cannot see a root of even multiplicity.
    const Cubic cases[] = {
        {1, -1.5, 0.6875, -0.09375},  // 0.25, 0.5, 0.75
        {2, -3, -11, 6},              // -2, 0.5, 3
        {1, 0, 0, -8},                // 2, and a complex pair
        {-0.5, 0.2, -3, 1},           // one real root
        {3, 1, 1, 1},                 // one real root
        {1, -6, 11.09, -6.09},        // 1, 2.1, 2.9
        {0.2, -0.3, 0.3, -0.1},       // increasing everywhere, one root at 0.5
        {0, 1, -3, 2},                // 1, 2
        {0, 0, 2, -1},                // 0.5
        {0, 2, 1, 5},                 // no real root
    };
    for (const Cubic& f : cases) {
        std::vector<double> found = Solve(f);
        std::vector<double> expected = RootsByBisection(f);
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found.size(), expected.size()) << f.a << " " << f.b << " " << f.c << " " << f.d;
        for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], expected[i], 1e-9);
    }
}

TEST(SolveCubic, ThreeRootsComeInTrigonometricOrder) {
    double r0 = 0, r1 = 0, r2 = 0;
    ASSERT_EQ(SolveCubic(1, -1.5, 0.6875, -0.09375, &r0, &r1, &r2), 3);
    EXPECT_NEAR(r0, 0.75, 1e-12);
    EXPECT_NEAR(r1, 0.25, 1e-12);
    EXPECT_NEAR(r2, 0.5, 1e-12);
}

TEST(SolveCubic, LowerDegreesAndRepeatedRoots) {
    struct Case {
        Cubic f;
        std::vector<double> roots;  // in the order handed out
    };
    const Case cases[] = {
        {{0, 1, -3, 2}, {2, 1}},    // quadratic: (√Δ − c)/2b first
        {{0, 0, 2, -1}, {0.5}},     // linear
        {{0, 0, 0, 5}, {}},         // constant
        {{0, 1, -2, 1}, {1}},       // quadratic double root
        {{1, -3, 3, -1}, {1}},      // (u − 1)³
        {{1, 0, -3, 2}, {-2, 1}},   // (u − 1)²(u + 2): the simple root first
        {{5e-8, 0, 2, -1}, {0.5}},  // a leading coefficient within the tolerance
    };
    for (const Case& c : cases) {
        const std::vector<double> found = Solve(c.f);
        ASSERT_EQ(found.size(), c.roots.size()) << c.f.a << " " << c.f.b << " " << c.f.c;
        for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.roots[i], 1e-9);
    }
}

TEST(SolveCubic, LeavesUnusedOutputsUntouched) {
    double r0 = -7, r1 = -7, r2 = -7;
    ASSERT_EQ(SolveCubic(0, 0, 2, -1, &r0, &r1, &r2), 1);
    EXPECT_EQ(r1, -7);
    EXPECT_EQ(r2, -7);
    ASSERT_EQ(SolveCubic(0, 1, -3, 2, &r0, &r1, &r2), 2);
    EXPECT_EQ(r2, -7);
    r0 = r1 = r2 = -7;
    ASSERT_EQ(SolveCubic(0, 0, 0, 0, &r0, &r1, &r2), 0);
    EXPECT_EQ(r0, -7);
}

TEST(SolveCubic, NaNCoefficientsGiveNaNRoots) {
    double r[3] = {0, 0, 0};
    const int count = SolveCubic(NAN, 1, 1, 1, &r[0], &r[1], &r[2]);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(std::isnan(r[i]));
}

}  // namespace
