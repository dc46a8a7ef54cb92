// The interpolation part of a key as the host passes and receives it: an EaseParams record
// beside the key's Interp. The key record keeps the same fields under the same names.
#pragma once

#include <cstdint>

#include "base/RecordValues.h"
#include "keyframes/MotionKeyframe.h"

// What a key gets when the caller gives no interpolation data: no ease type, the default
// handles, and its own time as its ordinate on the speed curve.
inline EaseParams DefaultEase(float t) {
    EaseParams e{};
    e.Keyframe = t;
    e.PInterp = EaseNone;
    e.InterpT = static_cast<double>(t);
    e.EaseST = 0.0f;
    e.EaseET = 0.0f;
    e.CV1x = -kDefaultHandle;
    e.CV1y = -kDefaultHandle;
    e.CV2x = kDefaultHandle;
    e.CV2y = kDefaultHandle;
    e.EaseInS = kDefaultStrength;
    e.EaseOutS = kDefaultStrength;
    return e;
}

// A value at or below lo becomes lo, one above hi becomes hi; NaN passes as it is.
inline double ClampHandle(double v, double lo, double hi) {
    if (v <= lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Handles a host hands in are bounded by the key's path interpolation: the time components
// never reach past the neighbouring key, and a Bezier key keeps its eased time inside the
// span while a linear one may overshoot it by one span. Hold and other values are free.
inline EaseParams ClampHandles(EaseParams e, int32_t interp) {
    if (interp == InterpLinear) {
        e.CV1x = ClampHandle(e.CV1x, -1.0, 0.0);
        e.CV1y = ClampHandle(e.CV1y, -2.0, 1.0);
        e.CV2x = ClampHandle(e.CV2x, 0.0, 1.0);
        e.CV2y = ClampHandle(e.CV2y, -1.0, 2.0);
    } else if (interp == InterpBezier) {
        e.CV1x = ClampHandle(e.CV1x, -1.0, 0.0);
        e.CV1y = ClampHandle(e.CV1y, -1.0, 0.0);
        e.CV2x = ClampHandle(e.CV2x, 0.0, 1.0);
        e.CV2y = ClampHandle(e.CV2y, 0.0, 1.0);
    }
    return e;
}

// Writes every interpolation field of e into the key; e.Keyframe is not the key's time here.
template <typename T>
void WriteEase(MotionKeyframe<T>& key, int32_t interp, const EaseParams& e) {
    key.Interp = interp;
    key.PInterp = static_cast<int32_t>(e.PInterp);
    key.InterpT = e.InterpT;
    key.EaseST = e.EaseST;
    key.EaseET = e.EaseET;
    key.CV1x = e.CV1x;
    key.CV1y = e.CV1y;
    key.CV2x = e.CV2x;
    key.CV2y = e.CV2y;
    key.EaseInS = e.EaseInS;
    key.EaseOutS = e.EaseOutS;
}

// The key's interpolation data as the host reads it, stamped with the key's time.
template <typename T>
EaseParams EaseOfKey(float time, const MotionKeyframe<T>& key) {
    EaseParams e{};
    e.Keyframe = time;
    e.PInterp = static_cast<uint32_t>(key.PInterp);
    e.InterpT = key.InterpT;
    e.EaseST = key.EaseST;
    e.EaseET = key.EaseET;
    e.CV1x = key.CV1x;
    e.CV1y = key.CV1y;
    e.CV2x = key.CV2x;
    e.CV2y = key.CV2y;
    e.EaseInS = key.EaseInS;
    e.EaseOutS = key.EaseOutS;
    return e;
}
