// The record a key map creates for a time it does not hold yet (the value from the key
// type's table entry, the default timing), and the guard that keeps NaN times out of
// every map.
#pragma once

#include <cmath>

#include "keyframes/KeyEase.h"
#include "keyframes/KeyTrack.h"
#include "keyframes/KeyTypeTraits.h"
#include "keyframes/MotionKeyframe.h"

// Every map's ordering assumes comparable times; a NaN would match any key.
inline bool IsKeyTime(float t) { return !std::isnan(t); }

// The key record a map inserts for a new time: Keyframe and the eased time stay 0 until
// its writer sets them.
template <typename T>
MotionKeyframe<T> DefaultKeyRecord() {
    MotionKeyframe<T> k{};
    k.Value = KeyTypeTraits<T>::Default();
    WriteEase(k, InterpLinear, DefaultEase(0.0f));
    return k;
}

// The record at exactly t, created with the map's default record when t is absent.
// t must pass IsKeyTime.
template <typename T, typename L>
MotionKeyframe<T>& FindOrInsertKey(KeyTrack<T, L>& track, float t) {
    return track.Keys.try_emplace(t, DefaultKeyRecord<T>()).first->second;
}
