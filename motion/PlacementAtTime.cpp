// The placement of the picture at a time for the host's snapshot. The keys are evaluated
// into copies of the live position and placement, so asking about any time leaves the
// picture where the last evaluation put it.
#include "base/RecordCopy.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/PositionCorners.h"
#include "motion/EffectTrackEvaluation.h"

namespace {

// The keys that drive the picture evaluated at t: the effect tracks once any were keyed,
// else the whole-motion map. The first failure ends the evaluation.
HRESULT EvaluateAt(CPicture& p, float t, MetaPosition* pos) {
    if (p.KeyTimes.empty()) return p.GetMotionValue(t, p.MotionKeys.Keys, pos, false, false);
    return EvaluateEffectTracks(p, t, AllTracksFlag, pos, false, false);
}

}  // namespace

HRESULT CPicture::GetPlacementAtTime(float t, ::RenderPlacement* out) {
    if (!out) return E_POINTER;
    MetaPosition pos;
    GetPosition(&pos);
    ::Placement placed{};
    const bool evaluated = SUCCEEDED(EvaluateAt(*this, t, &pos)) &&
                           SUCCEEDED(UpdatePlacementFromMotion(&placed, &pos));
    if (!evaluated) placed = ::Placement{};

    out->Keyframed = !MotionKeys.Keys.empty() || !KeyTimes.empty() ? 1 : 0;
    out->IsRect = HasUnitSquareCorners(pos) ? 1 : 0;
    out->CenterX = placed.CenterX;
    out->CenterY = placed.CenterY;
    // A keyed rectangle is drawn at its exact size, not at the whole pixels it covers.
    if (out->Keyframed && out->IsRect) {
        out->Width = static_cast<float>(Output.Width) * pos.Width;
        out->Height = static_cast<float>(Output.Height) * pos.Height;
    } else {
        out->Width = placed.Width;
        out->Height = placed.Height;
    }
    out->Rect = RECT{placed.Left, placed.Top, placed.Right, placed.Bottom};
    out->Degree = placed.Degree;
    // An unplaced picture is upright.
    out->Cos = evaluated ? placed.Cos : 1.0f;
    out->Sin = evaluated ? placed.Sin : 0.0f;
    out->CornerX1 = placed.X1;
    out->CornerY1 = placed.Y1;
    out->CornerX2 = placed.X2;
    out->CornerY2 = placed.Y2;
    out->CornerX3 = placed.X3;
    out->CornerY3 = placed.Y3;
    out->CornerX4 = placed.X4;
    out->CornerY4 = placed.Y4;
    out->Alpha = placed.Alpha;
    out->EnableS3Ddepth = placed.EnableS3Ddepth;
    out->S3Ddepth = placed.S3Ddepth;

    return GetStereoDisparity(out->EnableS3Ddepth, out->S3Ddepth, &out->Disparity);
}
