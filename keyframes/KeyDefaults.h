// The record a key map creates for a time it does not hold yet, per key type, and the
// guard that keeps NaN times out of every map.
#pragma once

#include <cmath>

#include "keyframes/KeyEase.h"
#include "keyframes/KeyTrack.h"
#include "keyframes/MotionKeyframe.h"

// Every map's ordering assumes comparable times; a NaN would match any key.
inline bool IsKeyTime(float t) { return !std::isnan(t); }

// Default values of each key type.
template <typename T>
struct KeyValueDefaults;

template <>
struct KeyValueDefaults<MetaPosition> {
    static MetaPosition Value() {
        MetaPosition v{};
        v.X2 = v.X3 = v.Y3 = v.Y4 = 1.0f;
        v.Width = v.Height = 1.0f;
        v.Alpha = 255;
        v.CenterX = v.CenterY = 0.5f;
        return v;
    }
};

template <>
struct KeyValueDefaults<MetaPosition1> {
    static MetaPosition1 Value() {
        MetaPosition1 v{};
        v.CenterX = v.CenterY = 0.5f;
        v.Width = v.Height = 1.0f;
        v.Alpha = 255;
        return v;
    }
};

template <>
struct KeyValueDefaults<MetaPosition2> {
    static MetaPosition2 Value() {
        MetaPosition2 v{};
        v.X1 = v.Y1 = v.Y2 = v.X4 = -0.5f;
        v.X2 = v.X3 = v.Y3 = v.Y4 = 0.5f;
        v.Alpha = 255;
        v.CenterX = v.CenterY = 0.5f;
        return v;
    }
};

template <>
struct KeyValueDefaults<MotionPosValue> {
    static MotionPosValue Value() { return {0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}; }
};
template <>
struct KeyValueDefaults<MotionSizeValue> {
    static MotionSizeValue Value() { return {0.0f, 1.0f, 1.0f}; }
};
template <>
struct KeyValueDefaults<MotionShapeValue> {
    static MotionShapeValue Value() { return {0.0f, 0, 0, 1, 0, 1, 1, 0, 1}; }
};
template <>
struct KeyValueDefaults<MotionCenterOffsetValue> {
    static MotionCenterOffsetValue Value() { return {0.0f, 0.0f, 0.0f}; }
};
template <>
struct KeyValueDefaults<MotionDegreeValue> {
    static MotionDegreeValue Value() { return {0.0f, 0.0f}; }
};
template <>
struct KeyValueDefaults<MotionOpacityValue> {
    static MotionOpacityValue Value() { return {0.0f, 255}; }
};
template <>
struct KeyValueDefaults<MotionS3DValue> {
    static MotionS3DValue Value() { return {0.0f, 0, 0.0f}; }
};

// The key record a map inserts for a new time: Keyframe and the eased time stay 0 until
// its writer sets them.
template <typename T>
MotionKeyframe<T> DefaultKeyRecord() {
    MotionKeyframe<T> k{};
    k.Value = KeyValueDefaults<T>::Value();
    WriteEase(k, InterpLinear, DefaultEase(0.0f));
    return k;
}

// The record at exactly t, created with the map's default record when t is absent.
// t must pass IsKeyTime.
template <typename T, typename L>
MotionKeyframe<T>& FindOrInsertKey(KeyTrack<T, L>& track, float t) {
    return track.Keys.try_emplace(t, DefaultKeyRecord<T>()).first->second;
}
