// The speed curve: eased time as the y of the Bezier point whose x is the requested time.
#include <gtest/gtest.h>

#include <cmath>

#include "motion/Easing.h"

namespace {

struct Point {
    double x, y;
};

struct SpeedCurve {
    Point p0, p1, p2, p3;

    double Ease(double x, double* u) const {
        return EaseCubicBezier(x, p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, u);
    }
    double XAt(double u) const {
        const double v = 1 - u;
        return v * v * v * p0.x + 3 * v * v * u * p1.x + 3 * v * u * u * p2.x + u * u * u * p3.x;
    }
};

TEST(EaseCubicBezier, DefaultThirdsHandlesMapEveryTimeToItself) {
    const SpeedCurve curve{{0, 0}, {0.3, 0.3}, {0.7, 0.7}, {1, 1}};
    for (int i = 0; i <= 20; ++i) {
        const double x = i / 20.0;
        double u = -1;
        EXPECT_NEAR(curve.Ease(x, &u), x, 1e-12) << x;
        EXPECT_NEAR(curve.XAt(u), x, 1e-12) << x;
    }
}

TEST(EaseCubicBezier, TimeTheCurveNeverReachesIsReturnedUnchanged) {
    // x runs from 0.2 to 0.5 only.
    const SpeedCurve curve{{0.2, 0.2}, {0.3, 0.6}, {0.4, 0.7}, {0.5, 0.9}};
    for (double x : {0.1, 0.55, 0.9}) {
        double u = -1;
        EXPECT_EQ(curve.Ease(x, &u), x);
        EXPECT_EQ(u, 0);
    }
}

TEST(EaseCubicBezier, AZeroEasedTimeFallsBackToTheTime) {
    const SpeedCurve curve{{0, 0}, {0.3, 0}, {0.7, 0}, {1, 0}};
    EXPECT_EQ(curve.Ease(0.4, nullptr), 0.4);
}

TEST(EaseCubicBezier, TakesTheSolversFirstRootOnAFoldedCurve) {
    // x(u) = u³ − 1.5u² + 0.6875u with x = 0.09375 at u = 0.25, 0.5 and 0.75; y(u) = u.
    const double x1 = 0.6875 / 3;
    const double x2 = x1 + (-1.5 + 0.6875) / 3;
    const double x3 = 1 + 0.6875 - 1.5;
    const SpeedCurve curve{{0, 0}, {x1, 1.0 / 3}, {x2, 2.0 / 3}, {x3, 1}};
    double u = -1;
    EXPECT_NEAR(curve.Ease(0.09375, &u), 0.75, 1e-9);
    EXPECT_NEAR(u, 0.75, 1e-9);
}

// The strongest ease in-out: both handles horizontal and as long as the span, so that
// x(u) = t0 + span·(1/2 + 4(u − 1/2)³) stands almost still in the middle, and
// y(u) = t0 + span·(3u² − 2u³). The exact parameter is u = 1/2 + ∛((g − 1/2)/4) for
// g = (x − t0)/span. Near the middle the cubic's discriminant falls inside the solver's
// absolute tolerance, which then hands out a double root far from the true one.
struct StrongEaseCase {
    double t0, t1;
    double g;           // requested time as a fraction of the span
    bool solverMisses;  // the unpolished root is off by more than 0.01
};

TEST(EaseCubicBezier, StrongEaseInOutIsAccurateWhereTheSolverMisses) {
    const StrongEaseCase cases[] = {
        {0.0, 1.0, 0.5025, true},  {0.0, 1.0, 0.4980, true}, {0.4, 0.5, 0.5020, true},
        {0.2, 0.45, 0.4990, true}, {0.0, 1.0, 0.3, false},   {0.4, 0.5, 0.9, false},
        {0.4, 0.5, 0.5, false},
    };
    for (const StrongEaseCase& c : cases) {
        const double span = c.t1 - c.t0;
        const SpeedCurve curve{{c.t0, c.t0}, {c.t1, c.t0}, {c.t0, c.t1}, {c.t1, c.t1}};
        const double x = c.t0 + c.g * span;
        const double exactU = 0.5 + std::cbrt((c.g - 0.5) / 4);
        const double exactY = c.t0 + span * (3 * exactU * exactU - 2 * exactU * exactU * exactU);

        if (c.solverMisses) {
            // Power form of x(u): 4·span·u³ − 6·span·u² + 3·span·u + (t0 − x).
            double r[3];
            const int count =
                SolveCubic(4 * span, -6 * span, 3 * span, c.t0 - x, &r[0], &r[1], &r[2]);
            double first = NAN;
            for (int i = 0; i < count && std::isnan(first); ++i)
                if (r[i] >= 0 && r[i] <= 1) first = r[i];
            EXPECT_FALSE(std::fabs(first - exactU) < 0.01)
                << "fixture no longer exercises the solver";
        }

        double u = -1;
        EXPECT_NEAR(curve.Ease(x, &u), exactY, 1e-9) << c.t0 << ".." << c.t1 << " g=" << c.g;
        EXPECT_NEAR(u, exactU, 1e-9) << c.t0 << ".." << c.t1 << " g=" << c.g;
    }
}

}  // namespace
