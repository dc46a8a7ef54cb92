// The layout of the state document, written once for the writer and the reader: every
// element and attribute name, the value kind of each attribute, and the record field it
// holds. Elements are listed in the order the writer builds them, attributes of an element
// in the order it writes them; a reader finds both by name and can walk the same tables.
//
//   CPicture (Version)
//     Header > Information (Creator), Extension (ReferencePath) while a reference path is set
//     PictureList > MetaPicture (Version, PosType, Interpolation)
//       S3DList > MetaS3D;  MetaReflection
//       SourceList > MetaSource [Type 0: ColorSourceList > MetaColorSource,
//                                Type 3: BufferSourceList > MetaBufferSource]
//       SourceRegion > MetaSourceRegion while the region is enabled
//       SourceRegionList > MetaSourceRegion per key
//       ShapeList, FaceList, BorderList, ShadowList > one record each
//       Position1List or Position2List (the legacy position type), PositionList
//       Motion1List or Motion2List, MotionList, the seven track lists > one element per key
//       MotionBlurList > MetaMotionBlur;  OutputList > MetaOutput
//     State (FullState)
//
// Keyframe elements start with Index (1, 2, ... in ascending time) and Keyframe; effect-track
// keys then carry Interp and the interpolation block, whose five ease attributes are present
// exactly when PInterp is not 0. Value fields of keys come from keyframes/KeyTypeTraits.h.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "VOM_Picture.h"
#include "keyframes/KeyTypeTraits.h"

namespace state {

// How a value is spelt (xml/AttributeText.h): %d, %u, a byte as %u, true/false, %.6f,
// %.16g, or the text unchanged.
enum class Kind { Int, Unsigned, Byte, Bool, Float, Double, Text };

// One attribute of a record element: its name, its kind and the field that holds it.
template <Kind K, typename R, typename M>
struct Attribute {
    static constexpr Kind kKind = K;
    const char* Name;
    M R::*Value;
};

template <Kind K, typename R, typename M>
constexpr Attribute<K, R, M> Attr(const char* name, M R::*field) {
    if constexpr (K == Kind::Byte) static_assert(std::is_same_v<M, uint8_t>);
    if constexpr (K == Kind::Float) static_assert(std::is_same_v<M, float>);
    if constexpr (K == Kind::Text) static_assert(std::is_same_v<M, WCHAR[MAX_PATH_UNITS]>);
    if constexpr (K == Kind::Int || K == Kind::Unsigned || K == Kind::Bool)
        static_assert(std::is_integral_v<M> && sizeof(M) == 4);
    return {name, field};
}

template <typename P>
struct MemberType;
template <typename C, typename T>
struct MemberType<T C::*> {
    using type = T;
};

// The kind of an attribute: its own, or for the value fields of keys the one their type
// gives (a float f, the opacity byte, the 32-bit depth switch i).
template <typename Field>
constexpr Kind KindOf() {
    if constexpr (requires { Field::kKind; }) {
        return Field::kKind;
    } else {
        using F = typename MemberType<decltype(Field::Value)>::type;
        static_assert(std::is_same_v<F, float> || std::is_same_v<F, uint8_t> ||
                      std::is_same_v<F, int32_t>);
        if constexpr (std::is_same_v<F, float>) return Kind::Float;
        if constexpr (std::is_same_v<F, uint8_t>) return Kind::Byte;
        return Kind::Int;
    }
}

// ---- Elements ----
inline constexpr char kRoot[] = "CPicture";
inline constexpr char kHeader[] = "Header";
inline constexpr char kInformation[] = "Information";
inline constexpr char kExtension[] = "Extension";
inline constexpr char kPictureList[] = "PictureList";
inline constexpr char kMetaPicture[] = "MetaPicture";
inline constexpr char kSourceRegion[] = "SourceRegion";
inline constexpr char kSourceRegionList[] = "SourceRegionList";
inline constexpr char kState[] = "State";

// ---- Attributes of the elements without a record of their own ----
inline constexpr char kVersion[] = "Version";                      // f, root and MetaPicture
inline constexpr char kCreator[] = "Creator";                      // narrow text, Information
inline constexpr char kReferencePath[] = "ReferencePath";          // text, Extension
inline constexpr char kPosType[] = "PosType";                      // i, the legacy position type
inline constexpr char kInterpolation[] = "Interpolation";          // i
inline constexpr char kAnimationImgCount[] = "AnimationImgCount";  // i, MetaSource of Type 4
inline constexpr char kAnimationImgList[] = "AnimationImgList";    // text, the same
inline constexpr char kFullState[] = "FullState";                  // i, State

// ---- Keyframe heads and the interpolation block ----
inline constexpr char kIndex[] = "Index";        // i
inline constexpr char kKeyframe[] = "Keyframe";  // f
inline constexpr char kInterp[] = "Interp";      // i
inline constexpr char kPInterp[] = "PInterp";    // i
inline constexpr char kInterpT[] = "InterpT";    // d, with a PInterp other than 0
inline constexpr char kEaseST[] = "EaseST";      // f, the same
inline constexpr char kEaseET[] = "EaseET";      // f, the same
inline constexpr char kEaseInS[] = "EaseInS";    // d, the same
inline constexpr char kEaseOutS[] = "EaseOutS";  // d, the same
inline constexpr char kCV1x[] = "CV1x";          // d, always
inline constexpr char kCV1y[] = "CV1y";
inline constexpr char kCV2x[] = "CV2x";
inline constexpr char kCV2y[] = "CV2y";

// ---- Fixed values ----
inline constexpr float kDocumentVersion = 10.0f;
inline constexpr char kCreatorText[] = "CPicture Exported XML";
// Follows every name of AnimationImgList, the last one too.
inline constexpr char16_t kSequenceNameEnd[] = u", ";
// The legacy position types; the engine itself always works in type 2.
inline constexpr uint32_t kLegacyCentred = 0;  // Position1List, Motion1List
inline constexpr uint32_t kLegacyCorners = 1;  // Position2List, Motion2List
inline constexpr uint32_t kWorkingPosType = 2;

// ---- Record elements: the list element (null for none), the element, the attributes ----
template <typename R>
struct RecordElement;

template <>
struct RecordElement<MetaS3D> {
    using R = MetaS3D;
    static constexpr const char* kList = "S3DList";
    static constexpr const char* kElement = "MetaS3D";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Unsigned>("DistanceType", &R::DistanceType),
        Attr<Kind::Float>("DepthLowerBound", &R::DepthLowerBound),
        Attr<Kind::Float>("DepthUpperBound", &R::DepthUpperBound)};
};

template <>
struct RecordElement<MetaReflection> {
    using R = MetaReflection;
    static constexpr const char* kList = nullptr;  // directly under MetaPicture
    static constexpr const char* kElement = "MetaReflection";
    static constexpr std::tuple kAttributes{Attr<Kind::Int>("Enable", &R::Enable),
                                            Attr<Kind::Float>("Offset", &R::Offset),
                                            Attr<Kind::Float>("BottomAlpha", &R::BottomAlpha)};
};

// AnimationImgCount and AnimationImgList follow these for an image sequence.
template <>
struct RecordElement<MetaSource> {
    using R = MetaSource;
    static constexpr const char* kList = "SourceList";
    static constexpr const char* kElement = "MetaSource";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Int>("Type", &R::Type),
        Attr<Kind::Text>("FileName", &R::FileName),
        Attr<Kind::Int>("ImageStereoMode", &R::ImageStereoMode),
        Attr<Kind::Bool>("UseAlpha", &R::UseAlpha),
        Attr<Kind::Int>("S3DSourceMode", &R::S3DSourceMode),
        Attr<Kind::Bool>("SrcFixed", &R::SrcFixed),
        Attr<Kind::Int>("SrcAspectRatioX", &R::SrcAspectRatioX),
        Attr<Kind::Int>("SrcAspectRatioY", &R::SrcAspectRatioY),
        Attr<Kind::Int>("SrcStretchMode", &R::SrcStretchMode),
        Attr<Kind::Int>("DrawFlipType", &R::DrawFlipType),
        Attr<Kind::Bool>("ShowShadowBorderColorKey", &R::ShowShadowBorderColorKey),
        Attr<Kind::Int>("Subtype", &R::Subtype),
        Attr<Kind::Int>("AnimationDuration", &R::AnimationDuration)};
};

// Under MetaSource of Type 0.
template <>
struct RecordElement<MetaColorSource> {
    using R = MetaColorSource;
    static constexpr const char* kList = "ColorSourceList";
    static constexpr const char* kElement = "MetaColorSource";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Int>("Width", &R::Width),        Attr<Kind::Int>("Height", &R::Height),
        Attr<Kind::Unsigned>("Color1", &R::Color1), Attr<Kind::Unsigned>("Color2", &R::Color2),
        Attr<Kind::Int>("GradType", &R::GradType),  Attr<Kind::Byte>("Alpha", &R::Alpha)};
};

// Under MetaSource of Type 3; the host's pixel pointer is not part of the document.
template <>
struct RecordElement<MetaBufferSource> {
    using R = MetaBufferSource;
    static constexpr const char* kList = "BufferSourceList";
    static constexpr const char* kElement = "MetaBufferSource";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Int>("Width", &R::Width), Attr<Kind::Int>("Height", &R::Height),
        Attr<Kind::Int>("Stride", &R::Stride), Attr<Kind::Bool>("FillAlpha", &R::FillAlpha)};
};

// The current region under SourceRegion and, after Index and Keyframe, each region key
// under SourceRegionList.
template <>
struct RecordElement<MetaSourceRegion> {
    using R = MetaSourceRegion;
    static constexpr const char* kList = kSourceRegion;
    static constexpr const char* kElement = "MetaSourceRegion";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Int>("Left", &R::Left), Attr<Kind::Int>("Top", &R::Top),
        Attr<Kind::Int>("Right", &R::Right), Attr<Kind::Int>("Bottom", &R::Bottom),
        Attr<Kind::Float>("Degree", &R::Degree)};
};

// The reserved bytes at the end are not written.
template <>
struct RecordElement<MetaShape> {
    using R = MetaShape;
    static constexpr const char* kList = "ShapeList";
    static constexpr const char* kElement = "MetaShape";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Float>("ChromaKey_Version", &R::ChromaKey_Version),
        Attr<Kind::Bool>("EnableColorKey", &R::EnableColorKey),
        Attr<Kind::Unsigned>("ColorKey", &R::ColorKey),
        Attr<Kind::Unsigned>("ColorKeyRangeH", &R::ColorKeyRangeH),
        Attr<Kind::Unsigned>("ColorKeyRangeS", &R::ColorKeyRangeS),
        Attr<Kind::Byte>("ColorKeyRange", &R::ColorKeyRange),
        Attr<Kind::Float>("ColorKeyEdgeSharpness", &R::ColorKeyEdgeSharpness),
        Attr<Kind::Int>("ColorKeyCoordinateX", &R::ColorKeyCoordinateX),
        Attr<Kind::Int>("ColorKeyCoordinateY", &R::ColorKeyCoordinateY),
        Attr<Kind::Text>("MaskFile", &R::MaskFile),
        Attr<Kind::Int>("MaskStretchMode", &R::MaskStretchMode),
        Attr<Kind::Float>("MaskStretchFactorX0", &R::MaskStretchFactorX0),
        Attr<Kind::Float>("MaskStretchFactorX1", &R::MaskStretchFactorX1),
        Attr<Kind::Float>("MaskStretchFactorY0", &R::MaskStretchFactorY0),
        Attr<Kind::Float>("MaskStretchFactorY1", &R::MaskStretchFactorY1),
        Attr<Kind::Int>("MaskStretchBGAlpha", &R::MaskStretchBGAlpha),
        Attr<Kind::Int>("MaskBlurRadius", &R::MaskBlurRadius)};
};

template <>
struct RecordElement<MetaFace> {
    using R = MetaFace;
    static constexpr const char* kList = "FaceList";
    static constexpr const char* kElement = "MetaFace";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Bool>("Enable", &R::Enable), Attr<Kind::Byte>("Alpha", &R::Alpha),
        Attr<Kind::Int>("BlurRadius", &R::BlurRadius),
        Attr<Kind::Bool>("EnableBlendingColor", &R::EnableBlendingColor),
        Attr<Kind::Unsigned>("BlendingColor", &R::BlendingColor)};
};

template <>
struct RecordElement<MetaBorder> {
    using R = MetaBorder;
    static constexpr const char* kList = "BorderList";
    static constexpr const char* kElement = "MetaBorder";
    static constexpr std::tuple kAttributes{Attr<Kind::Bool>("Enable", &R::Enable),
                                            Attr<Kind::Int>("Size", &R::Size),
                                            Attr<Kind::Unsigned>("Color1", &R::Color1),
                                            Attr<Kind::Unsigned>("Color2", &R::Color2),
                                            Attr<Kind::Unsigned>("Color3", &R::Color3),
                                            Attr<Kind::Unsigned>("Color4", &R::Color4),
                                            Attr<Kind::Int>("GradColorNum", &R::GradColorNum),
                                            Attr<Kind::Int>("GradType", &R::GradType),
                                            Attr<Kind::Byte>("Alpha", &R::Alpha),
                                            Attr<Kind::Int>("BlurRadius", &R::BlurRadius),
                                            Attr<Kind::Int>("BorderType", &R::BorderType),
                                            Attr<Kind::Int>("ValueType", &R::ValueType)};
};

template <>
struct RecordElement<MetaShadow> {
    using R = MetaShadow;
    static constexpr const char* kList = "ShadowList";
    static constexpr const char* kElement = "MetaShadow";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Bool>("EnableShape", &R::EnableShape),
        Attr<Kind::Bool>("EnableBorder", &R::EnableBorder),
        Attr<Kind::Unsigned>("Color1", &R::Color1),
        Attr<Kind::Unsigned>("Color2", &R::Color2),
        Attr<Kind::Int>("GradType", &R::GradType),
        Attr<Kind::Byte>("Alpha", &R::Alpha),
        Attr<Kind::Int>("BlurRadius", &R::BlurRadius),
        Attr<Kind::Float>("OffsetX", &R::OffsetX),
        Attr<Kind::Float>("OffsetY", &R::OffsetY),
        Attr<Kind::Bool>("Height", &R::Height),
        Attr<Kind::Float>("OffsetS3Ddepth", &R::OffsetS3Ddepth)};
};

// The legacy position of type 0: the same attributes as its keys carry.
template <>
struct RecordElement<MetaPosition1> {
    static constexpr const char* kList = "Position1List";
    static constexpr const char* kElement = "MetaPosition1";
    static constexpr const auto& kAttributes = KeyTypeTraits<MetaPosition1>::kDocumentFields;
};

// The corners and the motion-path tangents, in the order both corner records write them.
template <typename R>
constexpr std::tuple kCornerAttributes{
    Attr<Kind::Float>("X1", &R::X1), Attr<Kind::Float>("Y1", &R::Y1),
    Attr<Kind::Float>("X2", &R::X2), Attr<Kind::Float>("Y2", &R::Y2),
    Attr<Kind::Float>("X3", &R::X3), Attr<Kind::Float>("Y3", &R::Y3),
    Attr<Kind::Float>("X4", &R::X4), Attr<Kind::Float>("Y4", &R::Y4)};
template <typename R>
constexpr std::tuple kTangentAttributes{Attr<Kind::Float>("TangentVectorX1", &R::TangentVectorX1),
                                        Attr<Kind::Float>("TangentVectorY1", &R::TangentVectorY1),
                                        Attr<Kind::Float>("TangentVectorX2", &R::TangentVectorX2),
                                        Attr<Kind::Float>("TangentVectorY2", &R::TangentVectorY2)};

// The legacy position of type 1: corners first, unlike its keys.
template <>
struct RecordElement<MetaPosition2> {
    using R = MetaPosition2;
    static constexpr const char* kList = "Position2List";
    static constexpr const char* kElement = "MetaPosition2";
    static constexpr auto kAttributes = std::tuple_cat(
        kCornerAttributes<R>,
        std::tuple{Attr<Kind::Byte>("Alpha", &R::Alpha), Attr<Kind::Float>("CenterX", &R::CenterX),
                   Attr<Kind::Float>("CenterY", &R::CenterY)},
        kTangentAttributes<R>,
        std::tuple{Attr<Kind::Int>("EnableS3Ddepth", &R::EnableS3Ddepth),
                   Attr<Kind::Float>("S3Ddepth", &R::S3Ddepth)});
};

// The working position, in an order unlike its keys'.
template <>
struct RecordElement<MetaPosition> {
    using R = MetaPosition;
    static constexpr const char* kList = "PositionList";
    static constexpr const char* kElement = "MetaPosition";
    static constexpr auto kAttributes = std::tuple_cat(
        kCornerAttributes<R>,
        std::tuple{Attr<Kind::Float>("Width", &R::Width), Attr<Kind::Float>("Height", &R::Height),
                   Attr<Kind::Float>("Degree", &R::Degree), Attr<Kind::Byte>("Alpha", &R::Alpha),
                   Attr<Kind::Float>("CenterX", &R::CenterX),
                   Attr<Kind::Float>("CenterY", &R::CenterY)},
        kTangentAttributes<R>,
        std::tuple{Attr<Kind::Float>("RectCenterX", &R::RectCenterX),
                   Attr<Kind::Float>("RectCenterY", &R::RectCenterY),
                   Attr<Kind::Int>("EnableS3Ddepth", &R::EnableS3Ddepth),
                   Attr<Kind::Float>("S3Ddepth", &R::S3Ddepth)});
};

template <>
struct RecordElement<MetaMotionBlur> {
    using R = MetaMotionBlur;
    static constexpr const char* kList = "MotionBlurList";
    static constexpr const char* kElement = "MetaMotionBlur";
    static constexpr std::tuple kAttributes{Attr<Kind::Bool>("Enable", &R::Enable),
                                            Attr<Kind::Float>("Strength", &R::Strength),
                                            Attr<Kind::Int>("FrameSamples", &R::FrameSamples)};
};

// Nine fields; the frame size, stride, format, visible rectangle, worker count, stereo
// output mode, duration, frame rate and the spare field stay out of the document.
template <>
struct RecordElement<MetaOutput> {
    using R = MetaOutput;
    static constexpr const char* kList = "OutputList";
    static constexpr const char* kElement = "MetaOutput";
    static constexpr std::tuple kAttributes{
        Attr<Kind::Int>("OutputAspectRatioX", &R::OutputAspectRatioX),
        Attr<Kind::Int>("OutputAspectRatioY", &R::OutputAspectRatioY),
        Attr<Kind::Int>("OutputQuality", &R::OutputQuality),
        Attr<Kind::Int>("WorkingMode", &R::WorkingMode),
        Attr<Kind::Int>("Source", &R::Source),
        Attr<Kind::Int>("UseSourceAlpha", &R::UseSourceAlpha),
        Attr<Kind::Int>("ScreenDiagonal", &R::ScreenDiagonal),
        Attr<Kind::Int>("ScreenAspectRationX", &R::ScreenAspectRationX),
        Attr<Kind::Int>("ScreenAspectRationY", &R::ScreenAspectRationY)};
};

// ---- Keyframe lists: one element per key, by key type, in the writer's order ----
struct KeyListNames {
    const char* List;
    const char* Element;
};

template <typename T>
inline constexpr KeyListNames kKeyList{};
template <>
inline constexpr KeyListNames kKeyList<MetaPosition1>{"Motion1List", "MetaMotion1"};
template <>
inline constexpr KeyListNames kKeyList<MetaPosition2>{"Motion2List", "MetaMotion2"};
template <>
inline constexpr KeyListNames kKeyList<MetaPosition>{"MotionList", "MetaMotion"};
template <>
inline constexpr KeyListNames kKeyList<MotionPosValue>{"MotionPosList", "MetaMotionPos"};
template <>
inline constexpr KeyListNames kKeyList<MotionSizeValue>{"MotionSizeList", "MetaMotionSize"};
template <>
inline constexpr KeyListNames kKeyList<MotionShapeValue>{"MotionShapeList", "MetaMotionShape"};
template <>
inline constexpr KeyListNames kKeyList<MotionCenterOffsetValue>{"MotionCenterOffsetList",
                                                                "MetaMotionCenterOffset"};
template <>
inline constexpr KeyListNames kKeyList<MotionDegreeValue>{"MotionDegreeList", "MetaMotionDegree"};
template <>
inline constexpr KeyListNames kKeyList<MotionOpacityValue>{"MotionOpacityList",
                                                           "MetaMotionOpacity"};
template <>
inline constexpr KeyListNames kKeyList<MotionS3DValue>{"MotionS3DList", "MetaMotionS3D"};

// The value fields a key of type T carries after its head, each with .Name and .Value.
template <typename T>
constexpr const auto& KeyValueFields() {
    if constexpr (kIsEffectTrackValue<T>)
        return KeyTypeTraits<T>::kFields;
    else
        return KeyTypeTraits<T>::kDocumentFields;
}

}  // namespace state
