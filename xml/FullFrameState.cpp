// Whether the picture, as the settings stand, covers the output frame with nothing to
// composite: 1 exactly, unrotated, aspect kept and without effects; 2 filling the full
// width or the full height under the same conditions; 0 otherwise. Saved documents carry
// a freshly computed value; the host's query is served from a cache that every setter and
// every key edit marks stale.
#include <cmath>

#include "base/Keying.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/PositionCorners.h"

namespace {

constexpr uint32_t kTrackFlags[] = {WholeMotionFlag,  PosTrackFlag,          SizeTrackFlag,
                                    ShapeTrackFlag,   CenterOffsetTrackFlag, DegreeTrackFlag,
                                    OpacityTrackFlag, S3DTrackFlag};

bool HasNoEffect(const CPicture& p) {
    return p.Face.Alpha == 255 && !IsKeyed(p.ChromaKeyAndMask) && !p.Border.Enable &&
           !p.Shadow.EnableShape && !p.Shadow.EnableBorder && !p.Face.EnableBlendingColor &&
           p.Face.BlurRadius == 0 && p.MainView.Source.DrawFlipType == FlipNone &&
           p.ChromaKeyAndMask.MaskFile[0] == 0;
}

bool Near(double value, double target, double tolerance) {
    return std::fabs(value - target) < tolerance;
}

}  // namespace

int32_t CPicture::CheckFullFrame() {
    uint32_t keys = 0;
    for (const uint32_t flag : kTrackFlags) keys += GetMotionKeyframeCount(flag);
    if (keys != 0 || !HasNoEffect(*this)) return 0;
    if (Output.StereoOutputMode != StereoOutputPlain && MainView.Placement.EnableS3Ddepth &&
        MainView.Placement.S3Ddepth != 0.0f)
        return 0;
    if (MainView.Source.SrcStretchMode != 0 || !HasUnitSquareCorners(MainView.Position)) return 0;

    // Half a pixel of the frame width. A zero width or aspect product would make the
    // tolerance or an aspect infinite or undefined, and nothing then covers the frame.
    const MetaPosition& pos = MainView.Position;
    const double placedX = static_cast<double>(Output.OutputAspectRatioX) * pos.Width;
    const double placedY = static_cast<double>(Output.OutputAspectRatioY) * pos.Height;
    if (Output.Width <= 0 || MainView.Source.SrcAspectRatioX == 0 ||
        MainView.Source.SrcAspectRatioY == 0 || placedX == 0.0 || placedY == 0.0)
        return 0;
    const double e = static_cast<float>(0.5 / Output.Width);
    const float sourceAspect = static_cast<float>(MainView.Source.SrcAspectRatioX) /
                               static_cast<float>(MainView.Source.SrcAspectRatioY);
    const float placedAspect = static_cast<float>(placedX / placedY);
    const float cx = pos.CenterX + pos.RectCenterX;
    const float cy = pos.CenterY + pos.RectCenterY;
    const bool aspectKept = Near(sourceAspect, placedAspect, e);

    if (!Near(cx, 0.5, e)) return 0;
    if (Near(cy, 0.5, e) && Near(pos.Width, 1.0, e) && Near(pos.Height, 1.0, e) &&
        Near(pos.Degree, 0.0, e))
        return aspectKept ? 1 : 0;
    if (!Near(cy, 0.5, e)) return 0;
    const bool fullWidth = Near(pos.Width, 1.0, e) && pos.Height < 1.0f;
    const bool fullHeight = pos.Width < 1.0f && Near(pos.Height, 1.0, e);
    if (!fullWidth && !fullHeight) return 0;
    if (!Near(pos.Degree, 0.0, e)) return 0;
    return aspectKept ? 2 : 0;
}

int32_t CPicture::GetFullState() {
    if (SettingsChanged == 0) return static_cast<int32_t>(FullFrameResult);
    FullFrameResult = static_cast<uint32_t>(CheckFullFrame());
    SettingsChanged = 0;
    return static_cast<int32_t>(FullFrameResult);
}

HRESULT CPicture::SetFullState(uint32_t value) {
    // A value no computation gives is not kept: the next query computes the state.
    if (value > 2) {
        SettingsChanged = 1;
        return S_FALSE;
    }
    FullFrameResult = value;
    return S_OK;
}
