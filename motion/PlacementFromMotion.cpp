// The pixel placement of an evaluated position. A picture whose corners are the untouched
// unit square is placed as an axis-aligned rectangle plus an angle that the renderer turns
// it by; any other corner set is turned here, in displayed units so that non-square
// output pixels do not shear it, and placed by the bounding box of its corners.
//
// The arithmetic is single precision in the order written: placements decide pixel edges,
// and a different rounding moves a picture by a pixel between frames.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "engine/PositionCorners.h"

namespace {

constexpr float kPi = 3.1415927f;

// Start values of the bounding box: a box of corners that all lie beyond them keeps them.
constexpr int32_t kBoxMinStart = 99999;
constexpr int32_t kBoxMaxStart = -9999;

// The nearest pixel edge of fraction f of a side of n pixels, halves away from zero. The
// sign is taken from f so that a side of n = 0 gives 0 on both sides of the origin.
int32_t RoundToPixel(float f, float n) {
    const float pixels = n * f;
    return SaturatingTruncate(f >= 0.0f ? pixels + 0.5f : pixels - 0.5f);
}

// Sums and differences of pixel edges are taken in 64 bits: saturated edges of a far-off
// picture would overflow 32.
float EdgeSum(int32_t a, int32_t b) { return static_cast<float>(int64_t{a} + b); }
float EdgeSpan(int32_t from, int32_t to) { return static_cast<float>(int64_t{to} - from); }

void PlaceRect(const MetaPosition& v, float frameW, float frameH, bool keyframed, Placement* out) {
    const float cx = v.CenterX + v.RectCenterX;
    const float cy = v.CenterY + v.RectCenterY;
    out->Left = RoundToPixel(cx - v.Width * 0.5f, frameW);
    out->Top = RoundToPixel(cy - v.Height * 0.5f, frameH);
    out->Right = RoundToPixel(cx + v.Width * 0.5f, frameW);
    out->Bottom = RoundToPixel(cy + v.Height * 0.5f, frameH);
    out->Width = EdgeSpan(out->Left, out->Right);
    out->Height = EdgeSpan(out->Top, out->Bottom);
    // An animated picture is drawn at its exact centre, so that slow motion does not
    // advance in whole-pixel steps.
    if (keyframed) {
        out->CenterX = frameW * cx;
        out->CenterY = frameH * cy;
    } else {
        out->CenterX = EdgeSum(out->Left, out->Right) * 0.5f;
        out->CenterY = EdgeSum(out->Top, out->Bottom) * 0.5f;
    }
    // The quarter turns are exact so that an upright or sideways picture is drawn without
    // resampling.
    out->Degree = v.Degree;
    const double angle = static_cast<double>(v.Degree * kPi) / 180.0;
    const float magnitude = std::fabs(v.Degree);
    out->Cos =
        magnitude == 90.0f || magnitude == 270.0f ? 0.0f : static_cast<float>(std::cos(angle));
    out->Sin =
        magnitude == 0.0f || magnitude == 180.0f ? 0.0f : static_cast<float>(std::sin(angle));
}

void PlaceNothing(Placement* out) {
    out->Left = out->Top = out->Right = out->Bottom = 0;
    out->Width = out->Height = 0.0f;
    out->CenterX = out->CenterY = 0.0f;
    out->X1 = out->Y1 = out->X2 = out->Y2 = out->X3 = out->Y3 = out->X4 = out->Y4 = 0.0f;
    out->Degree = 0.0f;
    out->Cos = 1.0f;
    out->Sin = 0.0f;
}

void PlaceQuad(const MetaPosition& v, const MetaOutput& output, Placement* out) {
    // Without a frame to measure in there is nothing to place.
    float pixelAspect = 0.0f;
    if (!PixelAspectOf(output, &pixelAspect)) {
        PlaceNothing(out);
        return;
    }
    const float frameW = static_cast<float>(output.Width);
    const float frameH = static_cast<float>(output.Height);
    // The frame width in units of the displayed pixel height, in which a turn keeps angles.
    const float displayW = frameW / pixelAspect;
    const float cx = v.CenterX + v.RectCenterX;
    const float cy = v.CenterY + v.RectCenterY;
    const float angle = (kPi * v.Degree) / 180.0f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);

    const float cornersX[4] = {v.X1, v.X2, v.X3, v.X4};
    const float cornersY[4] = {v.Y1, v.Y2, v.Y3, v.Y4};
    int32_t px[4];
    int32_t py[4];
    for (int i = 0; i < 4; ++i) {
        const float x = (cornersX[i] * v.Width + (-(0.5f * v.Width))) * displayW;
        const float y = (cornersY[i] * v.Height + (-(0.5f * v.Height))) * frameH;
        const float turnedX = x * c - y * s;
        const float turnedY = x * s + y * c;
        px[i] = SaturatingTruncate(((turnedX / displayW) + cx) * frameW);
        py[i] = SaturatingTruncate(((turnedY / frameH) + cy) * frameH);
    }
    out->Left = std::min({kBoxMinStart, px[0], px[1], px[2], px[3]});
    out->Right = std::max({kBoxMaxStart, px[0], px[1], px[2], px[3]});
    out->Top = std::min({kBoxMinStart, py[0], py[1], py[2], py[3]});
    out->Bottom = std::max({kBoxMaxStart, py[0], py[1], py[2], py[3]});
    out->CenterX = EdgeSum(out->Left, out->Right) * 0.5f;
    out->CenterY = EdgeSum(out->Top, out->Bottom) * 0.5f;
    out->Width = EdgeSpan(out->Left, out->Right);
    out->Height = EdgeSpan(out->Top, out->Bottom);
    float* cornerFields[4][2] = {
        {&out->X1, &out->Y1}, {&out->X2, &out->Y2}, {&out->X3, &out->Y3}, {&out->X4, &out->Y4}};
    for (int i = 0; i < 4; ++i) {
        *cornerFields[i][0] = EdgeSpan(out->Left, px[i]);
        *cornerFields[i][1] = EdgeSpan(out->Top, py[i]);
    }
    // The turn is in the corners already.
    out->Degree = 0.0f;
    out->Cos = 1.0f;
    out->Sin = 0.0f;
}

}  // namespace

HRESULT CPicture::UpdatePlacementFromMotion(::Placement* out, const MetaPosition* value) const {
    if (!out || !value) return E_POINTER;
    out->SubPixelDrawn = 0;
    if (HasUnitSquareCorners(*value)) {
        const bool keyframed = !MotionKeys.Keys.empty() || !KeyTimes.empty();
        PlaceRect(*value, static_cast<float>(Output.Width), static_cast<float>(Output.Height),
                  keyframed, out);
    } else {
        PlaceQuad(*value, Output, out);
    }
    out->Alpha = value->Alpha;
    out->EnableS3Ddepth = value->EnableS3Ddepth;
    out->S3Ddepth = value->S3Ddepth;
    return S_OK;
}
