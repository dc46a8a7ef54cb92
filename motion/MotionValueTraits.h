// What the keyframe evaluator needs to know about each key value type, so that one
// evaluation template serves the three whole-motion maps and the seven effect tracks:
// the EffectTrackFlag of the track that holds the type (0 for the whole-motion maps),
// the float fields that move linearly between keys, and whether the type carries the
// picture centre with its tangents (moved by the centre rule: hold, linear or Bezier) and
// the opacity byte (moved by the byte rule). Fields named nowhere here, such as
// EnableS3Ddepth and the effect values' Time, are never interpolated.
#pragma once

#include <array>
#include <cstdint>

#include "keyframes/MotionKeyframe.h"

template <typename T>
struct MotionValueTraits;

template <>
struct MotionValueTraits<MetaPosition> {
    static constexpr uint32_t kTrackFlag = WholeMotionFlag;
    static constexpr std::array kLinear{
        &MetaPosition::X1,     &MetaPosition::Y1,          &MetaPosition::X2,
        &MetaPosition::Y2,     &MetaPosition::X3,          &MetaPosition::Y3,
        &MetaPosition::X4,     &MetaPosition::Y4,          &MetaPosition::Width,
        &MetaPosition::Height, &MetaPosition::RectCenterX, &MetaPosition::RectCenterY,
        &MetaPosition::Degree, &MetaPosition::S3Ddepth};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = true;
};

template <>
struct MotionValueTraits<MetaPosition1> {
    static constexpr uint32_t kTrackFlag = WholeMotionFlag;
    static constexpr std::array kLinear{&MetaPosition1::Width, &MetaPosition1::Height,
                                        &MetaPosition1::Degree, &MetaPosition1::S3Ddepth};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = true;
};

template <>
struct MotionValueTraits<MetaPosition2> {
    static constexpr uint32_t kTrackFlag = WholeMotionFlag;
    static constexpr std::array kLinear{
        &MetaPosition2::X1, &MetaPosition2::Y1, &MetaPosition2::X2,
        &MetaPosition2::Y2, &MetaPosition2::X3, &MetaPosition2::Y3,
        &MetaPosition2::X4, &MetaPosition2::Y4, &MetaPosition2::S3Ddepth};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = true;
};

template <>
struct MotionValueTraits<MotionPosValue> {
    static constexpr uint32_t kTrackFlag = PosTrackFlag;
    static constexpr std::array<float MotionPosValue::*, 0> kLinear{};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = false;
};

template <>
struct MotionValueTraits<MotionSizeValue> {
    static constexpr uint32_t kTrackFlag = SizeTrackFlag;
    static constexpr std::array kLinear{&MotionSizeValue::Width, &MotionSizeValue::Height};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
};

template <>
struct MotionValueTraits<MotionShapeValue> {
    static constexpr uint32_t kTrackFlag = ShapeTrackFlag;
    static constexpr std::array kLinear{
        &MotionShapeValue::X1, &MotionShapeValue::Y1, &MotionShapeValue::X2, &MotionShapeValue::Y2,
        &MotionShapeValue::X3, &MotionShapeValue::Y3, &MotionShapeValue::X4, &MotionShapeValue::Y4};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
};

template <>
struct MotionValueTraits<MotionCenterOffsetValue> {
    static constexpr uint32_t kTrackFlag = CenterOffsetTrackFlag;
    static constexpr std::array kLinear{&MotionCenterOffsetValue::RectCenterX,
                                        &MotionCenterOffsetValue::RectCenterY};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
};

template <>
struct MotionValueTraits<MotionDegreeValue> {
    static constexpr uint32_t kTrackFlag = DegreeTrackFlag;
    static constexpr std::array kLinear{&MotionDegreeValue::Degree};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
};

template <>
struct MotionValueTraits<MotionOpacityValue> {
    static constexpr uint32_t kTrackFlag = OpacityTrackFlag;
    static constexpr std::array<float MotionOpacityValue::*, 0> kLinear{};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = true;
};

template <>
struct MotionValueTraits<MotionS3DValue> {
    static constexpr uint32_t kTrackFlag = S3DTrackFlag;
    static constexpr std::array kLinear{&MotionS3DValue::S3Ddepth};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
};
