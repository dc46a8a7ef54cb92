// Keys put straight into an engine's maps, as the add operations store them: Keyframe,
// the value's Time and InterpT at the key time, linear timing with the default handles.
#pragma once

#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyTrack.h"

template <typename T, typename L>
MotionKeyframe<T>& PutKey(KeyTrack<T, L>& track, float t, const T& value,
                          int32_t interp = InterpLinear, int32_t easeType = 0) {
    MotionKeyframe<T>& key = FindOrInsertKey(track, t);
    key.Keyframe = t;
    key.Value = value;
    if constexpr (requires { key.Value.Time; }) key.Value.Time = t;
    key.Interp = interp;
    key.PInterp = easeType;
    key.InterpT = t;
    return key;
}

inline MotionPosValue Centre(float x, float y, float inX = 0, float inY = 0, float outX = 0,
                             float outY = 0) {
    return {0.0f, x, y, inX, inY, outX, outY};
}
inline MotionSizeValue Size(float w, float h) { return {0.0f, w, h}; }
inline MotionDegreeValue Turn(float degree) { return {0.0f, degree}; }
inline MotionOpacityValue Opacity(uint8_t alpha) { return {0.0f, alpha}; }
