// How the live position divides into the seven effect-track values: each track carries
// the fields of the same names, and every field belongs to exactly one track. Take copies
// a track's fields out of a position, Put writes them back; the value's Time and the
// other fields of either side are left alone.
#pragma once

#include <cstddef>
#include <iterator>

#include "keyframes/MotionKeyframe.h"

inline void TakeTrackFields(const MetaPosition& p, MotionPosValue* v) {
    v->CenterX = p.CenterX;
    v->CenterY = p.CenterY;
    v->TangentVectorX1 = p.TangentVectorX1;
    v->TangentVectorY1 = p.TangentVectorY1;
    v->TangentVectorX2 = p.TangentVectorX2;
    v->TangentVectorY2 = p.TangentVectorY2;
}
inline void PutTrackFields(const MotionPosValue& v, MetaPosition* p) {
    p->CenterX = v.CenterX;
    p->CenterY = v.CenterY;
    p->TangentVectorX1 = v.TangentVectorX1;
    p->TangentVectorY1 = v.TangentVectorY1;
    p->TangentVectorX2 = v.TangentVectorX2;
    p->TangentVectorY2 = v.TangentVectorY2;
}
inline void TakeTrackFields(const MetaPosition& p, MotionSizeValue* v) {
    v->Width = p.Width;
    v->Height = p.Height;
}
inline void PutTrackFields(const MotionSizeValue& v, MetaPosition* p) {
    p->Width = v.Width;
    p->Height = v.Height;
}
// The corners in the order both records list them.
inline constexpr float MetaPosition::*kPositionCorners[] = {
    &MetaPosition::X1, &MetaPosition::Y1, &MetaPosition::X2, &MetaPosition::Y2,
    &MetaPosition::X3, &MetaPosition::Y3, &MetaPosition::X4, &MetaPosition::Y4};
inline constexpr float MotionShapeValue::*kShapeCorners[] = {
    &MotionShapeValue::X1, &MotionShapeValue::Y1, &MotionShapeValue::X2, &MotionShapeValue::Y2,
    &MotionShapeValue::X3, &MotionShapeValue::Y3, &MotionShapeValue::X4, &MotionShapeValue::Y4};
inline void TakeTrackFields(const MetaPosition& p, MotionShapeValue* v) {
    for (size_t i = 0; i < std::size(kShapeCorners); ++i)
        v->*kShapeCorners[i] = p.*kPositionCorners[i];
}
inline void PutTrackFields(const MotionShapeValue& v, MetaPosition* p) {
    for (size_t i = 0; i < std::size(kShapeCorners); ++i)
        p->*kPositionCorners[i] = v.*kShapeCorners[i];
}
inline void TakeTrackFields(const MetaPosition& p, MotionCenterOffsetValue* v) {
    v->RectCenterX = p.RectCenterX;
    v->RectCenterY = p.RectCenterY;
}
inline void PutTrackFields(const MotionCenterOffsetValue& v, MetaPosition* p) {
    p->RectCenterX = v.RectCenterX;
    p->RectCenterY = v.RectCenterY;
}
inline void TakeTrackFields(const MetaPosition& p, MotionDegreeValue* v) { v->Degree = p.Degree; }
inline void PutTrackFields(const MotionDegreeValue& v, MetaPosition* p) { p->Degree = v.Degree; }
inline void TakeTrackFields(const MetaPosition& p, MotionOpacityValue* v) { v->Alpha = p.Alpha; }
inline void PutTrackFields(const MotionOpacityValue& v, MetaPosition* p) { p->Alpha = v.Alpha; }
inline void TakeTrackFields(const MetaPosition& p, MotionS3DValue* v) {
    v->EnableS3Ddepth = p.EnableS3Ddepth;
    v->S3Ddepth = p.S3Ddepth;
}
inline void PutTrackFields(const MotionS3DValue& v, MetaPosition* p) {
    p->EnableS3Ddepth = v.EnableS3Ddepth;
    p->S3Ddepth = v.S3Ddepth;
}
