// How the array adds read key i of one track from the host's parallel value arrays
// a0 ... a7: which arrays a track needs (without them nothing is added) and which field
// each array feeds. Values are read bytewise, so the host's arrays need no alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "keyframes/MotionKeyframe.h"

using ValueArrays = const void* const*;  // eight entries, a0 ... a7

template <typename E>
E ArrayAt(const void* array, size_t i) {
    E e;
    std::memcpy(&e, static_cast<const unsigned char*>(array) + i * sizeof(E), sizeof(E));
    return e;
}

template <typename T>
struct TrackArrays;

template <>
struct TrackArrays<MetaPosition> {
    static bool Complete(ValueArrays a) { return a[0]; }
    static MetaPosition Read(ValueArrays a, size_t i) { return ArrayAt<MetaPosition>(a[0], i); }
};

template <>
struct TrackArrays<MotionPosValue> {
    static bool Complete(ValueArrays a) { return a[0] && a[1]; }
    // Tangents come as a set of four or not at all.
    static MotionPosValue Read(ValueArrays a, size_t i) {
        MotionPosValue v{};
        v.CenterX = ArrayAt<float>(a[0], i);
        v.CenterY = ArrayAt<float>(a[1], i);
        if (a[2] && a[3] && a[4] && a[5]) {
            v.TangentVectorX1 = ArrayAt<float>(a[2], i);
            v.TangentVectorY1 = ArrayAt<float>(a[3], i);
            v.TangentVectorX2 = ArrayAt<float>(a[4], i);
            v.TangentVectorY2 = ArrayAt<float>(a[5], i);
        }
        return v;
    }
};

template <>
struct TrackArrays<MotionSizeValue> {
    static bool Complete(ValueArrays a) { return a[0] && a[1]; }
    static MotionSizeValue Read(ValueArrays a, size_t i) {
        MotionSizeValue v{};
        v.Width = ArrayAt<float>(a[0], i);
        v.Height = ArrayAt<float>(a[1], i);
        return v;
    }
};

template <>
struct TrackArrays<MotionShapeValue> {
    static bool Complete(ValueArrays a) {
        for (int k = 0; k < 8; ++k)
            if (!a[k]) return false;
        return true;
    }
    static MotionShapeValue Read(ValueArrays a, size_t i) {
        MotionShapeValue v{};
        float* corners[8] = {&v.X1, &v.Y1, &v.X2, &v.Y2, &v.X3, &v.Y3, &v.X4, &v.Y4};
        for (int k = 0; k < 8; ++k) *corners[k] = ArrayAt<float>(a[k], i);
        return v;
    }
};

template <>
struct TrackArrays<MotionCenterOffsetValue> {
    static bool Complete(ValueArrays a) { return a[0] && a[1]; }
    static MotionCenterOffsetValue Read(ValueArrays a, size_t i) {
        MotionCenterOffsetValue v{};
        v.RectCenterX = ArrayAt<float>(a[0], i);
        v.RectCenterY = ArrayAt<float>(a[1], i);
        return v;
    }
};

template <>
struct TrackArrays<MotionDegreeValue> {
    static bool Complete(ValueArrays a) { return a[0]; }
    static MotionDegreeValue Read(ValueArrays a, size_t i) {
        MotionDegreeValue v{};
        v.Degree = ArrayAt<float>(a[0], i);
        return v;
    }
};

template <>
struct TrackArrays<MotionOpacityValue> {
    static bool Complete(ValueArrays a) { return a[0]; }
    static MotionOpacityValue Read(ValueArrays a, size_t i) {
        MotionOpacityValue v{};
        v.Alpha = ArrayAt<uint8_t>(a[0], i);
        return v;
    }
};

template <>
struct TrackArrays<MotionS3DValue> {
    static bool Complete(ValueArrays a) { return a[0] && a[1]; }
    static MotionS3DValue Read(ValueArrays a, size_t i) {
        MotionS3DValue v{};
        v.EnableS3Ddepth = ArrayAt<int32_t>(a[0], i);
        v.S3Ddepth = ArrayAt<float>(a[1], i);
        return v;
    }
};
