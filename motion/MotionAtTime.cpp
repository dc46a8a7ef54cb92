// Bringing the live position to a time: the keyframes are evaluated at t into Position,
// optionally inserting a key at t into every selected track, and the placement follows.
// Either the whole-motion map drives the picture (mask 0) or the effect tracks whose bits
// the mask sets, visited from position to depth; bits above the seven tracks select
// nothing.
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "motion/EffectTrackFields.h"

namespace {

// One effect track evaluated into the picture's position. The value starts from the
// position's own fields, so a track without keys leaves them as they are.
template <typename T>
HRESULT EvaluateIntoPosition(CPicture& picture, KeyTrack<T>& track, float t, bool addKey,
                             bool split) {
    T value{};
    TakeTrackFields(picture.Position, &value);
    value.Time = t;
    const HRESULT hr = picture.GetMotionValue(t, track.Keys, &value, addKey, split);
    if (FAILED(hr)) return hr;
    if (addKey) track.ListValid = 0;
    PutTrackFields(value, &picture.Position);
    return S_OK;
}

// Stops at the first failure: the tracks before it keep what they did.
HRESULT EvaluateEffectTracks(CPicture& p, float t, uint32_t mask, bool addKey, bool splitPos) {
    HRESULT hr = S_OK;
    const auto visit = [&](auto& track, uint32_t flag, bool split) {
        if (SUCCEEDED(hr) && (mask & flag)) hr = EvaluateIntoPosition(p, track, t, addKey, split);
    };
    visit(p.PosTrack, PosTrackFlag, splitPos);
    visit(p.SizeTrack, SizeTrackFlag, false);
    visit(p.ShapeTrack, ShapeTrackFlag, false);
    visit(p.CenterOffsetTrack, CenterOffsetTrackFlag, false);
    visit(p.DegreeTrack, DegreeTrackFlag, false);
    visit(p.OpacityTrack, OpacityTrackFlag, false);
    visit(p.S3DTrack, S3DTrackFlag, false);
    return hr;
}

}  // namespace

HRESULT CPicture::ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    const HRESULT hr = trackFlag == WholeMotionFlag
                           ? GetMotionValue(t, MotionKeys.Keys, &Position, false, false)
                           : EvaluateEffectTracks(*this, t, trackFlag, false, splitPos != 0);
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&Placement, &Position);
}

HRESULT CPicture::InsertKeyframesAtTime(float t, uint32_t trackFlag) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    if (trackFlag == WholeMotionFlag) MotionKeys.ListValid = 0;
    const HRESULT hr = trackFlag == WholeMotionFlag
                           ? GetMotionValue(t, MotionKeys.Keys, &Position, true, true)
                           : EvaluateEffectTracks(*this, t, trackFlag, true, true);
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&Placement, &Position);
}
