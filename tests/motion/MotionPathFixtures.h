// Curves the motion-path tests share.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "motion/CMotionPath.h"

// On a 320 x 240 output: from centre (0.2, 0.5) with outgoing tangent (0.3, -0.4) to
// centre (0.8, 0.5) with incoming tangent (-0.3, -0.4), an arch symmetric about x = 160.
inline constexpr std::array<PathPoint, 4> kArch = {
    {{64, 120, 0}, {160, 24, 0}, {160, 24, 0}, {256, 120, 1}}};

inline CMotionPath BuiltPath(const std::array<PathPoint, 4>& points, int32_t sampleCount,
                             MotionPathBudget* budget = nullptr) {
    CMotionPath path(budget);
    path.SetControlPoints(points.data(), 4);
    path.SetSampleCount(sampleCount);
    path.Build();
    return path;
}

inline std::vector<float> SampleTable(const CMotionPath& path) {
    std::vector<float> table;
    for (int32_t i = 0; i <= path.SampleCount(); ++i) {
        float value = NAN;
        path.GetSample(i, &value);
        table.push_back(value);
    }
    return table;
}

// Length of the exact Bezier curve from parameter 0 to `end`, by Simpson's rule on its
// speed |B'(u)|.
inline double ExactArcLength(const std::array<PathPoint, 4>& p, double end = 1.0) {
    auto speed = [&p](double u) {
        const double v = 1 - u;
        const double dx = 3 * v * v * (p[1].x - p[0].x) + 6 * v * u * (p[2].x - p[1].x) +
                          3 * u * u * (p[3].x - p[2].x);
        const double dy = 3 * v * v * (p[1].y - p[0].y) + 6 * v * u * (p[2].y - p[1].y) +
                          3 * u * u * (p[3].y - p[2].y);
        return std::hypot(dx, dy);
    };
    constexpr int kSteps = 4000;
    double sum = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double a = end * i / kSteps, b = end * (i + 1) / kSteps;
        sum += (b - a) / 6 * (speed(a) + 4 * speed((a + b) / 2) + speed(b));
    }
    return sum;
}

// Curve parameter at which the curve has covered `share` of its exact length.
inline double ExactArcParameter(const std::array<PathPoint, 4>& p, double share) {
    const double target = share * ExactArcLength(p);
    double lo = 0, hi = 1;
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (ExactArcLength(p, mid) < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

inline size_t PieceCount(const CMotionPath& path) { return path.Polyline().size() - 1; }
