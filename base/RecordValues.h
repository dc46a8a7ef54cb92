// Names for the values the host writes into the coded fields of the parameter records
// (include/VOM_Picture.h keeps the plain integer fields, so the records stay the host's
// layout), and the default timing handles every new key gets. Values outside these lists
// are the host's to pass: code compares against the names, never assumes a closed set.
#pragma once

#include <cstdint>

// MetaSource::Type: where the picture comes from.
enum SourceType : int32_t {
    SourceColour = 0,
    SourcePictureFile = 1,
    SourceUndecodedFile = 2,  // a file name the engine does not decode
    SourceHostBuffer = 3,
    SourceImageSequence = 4,
};

// MetaSource::Subtype: how the source picture is read.
enum SourceSubtype : int32_t {
    SubtypeReveal = 1,            // revealed over the clip time
    SubtypeSideBySideBuffer = 3,  // a host buffer holding both views side by side
};

// MetaBorder::BorderType 3: a solid band, drawn at the border's own opacity.
inline constexpr int32_t BorderTypeSolid = 3;

// MetaSource::S3DSourceMode: the stereoscopic layout of the source picture.
enum StereoSourceMode : int32_t {
    StereoSourcePlain = 0,
    StereoSourceSideBySide = 3,
};

// MetaOutput::StereoOutputMode: which views the host frame shows.
enum StereoOutputMode : int32_t {
    StereoOutputPlain = 0,
    StereoOutputLeftView = 1,
    StereoOutputRightView = 2,
    StereoOutputSideBySide = 3,
};

// MetaOutput::YUVFormat: the pixel format of the host frame and the layer colours.
enum YuvFormat : uint32_t {
    YuvFormatBgra = 0,
    YuvFormatAyuv = 1,
};

// MetaSource::DrawFlipType: the mirroring applied when the source is imported.
enum FlipType : int32_t {
    FlipNone = 0,
    FlipVertical = 1,
    FlipHorizontal = 2,
};

// MetaOutput::WorkingMode: in the direct mode the resampler is told to work on the
// region itself, so region and position edits make the source working copy stale.
enum WorkingMode : int32_t {
    WorkingModeNormal = 0,
    WorkingModeDirect = 1,
};

// A key's EaseType (PInterp): how the span that starts at the key eases its time.
// 0 and 1 run on the speed curve through default or gap-sized handles, 2..31 pick one of
// the easing curves, 32..35 run on the speed curve with handles the host or an ease edit
// set.
enum EaseType : int32_t {
    EaseNone = 0,
    EaseLinear = 1,
    EaseFirstCurve = 2,
    EaseLastCurve = 31,
    EaseCustom = 32,
    EaseIn = 33,
    EaseOut = 34,
    EaseInOut = 35,
};

// The handle a key gets by default on each side, as a fraction of time and eased time
// (incoming -kDefaultHandle, outgoing +kDefaultHandle), and the default ease strength.
// The speed curve through default handles is the straight line, which the easing detects
// by comparing with this exact value.
inline constexpr double kDefaultHandle = 0.3;
inline constexpr double kDefaultStrength = 0.4;
