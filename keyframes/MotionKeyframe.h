// Keyframe records: the values of the seven effect tracks and the key record that every
// whole-motion map and effect track stores.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"

// Effect-track values. Each begins with Time, a second copy of the key time.
struct MotionPosValue {
    float Time;
    float CenterX, CenterY;
    float TangentVectorX1, TangentVectorY1, TangentVectorX2, TangentVectorY2;
};
struct MotionSizeValue {
    float Time;
    float Width, Height;
};
struct MotionShapeValue {
    float Time;
    float X1, Y1, X2, Y2, X3, Y3, X4, Y4;
};
struct MotionCenterOffsetValue {
    float Time;
    float RectCenterX, RectCenterY;
};
struct MotionDegreeValue {
    float Time;
    float Degree;
};
struct MotionOpacityValue {
    float Time;
    uint8_t Alpha;
};
struct MotionS3DValue {
    float Time;
    int32_t EnableS3Ddepth;
    float S3Ddepth;
};

// EffectTrackFlag values selecting a key container.
enum EffectTrackFlag : uint32_t {
    WholeMotionFlag = 0,
    PosTrackFlag = 1,
    SizeTrackFlag = 2,
    ShapeTrackFlag = 4,
    CenterOffsetTrackFlag = 8,
    DegreeTrackFlag = 16,
    OpacityTrackFlag = 32,
    S3DTrackFlag = 64,
    AllTracksFlag = 127,
};

// Path interpolation of the centre from a key to the next.
enum InterpMode : int32_t { InterpHold = 0, InterpLinear = 1, InterpBezier = 2 };

template <typename T>
struct MotionKeyframe {
    float Keyframe;
    T Value;
    int32_t TrackFlag;
    int32_t Interp;
    int32_t PInterp;  // EaseType of the span that starts at this key
    double InterpT;   // the key's ordinate on the speed curve
    float EaseST;     // ease span containing the key; EaseST == EaseET: no span
    float EaseET;
    double CV1x, CV1y;  // incoming speed-curve handle, relative to (Keyframe, InterpT)
    double CV2x, CV2y;  // outgoing handle
    double EaseInS, EaseOutS;
};
