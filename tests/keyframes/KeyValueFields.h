// Every field of a key value in declaration order, widened to double, so that tests can
// compare whole values with lists written out by hand.
#pragma once

#include <vector>

#include "keyframes/MotionKeyframe.h"

namespace keytest {

// Each overload flattens one key value struct into a vector of doubles, so that a test can compare
// the whole value with a single list. The argument's static type picks the overload, which lets a
// typed test make the same call for every key type. A field is known only by its place in the
// vector, so reordering a list here breaks the hand-written lists it is compared with.
inline std::vector<double> Fields(const MetaPosition& v) {
    // Integer members need the explicit cast, because an integer to double conversion inside
    // braces is narrowing and does not compile. Alpha is the 14th entry, where the expected
    // default list has 255.
    return {v.X1,
            v.Y1,
            v.X2,
            v.Y2,
            v.X3,
            v.Y3,
            v.X4,
            v.Y4,
            v.Width,
            v.Height,
            v.RectCenterX,
            v.RectCenterY,
            v.Degree,
            double(v.Alpha),
            v.CenterX,
            v.CenterY,
            v.TangentVectorX1,
            v.TangentVectorY1,
            v.TangentVectorX2,
            v.TangentVectorY2,
            double(v.EnableS3Ddepth),
            v.S3Ddepth};
}
inline std::vector<double> Fields(const MotionPosValue& v) {
    return {v.Time,
            v.CenterX,
            v.CenterY,
            v.TangentVectorX1,
            v.TangentVectorY1,
            v.TangentVectorX2,
            v.TangentVectorY2};
}
inline std::vector<double> Fields(const MotionSizeValue& v) { return {v.Time, v.Width, v.Height}; }
inline std::vector<double> Fields(const MotionShapeValue& v) {
    return {v.Time, v.X1, v.Y1, v.X2, v.Y2, v.X3, v.Y3, v.X4, v.Y4};
}
inline std::vector<double> Fields(const MotionCenterOffsetValue& v) {
    return {v.Time, v.RectCenterX, v.RectCenterY};
}
inline std::vector<double> Fields(const MotionDegreeValue& v) { return {v.Time, v.Degree}; }
inline std::vector<double> Fields(const MotionOpacityValue& v) { return {v.Time, double(v.Alpha)}; }
inline std::vector<double> Fields(const MotionS3DValue& v) {
    return {v.Time, double(v.EnableS3Ddepth), v.S3Ddepth};
}
// This record has no corner or RectCenter fields, so Alpha comes sixth here.
inline std::vector<double> Fields(const MetaPosition1& v) {
    return {v.CenterX,
            v.CenterY,
            v.Width,
            v.Height,
            v.Degree,
            double(v.Alpha),
            v.TangentVectorX1,
            v.TangentVectorY1,
            v.TangentVectorX2,
            v.TangentVectorY2,
            double(v.EnableS3Ddepth),
            v.S3Ddepth};
}
// Corners are present but size and rotation are not, which makes Alpha the ninth entry.
inline std::vector<double> Fields(const MetaPosition2& v) {
    return {v.X1,
            v.Y1,
            v.X2,
            v.Y2,
            v.X3,
            v.Y3,
            v.X4,
            v.Y4,
            double(v.Alpha),
            v.CenterX,
            v.CenterY,
            v.TangentVectorX1,
            v.TangentVectorY1,
            v.TangentVectorX2,
            v.TangentVectorY2,
            double(v.EnableS3Ddepth),
            v.S3Ddepth};
}

}  // namespace keytest
