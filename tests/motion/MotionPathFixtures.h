// Curves the motion-path tests share.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "motion/CMotionPath.h"

// On a 320 x 240 output: from centre (0.2, 0.5) with outgoing tangent (0.3, -0.4) to
// centre (0.8, 0.5) with incoming tangent (-0.3, -0.4), an arch symmetric about x = 160.
inline constexpr std::array<PathPoint, 4> kArch = {{
    {64, 120, 0}, {160, 24, 0}, {160, 24, 0}, {256, 120, 1}}};

inline CMotionPath BuiltPath(const std::array<PathPoint, 4>& points, int32_t sampleCount) {
    CMotionPath path;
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

inline size_t PieceCount(const CMotionPath& path) { return path.Polyline().size() - 1; }
