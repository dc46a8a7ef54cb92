// Position keys at times 0, 1, 2, ... that swing between two centres of a 320 x 240 output,
// each with the same Bezier tangents and an ease type, so that every segment between them
// moves at constant speed along a path of its own. Added as a host adds them, in one call.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "VOM_Picture.h"
#include "keyframes/MotionKeyframe.h"
#include "motion/CMotionPath.h"

constexpr float kSwingLeft = 0.2f, kSwingRight = 0.8f;

inline HRESULT AddSwingingKeys(IVOM_Picture* engine, uint32_t count) {
    std::vector<float> times(count), x(count), y(count, 0.5f);
    std::vector<float> inX(count, -0.1f), inY(count, -0.3f), outX(count, 0.1f), outY(count, -0.3f);
    for (uint32_t i = 0; i < count; ++i) {
        times[i] = static_cast<float>(i);
        x[i] = i % 2 ? kSwingRight : kSwingLeft;
    }
    const std::vector<uint32_t> interp(count, InterpBezier), ease(count, 3);
    return engine->AddMotionKeyframesEx(
        PosTrackFlag, count, times.data(), interp.data(), ease.data(), nullptr, nullptr, x.data(),
        y.data(), inX.data(), inY.data(), outX.data(), outY.data(), nullptr, nullptr);
}

// The control points of segment i in output pixels, worked out from the keys' values.
inline std::array<PathPoint, 4> SwingSegmentCurve(uint32_t i) {
    const float from = (i % 2 ? kSwingRight : kSwingLeft) * 320;
    const float to = (i % 2 ? kSwingLeft : kSwingRight) * 320;
    return {{{from, 120, 0}, {from + 32, 120 - 72, 0}, {to - 32, 120 - 72, 0}, {to, 120, 1}}};
}
