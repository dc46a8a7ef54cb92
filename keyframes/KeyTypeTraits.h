// The one description of each of the ten key types: the three whole-motion position
// records and the seven effect-track values. Everything that differs between the types
// is written here once; the walks, adds, copies, array readers, offsets and the
// evaluator are templates that read it. An entry holds:
//   kTrackFlag      the EffectTrackFlag of the container (WholeMotionFlag for the maps),
//   kLinear         the float fields that move linearly between keys,
//   kCentre/kAlpha  whether the centre rule (hold, linear or Bezier, with the tangents)
//                   and the byte rule (the opacity) move fields of the type; fields named
//                   nowhere, such as EnableS3Ddepth and the values' Time, are not moved,
//   Default()       the value a key map gives a key it creates,
//   Track(engine)   the engine's container of keys of the type,
//   kFields         (effect values) the fields shared by name with MetaPosition, in the
//                   order of the host's value arrays a0, a1, ...; copies in and out of
//                   the live position and the array readers walk this list,
//   kRequired       (only where some are optional) how many leading arrays of kFields,
//                   or amounts of kOffsetFields, must be given; the rest come as one set
//                   or not at all,
//   kOffsetFields   (effect values) the fields an offset moves, one amount each, and
//   Offset(f, a)    how an amount moves one of them.
//   kDocumentFields (whole-motion records) the fields a keyframe element of the state
//                   document carries, in its attribute order.
// Each field of kFields and kDocumentFields carries its attribute name in the state
// document (xml/StateDocument.h); its value kind follows from the field's type.
// The engine is a template parameter of Track, so this header needs no engine declaration
// and both keyframes/ and motion/ can use it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "keyframes/MotionKeyframe.h"

template <typename... T>
struct KeyTypeList {};

// The whole-motion maps, and the effect tracks in ascending flag order: the order in
// which the tracks are visited, evaluated and baked.
using WholeMotionTypes = KeyTypeList<MetaPosition, MetaPosition1, MetaPosition2>;
using EffectTrackTypes =
    KeyTypeList<MotionPosValue, MotionSizeValue, MotionShapeValue, MotionCenterOffsetValue,
                MotionDegreeValue, MotionOpacityValue, MotionS3DValue>;

// f(std::type_identity<T>{}) for every T of the list, in its order.
template <typename... T, typename F>
void ForEachKeyType(KeyTypeList<T...>, F&& f) {
    (f(std::type_identity<T>{}), ...);
}

// One field of an effect value with the field of the same name in MetaPosition.
template <typename V, typename F>
struct PositionField {
    constexpr PositionField(F V::*value, F MetaPosition::*position, const char* name)
        : Value(value), Position(position), Name(name) {}
    F V::*Value;
    F MetaPosition::*Position;
    const char* Name;
};

// One field of a whole-motion record with its attribute name.
template <typename R, typename F>
struct NamedField {
    constexpr NamedField(F R::*value, const char* name) : Value(value), Name(name) {}
    F R::*Value;
    const char* Name;
};

// The offset rule of most tracks: the amount is added.
struct AddedOffset {
    static void Offset(float& field, float amount) { field += amount; }
};

template <typename T>
struct KeyTypeTraits;

template <>
struct KeyTypeTraits<MetaPosition> {
    static constexpr uint32_t kTrackFlag = WholeMotionFlag;
    static constexpr std::array kLinear{
        &MetaPosition::X1,     &MetaPosition::Y1,          &MetaPosition::X2,
        &MetaPosition::Y2,     &MetaPosition::X3,          &MetaPosition::Y3,
        &MetaPosition::X4,     &MetaPosition::Y4,          &MetaPosition::Width,
        &MetaPosition::Height, &MetaPosition::RectCenterX, &MetaPosition::RectCenterY,
        &MetaPosition::Degree, &MetaPosition::S3Ddepth};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = true;
    // The unit square, full size, centred, opaque.
    static MetaPosition Default() {
        MetaPosition v{};
        v.X2 = v.X3 = v.Y3 = v.Y4 = 1.0f;
        v.Width = v.Height = 1.0f;
        v.Alpha = 255;
        v.CenterX = v.CenterY = 0.5f;
        return v;
    }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.MotionKeys;
    }
    static constexpr std::tuple kDocumentFields{
        NamedField{&MetaPosition::CenterX, "CenterX"},
        NamedField{&MetaPosition::CenterY, "CenterY"},
        NamedField{&MetaPosition::X1, "X1"},
        NamedField{&MetaPosition::Y1, "Y1"},
        NamedField{&MetaPosition::X2, "X2"},
        NamedField{&MetaPosition::Y2, "Y2"},
        NamedField{&MetaPosition::X3, "X3"},
        NamedField{&MetaPosition::Y3, "Y3"},
        NamedField{&MetaPosition::X4, "X4"},
        NamedField{&MetaPosition::Y4, "Y4"},
        NamedField{&MetaPosition::Width, "Width"},
        NamedField{&MetaPosition::Height, "Height"},
        NamedField{&MetaPosition::RectCenterX, "RectCenterX"},
        NamedField{&MetaPosition::RectCenterY, "RectCenterY"},
        NamedField{&MetaPosition::Degree, "Degree"},
        NamedField{&MetaPosition::Alpha, "Alpha"},
        NamedField{&MetaPosition::TangentVectorX1, "TangentVectorX1"},
        NamedField{&MetaPosition::TangentVectorY1, "TangentVectorY1"},
        NamedField{&MetaPosition::TangentVectorX2, "TangentVectorX2"},
        NamedField{&MetaPosition::TangentVectorY2, "TangentVectorY2"},
        NamedField{&MetaPosition::EnableS3Ddepth, "EnableS3Ddepth"},
        NamedField{&MetaPosition::S3Ddepth, "S3Ddepth"}};
};

template <>
struct KeyTypeTraits<MetaPosition1> {
    static constexpr uint32_t kTrackFlag = WholeMotionFlag;
    static constexpr std::array kLinear{&MetaPosition1::Width, &MetaPosition1::Height,
                                        &MetaPosition1::Degree, &MetaPosition1::S3Ddepth};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = true;
    static MetaPosition1 Default() {
        MetaPosition1 v{};
        v.CenterX = v.CenterY = 0.5f;
        v.Width = v.Height = 1.0f;
        v.Alpha = 255;
        return v;
    }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.Motion1Keys;
    }
    static constexpr std::tuple kDocumentFields{
        NamedField{&MetaPosition1::CenterX, "CenterX"},
        NamedField{&MetaPosition1::CenterY, "CenterY"},
        NamedField{&MetaPosition1::Width, "Width"},
        NamedField{&MetaPosition1::Height, "Height"},
        NamedField{&MetaPosition1::Degree, "Degree"},
        NamedField{&MetaPosition1::Alpha, "Alpha"},
        NamedField{&MetaPosition1::TangentVectorX1, "TangentVectorX1"},
        NamedField{&MetaPosition1::TangentVectorY1, "TangentVectorY1"},
        NamedField{&MetaPosition1::TangentVectorX2, "TangentVectorX2"},
        NamedField{&MetaPosition1::TangentVectorY2, "TangentVectorY2"},
        NamedField{&MetaPosition1::EnableS3Ddepth, "EnableS3Ddepth"},
        NamedField{&MetaPosition1::S3Ddepth, "S3Ddepth"}};
};

template <>
struct KeyTypeTraits<MetaPosition2> {
    static constexpr uint32_t kTrackFlag = WholeMotionFlag;
    static constexpr std::array kLinear{
        &MetaPosition2::X1, &MetaPosition2::Y1, &MetaPosition2::X2,
        &MetaPosition2::Y2, &MetaPosition2::X3, &MetaPosition2::Y3,
        &MetaPosition2::X4, &MetaPosition2::Y4, &MetaPosition2::S3Ddepth};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = true;
    // Corners relative to the centre.
    static MetaPosition2 Default() {
        MetaPosition2 v{};
        v.X1 = v.Y1 = v.Y2 = v.X4 = -0.5f;
        v.X2 = v.X3 = v.Y3 = v.Y4 = 0.5f;
        v.Alpha = 255;
        v.CenterX = v.CenterY = 0.5f;
        return v;
    }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.Motion2Keys;
    }
    static constexpr std::tuple kDocumentFields{
        NamedField{&MetaPosition2::CenterX, "CenterX"},
        NamedField{&MetaPosition2::CenterY, "CenterY"},
        NamedField{&MetaPosition2::X1, "X1"},
        NamedField{&MetaPosition2::Y1, "Y1"},
        NamedField{&MetaPosition2::X2, "X2"},
        NamedField{&MetaPosition2::Y2, "Y2"},
        NamedField{&MetaPosition2::X3, "X3"},
        NamedField{&MetaPosition2::Y3, "Y3"},
        NamedField{&MetaPosition2::X4, "X4"},
        NamedField{&MetaPosition2::Y4, "Y4"},
        NamedField{&MetaPosition2::Alpha, "Alpha"},
        NamedField{&MetaPosition2::TangentVectorX1, "TangentVectorX1"},
        NamedField{&MetaPosition2::TangentVectorY1, "TangentVectorY1"},
        NamedField{&MetaPosition2::TangentVectorX2, "TangentVectorX2"},
        NamedField{&MetaPosition2::TangentVectorY2, "TangentVectorY2"},
        NamedField{&MetaPosition2::EnableS3Ddepth, "EnableS3Ddepth"},
        NamedField{&MetaPosition2::S3Ddepth, "S3Ddepth"}};
};

template <>
struct KeyTypeTraits<MotionPosValue> : AddedOffset {
    using V = MotionPosValue;
    static constexpr uint32_t kTrackFlag = PosTrackFlag;
    static constexpr std::array<float V::*, 0> kLinear{};
    static constexpr bool kCentre = true;
    static constexpr bool kAlpha = false;
    static V Default() { return {0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.PosTrack;
    }
    static constexpr std::tuple kFields{
        PositionField{&V::CenterX, &MetaPosition::CenterX, "CenterX"},
        PositionField{&V::CenterY, &MetaPosition::CenterY, "CenterY"},
        PositionField{&V::TangentVectorX1, &MetaPosition::TangentVectorX1, "TangentVectorX1"},
        PositionField{&V::TangentVectorY1, &MetaPosition::TangentVectorY1, "TangentVectorY1"},
        PositionField{&V::TangentVectorX2, &MetaPosition::TangentVectorX2, "TangentVectorX2"},
        PositionField{&V::TangentVectorY2, &MetaPosition::TangentVectorY2, "TangentVectorY2"}};
    // The centre is required; its tangents come as a set of four.
    static constexpr size_t kRequired = 2;
    static constexpr std::array kOffsetFields{&V::CenterX,         &V::CenterY,
                                              &V::TangentVectorX1, &V::TangentVectorY1,
                                              &V::TangentVectorX2, &V::TangentVectorY2};
};

template <>
struct KeyTypeTraits<MotionSizeValue> {
    using V = MotionSizeValue;
    static constexpr uint32_t kTrackFlag = SizeTrackFlag;
    static constexpr std::array kLinear{&V::Width, &V::Height};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
    static V Default() { return {0.0f, 1.0f, 1.0f}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.SizeTrack;
    }
    static constexpr std::tuple kFields{PositionField{&V::Width, &MetaPosition::Width, "Width"},
                                        PositionField{&V::Height, &MetaPosition::Height, "Height"}};
    static constexpr std::array kOffsetFields{&V::Width, &V::Height};
    // Sizes are scaled, not shifted.
    static void Offset(float& field, float factor) { field *= factor; }
};

template <>
struct KeyTypeTraits<MotionShapeValue> : AddedOffset {
    using V = MotionShapeValue;
    static constexpr uint32_t kTrackFlag = ShapeTrackFlag;
    static constexpr std::array kLinear{&V::X1, &V::Y1, &V::X2, &V::Y2,
                                        &V::X3, &V::Y3, &V::X4, &V::Y4};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
    static V Default() { return {0.0f, 0, 0, 1, 0, 1, 1, 0, 1}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.ShapeTrack;
    }
    static constexpr std::tuple kFields{PositionField{&V::X1, &MetaPosition::X1, "X1"},
                                        PositionField{&V::Y1, &MetaPosition::Y1, "Y1"},
                                        PositionField{&V::X2, &MetaPosition::X2, "X2"},
                                        PositionField{&V::Y2, &MetaPosition::Y2, "Y2"},
                                        PositionField{&V::X3, &MetaPosition::X3, "X3"},
                                        PositionField{&V::Y3, &MetaPosition::Y3, "Y3"},
                                        PositionField{&V::X4, &MetaPosition::X4, "X4"},
                                        PositionField{&V::Y4, &MetaPosition::Y4, "Y4"}};
    static constexpr std::array kOffsetFields = kLinear;
};

template <>
struct KeyTypeTraits<MotionCenterOffsetValue> : AddedOffset {
    using V = MotionCenterOffsetValue;
    static constexpr uint32_t kTrackFlag = CenterOffsetTrackFlag;
    static constexpr std::array kLinear{&V::RectCenterX, &V::RectCenterY};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
    static V Default() { return {0.0f, 0.0f, 0.0f}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.CenterOffsetTrack;
    }
    static constexpr std::tuple kFields{
        PositionField{&V::RectCenterX, &MetaPosition::RectCenterX, "RectCenterX"},
        PositionField{&V::RectCenterY, &MetaPosition::RectCenterY, "RectCenterY"}};
    static constexpr std::array kOffsetFields = kLinear;
};

template <>
struct KeyTypeTraits<MotionDegreeValue> : AddedOffset {
    using V = MotionDegreeValue;
    static constexpr uint32_t kTrackFlag = DegreeTrackFlag;
    static constexpr std::array kLinear{&V::Degree};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
    static V Default() { return {0.0f, 0.0f}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.DegreeTrack;
    }
    static constexpr std::tuple kFields{PositionField{&V::Degree, &MetaPosition::Degree, "Degree"}};
    static constexpr std::array kOffsetFields = kLinear;
};

template <>
struct KeyTypeTraits<MotionOpacityValue> {
    using V = MotionOpacityValue;
    static constexpr uint32_t kTrackFlag = OpacityTrackFlag;
    static constexpr std::array<float V::*, 0> kLinear{};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = true;
    static V Default() { return {0.0f, 255}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.OpacityTrack;
    }
    static constexpr std::tuple kFields{PositionField{&V::Alpha, &MetaPosition::Alpha, "Alpha"}};
    static constexpr std::array kOffsetFields{&V::Alpha};
    // A signed step held to the byte range, summed in 64 bits so no amount overflows.
    static void Offset(uint8_t& alpha, int32_t step) {
        alpha = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{alpha} + step, 0, 255));
    }
};

template <>
struct KeyTypeTraits<MotionS3DValue> {
    using V = MotionS3DValue;
    static constexpr uint32_t kTrackFlag = S3DTrackFlag;
    static constexpr std::array kLinear{&V::S3Ddepth};
    static constexpr bool kCentre = false;
    static constexpr bool kAlpha = false;
    static V Default() { return {0.0f, 0, 0.0f}; }
    template <typename Engine>
    static auto& Track(Engine& e) {
        return e.S3DTrack;
    }
    static constexpr std::tuple kFields{
        PositionField{&V::EnableS3Ddepth, &MetaPosition::EnableS3Ddepth, "EnableS3Ddepth"},
        PositionField{&V::S3Ddepth, &MetaPosition::S3Ddepth, "S3Ddepth"}};
    // Only the depth moves; it stays within the depth range.
    static constexpr std::array kOffsetFields{&V::S3Ddepth};
    static void Offset(float& depth, float amount) {
        depth = std::clamp(depth + amount, -1.0f, 1.0f);
    }
};

// Whether T is one of the key types described here.
template <typename T>
concept DescribedKeyType = requires {
    KeyTypeTraits<T>::kTrackFlag;
};

// Whether keys of type T live in an effect track rather than in a whole-motion map.
template <typename T>
inline constexpr bool kIsEffectTrackValue = KeyTypeTraits<T>::kTrackFlag != WholeMotionFlag;

// f(entry, k) for every entry k of one of the lists above (a tuple or an array).
template <typename List, typename F>
void ForEachEntry(const List& list, F&& f) {
    [&]<size_t... K>(std::index_sequence<K...>) { (f(std::get<K>(list), K), ...); }
    (std::make_index_sequence<std::tuple_size_v<List>>{});
}

// How many leading entries of a list of `count` host arrays or amounts must be given.
template <typename T>
constexpr size_t RequiredCount(size_t count) {
    if constexpr (requires { KeyTypeTraits<T>::kRequired; })
        return KeyTypeTraits<T>::kRequired;
    else
        return count;
}
