// How a MetaPosition divides into the seven effect-track values: each track owns the
// same-named fields of the record, and every field belongs to exactly one track. Take
// copies a track's fields out of a position record, Put writes them back; the other
// fields of either side are left alone. The value's Time is the key's business, not the
// position's, so neither direction touches it.
#pragma once

#include <cstdint>

#include "engine/RecordCopy.h"
#include "keyframes/MotionKeyframe.h"

template <typename T>
struct TrackFields;

template <>
struct TrackFields<MotionPosValue> {
    static constexpr uint32_t Flag = PosTrackFlag;
    static void Take(const MetaPosition& p, MotionPosValue& v) {
        v.CenterX = p.CenterX;
        v.CenterY = p.CenterY;
        v.TangentVectorX1 = p.TangentVectorX1;
        v.TangentVectorY1 = p.TangentVectorY1;
        v.TangentVectorX2 = p.TangentVectorX2;
        v.TangentVectorY2 = p.TangentVectorY2;
    }
    static void Put(const MotionPosValue& v, MetaPosition& p) {
        p.CenterX = v.CenterX;
        p.CenterY = v.CenterY;
        p.TangentVectorX1 = v.TangentVectorX1;
        p.TangentVectorY1 = v.TangentVectorY1;
        p.TangentVectorX2 = v.TangentVectorX2;
        p.TangentVectorY2 = v.TangentVectorY2;
    }
};

template <>
struct TrackFields<MotionSizeValue> {
    static constexpr uint32_t Flag = SizeTrackFlag;
    static void Take(const MetaPosition& p, MotionSizeValue& v) {
        v.Width = p.Width;
        v.Height = p.Height;
    }
    static void Put(const MotionSizeValue& v, MetaPosition& p) {
        p.Width = v.Width;
        p.Height = v.Height;
    }
};

template <>
struct TrackFields<MotionShapeValue> {
    static constexpr uint32_t Flag = ShapeTrackFlag;
    static void Take(const MetaPosition& p, MotionShapeValue& v) {
        v.X1 = p.X1;
        v.Y1 = p.Y1;
        v.X2 = p.X2;
        v.Y2 = p.Y2;
        v.X3 = p.X3;
        v.Y3 = p.Y3;
        v.X4 = p.X4;
        v.Y4 = p.Y4;
    }
    static void Put(const MotionShapeValue& v, MetaPosition& p) {
        p.X1 = v.X1;
        p.Y1 = v.Y1;
        p.X2 = v.X2;
        p.Y2 = v.Y2;
        p.X3 = v.X3;
        p.Y3 = v.Y3;
        p.X4 = v.X4;
        p.Y4 = v.Y4;
    }
};

template <>
struct TrackFields<MotionCenterOffsetValue> {
    static constexpr uint32_t Flag = CenterOffsetTrackFlag;
    static void Take(const MetaPosition& p, MotionCenterOffsetValue& v) {
        v.RectCenterX = p.RectCenterX;
        v.RectCenterY = p.RectCenterY;
    }
    static void Put(const MotionCenterOffsetValue& v, MetaPosition& p) {
        p.RectCenterX = v.RectCenterX;
        p.RectCenterY = v.RectCenterY;
    }
};

template <>
struct TrackFields<MotionDegreeValue> {
    static constexpr uint32_t Flag = DegreeTrackFlag;
    static void Take(const MetaPosition& p, MotionDegreeValue& v) { v.Degree = p.Degree; }
    static void Put(const MotionDegreeValue& v, MetaPosition& p) { p.Degree = v.Degree; }
};

template <>
struct TrackFields<MotionOpacityValue> {
    static constexpr uint32_t Flag = OpacityTrackFlag;
    static void Take(const MetaPosition& p, MotionOpacityValue& v) { v.Alpha = p.Alpha; }
    static void Put(const MotionOpacityValue& v, MetaPosition& p) { p.Alpha = v.Alpha; }
};

template <>
struct TrackFields<MotionS3DValue> {
    static constexpr uint32_t Flag = S3DTrackFlag;
    static void Take(const MetaPosition& p, MotionS3DValue& v) {
        v.EnableS3Ddepth = p.EnableS3Ddepth;
        v.S3Ddepth = p.S3Ddepth;
    }
    static void Put(const MotionS3DValue& v, MetaPosition& p) {
        p.EnableS3Ddepth = v.EnableS3Ddepth;
        p.S3Ddepth = v.S3Ddepth;
    }
};

// The whole-motion map holds the host's position records byte for byte.
template <>
struct TrackFields<MetaPosition> {
    static constexpr uint32_t Flag = WholeMotionFlag;
    static void Take(const MetaPosition& p, MetaPosition& v) { CopyRecordIn(&v, p); }
    static void Put(const MetaPosition& v, MetaPosition& p) { CopyRecordIn(&p, v); }
};
