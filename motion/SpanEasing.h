// The eased time of a keyframe span: the time at which a track is read when the clock
// stands at t between the span's first key and its last. The first key's PInterp (its
// EaseType) picks the curve: one of the thirty easing curves, or the speed curve, a cubic
// Bezier curve of time against eased time whose handles both keys store.
#pragma once

#include <cstdint>

#include "keyframes/MotionKeyframe.h"

// The part of a key record that the easing reads.
struct EaseKey {
    float Time;
    int32_t PInterp;
    double InterpT;
    double CV1x, CV1y;
    double CV2x, CV2y;
};

template <typename T>
EaseKey EaseKeyOf(const MotionKeyframe<T>& key) {
    return {key.Keyframe, key.PInterp, key.InterpT, key.CV1x, key.CV1y, key.CV2x, key.CV2y};
}

// start must lie before end. The elapsed fraction handed to the curves is held to 0..1
// (NaN counts as 0), so a t just outside the span never reaches a curve where it is
// undefined. EaseTypes without a curve give 0.
double SpanEasedTime(double t, const EaseKey& start, const EaseKey& end);
