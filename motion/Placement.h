// The evaluated position of the picture in output pixels, written by the placement
// derivation and read by frame rendering.
#pragma once

#include <cstdint>

struct Placement {
    float CenterX;
    float CenterY;
    float Width;
    float Height;
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    float Degree;
    float Cos;
    float Sin;
    // Corners relative to (Left, Top): top-left, top-right, bottom-right, bottom-left.
    float X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    uint8_t Alpha;
    int32_t EnableS3Ddepth;
    float S3Ddepth;
    float ShadowS3Ddepth;
    // Set by the layer blending when it placed the layers at fractional positions.
    int32_t SubPixelDrawn;
};

static_assert(sizeof(Placement) == 96);
