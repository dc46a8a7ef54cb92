/*
 * Builds the start values of the parameter records, each returned by value so that a caller can
 * alter its copy freely. Nearly all builders value-initialise a record and then name just the
 * fields that start differently, so a field not mentioned keeps its value-initialised state. The
 * position is the exception: it starts from the key type's default and changes the size. Some
 * values are repeated across records and have to be changed together, such as the frame size or
 * the colour key ranges.
 */
#include "engine/RecordDefaults.h"

#include "base/RecordValues.h"
#include "keyframes/KeyTypeTraits.h"

MetaBufferSource DefaultBufferSource() {
    MetaBufferSource r{};
    r.Width = 320;
    r.Height = 240;
    // 320 pixels of 4 bytes each; it has to follow Width.
    r.Stride = 1280;
    r.FillAlpha = 1;
    return r;
}

MetaSource DefaultSource() {
    MetaSource r{};
    r.Type = SourcePictureFile;
    r.SrcFixed = 1;
    r.ShowShadowBorderColorKey = 1;
    r.AnimationDuration = 15000;
    return r;
}

MetaColorSource DefaultColorSource() {
    MetaColorSource r{};
    r.Width = 320;
    r.Height = 240;
    r.Color1 = 0xFFFFFF;
    r.Color2 = 0xFFFFFF;
    r.Alpha = 255;
    return r;
}

MetaShape DefaultShape() {
    MetaShape r{};
    r.ColorKeyRangeH = 10;
    r.ColorKeyRangeS = 20;
    r.ColorKeyRange = 15;
    r.ColorKeyEdgeSharpness = 1.5f;
    r.ColorKeyCoordinateX = -1;
    r.ColorKeyCoordinateY = -1;
    r.MaskStretchMode = 1;
    r.MaskStretchFactorX1 = 1.0f;
    r.MaskStretchFactorY1 = 1.0f;
    return r;
}

MetaFace DefaultFace() {
    MetaFace r{};
    r.Enable = 1;
    r.Alpha = 255;
    r.BlendingColor = 0xFFFFFF;
    return r;
}

MetaBorder DefaultBorder() {
    MetaBorder r{};
    r.Size = 5;
    r.Color1 = r.Color2 = r.Color3 = r.Color4 = 0xFFFFFF;
    r.GradColorNum = 1;
    r.Alpha = 255;
    r.BorderType = 1;
    return r;
}

MetaShadow DefaultShadow() {
    MetaShadow r{};
    r.Color1 = r.Color2 = 0x00FF00;
    r.Alpha = 128;
    r.BlurRadius = 3;
    r.OffsetX = 3.0f;
    r.OffsetY = 3.0f;
    return r;
}

// The default key value at four fifths of its size, so that a new picture shows some of
// the background around it.
MetaPosition DefaultPosition() {
    MetaPosition r = KeyTypeTraits<MetaPosition>::Default();
    r.Width = 0.8f;
    r.Height = 0.8f;
    return r;
}

MetaReflection DefaultReflection() {
    MetaReflection r{};
    r.BottomAlpha = 0.7f;
    return r;
}

MetaMotionBlur DefaultMotionBlur() {
    MetaMotionBlur r{};
    r.Strength = 1.0f;
    r.FrameSamples = 16;
    return r;
}

MetaS3D DefaultS3D() {
    MetaS3D r{};
    // Start range only: SetS3DDistanceType overwrites both bounds with those the stereoscopic
    // module reports.
    r.DepthLowerBound = -1.0f / 3.0f;
    r.DepthUpperBound = 1.0f / 3.0f;
    return r;
}

MetaPicture DefaultPicture() { return MetaPicture{2, 1}; }

MetaOutput DefaultOutput() {
    MetaOutput r{};
    r.Width = 320;
    r.Height = 240;
    r.Stride = 1280;
    // 4:3 on 320 x 240 makes the pixel aspect 960 / 960 = 1. A 0 in either term would make
    // SetOutput use the frame size instead.
    r.OutputAspectRatioX = 4;
    r.OutputAspectRatioY = 3;
    r.OutputQuality = 3;
    r.VisibleRect[2] = 1.0f;
    r.VisibleRect[3] = 1.0f;
    r.WorkerCount = 1;
    r.Duration = 15000;
    r.ScreenDiagonal = 20;
    r.ScreenAspectRationX = 16;
    r.ScreenAspectRationY = 9;
    r.FrameRate = 30.0f;
    return r;
}

MotionBlurVectorRecord DefaultMotionBlurVector() {
    return {1.0f, 16, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
}

KeyStatistics DefaultKeyStats() {
    KeyStatistics r{};
    // 10 degrees in radians, matching ColorKeyRangeH in DefaultShape; the three values below
    // repeat that record's other key ranges and its edge sharpness.
    r.RangeHRadians = 0.174533f;
    r.RangeS = 20;
    r.Range = 15;
    r.EdgeSharpness = 1.5f;
    return r;
}

Placement DefaultPlacement() {
    Placement r{};
    r.CenterX = 80.0f;
    r.CenterY = 60.0f;
    r.Right = 160;
    r.Bottom = 120;
    r.Cos = 1.0f;
    return r;
}
