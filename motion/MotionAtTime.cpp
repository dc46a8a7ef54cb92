// Bringing the live position to a time: the keyframes are evaluated at t into Position,
// optionally inserting a key at t into every selected track, and the placement follows.
// Either the whole-motion map drives the picture (mask 0) or the effect tracks whose bits
// the mask sets, visited from position to depth; bits above the seven tracks select
// nothing.
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/TrackFields.h"
#include "keyframes/TrackSelect.h"
#include "motion/EffectTrackEvaluation.h"

namespace {

template <typename T>
HRESULT EvaluateTrackInto(CPicture& p, KeyTrack<T>& track, float t, MetaPosition* pos, bool addKey,
                          bool split) {
    T value{};
    TakeTrackFields(*pos, &value);
    value.Time = t;
    const HRESULT hr = p.GetMotionValue(t, track.Keys, &value, addKey, split);
    if (FAILED(hr)) return hr;
    if (addKey) track.ListValid = 0;
    PutTrackFields(value, pos);
    return S_OK;
}

}  // namespace

HRESULT EvaluateEffectTracks(CPicture& p, float t, uint32_t mask, MetaPosition* pos, bool addKey,
                             bool splitPos) {
    HRESULT hr = S_OK;
    ForEachFlaggedTrack(p, mask, [&](auto& track) {
        using T = TrackValue<decltype(track)>;
        const bool split = splitPos && KeyTypeTraits<T>::kTrackFlag == PosTrackFlag;
        if (SUCCEEDED(hr)) hr = EvaluateTrackInto(p, track, t, pos, addKey, split);
    });
    return hr;
}

HRESULT CPicture::ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    const HRESULT hr =
        trackFlag == WholeMotionFlag
            ? GetMotionValue(t, MotionKeys.Keys, &MainView.Position, false, false)
            : EvaluateEffectTracks(*this, t, trackFlag, &MainView.Position, false, splitPos != 0);
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&MainView.Placement, &MainView.Position);
}

HRESULT CPicture::InsertKeyframesAtTime(float t, uint32_t trackFlag) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    if (trackFlag == WholeMotionFlag) MotionKeys.ListValid = 0;
    const HRESULT hr =
        trackFlag == WholeMotionFlag
            ? GetMotionValue(t, MotionKeys.Keys, &MainView.Position, true, true)
            : EvaluateEffectTracks(*this, t, trackFlag, &MainView.Position, true, true);
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&MainView.Placement, &MainView.Position);
}
