#include "motion/MotionBlurAtTime.h"

#include <algorithm>

namespace {

// The centre, size and turn of the picture as the three tracks give them at t, over the
// values of a picture that does not move.
struct Motion {
    MotionPosValue Centre{0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    MotionSizeValue Size{0.0f, 1.0f, 1.0f};
    MotionDegreeValue Turn{0.0f, 0.0f};
};

// A ratio to an earlier size of zero would be infinite: such a size grew from nothing and
// is treated as unchanged.
float Ratio(float now, float before) { return before == 0.0f ? 1.0f : now / before; }

}  // namespace

bool MotionBlurAtTime(CPicture& p, float t, MotionBlurVectorRecord* out) {
    MotionBlurVectorRecord v{
        p.MotionBlur.Strength, p.MotionBlur.FrameSamples, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    // Without a positive frame rate and clip length there is no frame before this one to
    // have moved from (a negative rate would look ahead): the picture stands still.
    if (!(p.Output.FrameRate > 0.0f) || p.Output.Duration == 0) {
        *out = v;
        return true;
    }
    Motion now;
    if (!p.PosTrack.Keys.empty()) p.GetMotionValue(t, p.PosTrack.Keys, &now.Centre, false, false);
    if (!p.SizeTrack.Keys.empty()) p.GetMotionValue(t, p.SizeTrack.Keys, &now.Size, false, false);
    if (!p.DegreeTrack.Keys.empty())
        p.GetMotionValue(t, p.DegreeTrack.Keys, &now.Turn, false, false);

    // One output frame earlier.
    const float frame = (1000.0f / p.Output.FrameRate) / static_cast<float>(p.Output.Duration);
    const float t0 = std::max(0.0f, t - frame);

    Motion before;
    HRESULT hr = S_OK;
    if (!p.PosTrack.Keys.empty()) {
        hr |= p.GetMotionValue(t0, p.PosTrack.Keys, &before.Centre, false, false);
        v.Dx = (now.Centre.CenterX - before.Centre.CenterX) * static_cast<float>(p.Output.Width);
        v.Dy = (now.Centre.CenterY - before.Centre.CenterY) * static_cast<float>(p.Output.Height);
    }
    if (!p.SizeTrack.Keys.empty()) {
        hr |= p.GetMotionValue(t0, p.SizeTrack.Keys, &before.Size, false, false);
        v.WidthRatio = Ratio(now.Size.Width, before.Size.Width);
        v.HeightRatio = Ratio(now.Size.Height, before.Size.Height);
    }
    if (!p.DegreeTrack.Keys.empty()) {
        hr |= p.GetMotionValue(t0, p.DegreeTrack.Keys, &before.Turn, false, false);
        v.DegreeDelta = now.Turn.Degree - before.Turn.Degree;
    }
    if (hr < 0) return false;
    *out = v;
    return true;
}
