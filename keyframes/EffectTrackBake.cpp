// Clearing effect tracks and baking them into the whole-motion map. MotionKeys is derived
// from the seven effect tracks: a rebuild gives it one key, holding the whole position,
// for every distinct effect-key time, which is what the saved state writes out.
//
// The rebuild runs in two passes because the centre path of the baked keys must follow
// the position track: the first pass makes a key at each position-track time from that
// track alone, so that keys from the other tracks falling between them take their centre
// from the whole-motion curve through those keys; the second pass then writes every other
// field from the evaluation of all tracks.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyWrite.h"
#include "keyframes/TrackSelect.h"

namespace {

// Merges the key times of one track into the ascending, repeat-free times. A sorted merge:
// the tracks' maps are ordered already, and a search per time would cost quadratic time
// at the key limit. Times are one entry only when equal as floats.
template <typename T>
int32_t MergeEffectTrackTimes(std::vector<float>& times, const KeyMap<T>& keys) {
    std::vector<float> merged;
    merged.reserve(times.size() + keys.size());
    auto listed = times.begin();
    for (const auto& [t, key] : keys) {
        while (listed != times.end() && *listed < t) merged.push_back(*listed++);
        if (listed != times.end() && *listed == t) ++listed;
        merged.push_back(t);
    }
    merged.insert(merged.end(), listed, times.end());
    times.swap(merged);
    return static_cast<int32_t>(times.size());
}

// The first pass for one track: its times join KeyTimes, and each time without a
// whole-motion key gets one.
template <typename T>
HRESULT BakeTrackTimes(CPicture& p, const KeyTrack<T>& track) {
    MergeEffectTrackTimes(p.KeyTimes, track.Keys);
    for (const auto& [t, key] : track.Keys) {
        if (p.MotionKeys.Keys.count(t)) continue;
        if constexpr (KeyTypeTraits<T>::kTrackFlag == PosTrackFlag) {
            const HRESULT hr = p.ApplyMotionAtTime(t, PosTrackFlag, 1);
            if (FAILED(hr)) return hr;
            // At the key limit this adds nothing; the second pass then makes the key.
            p.AddMotionKeyframe(t, &p.MainView.Position, WholeMotionFlag, nullptr, nullptr, 1);
        } else {
            const HRESULT hr = p.InsertMotionKeyframeAtTime(t);
            if (FAILED(hr)) return hr;
        }
    }
    return S_OK;
}

// The fields the second pass takes from the evaluation of all tracks; the position
// track's fields (the centre and its tangents) and the timing of a key stay as the first
// pass made them.
void TakeEvaluatedFields(const MetaPosition& from, MetaPosition* to) {
    const MotionPosValue centre = TrackValueOf<MotionPosValue>(*to);
    CopyRecordIn(to, from);
    PutTrackFields(centre, to);
}

}  // namespace

HRESULT CPicture::ClearEffectTracks(uint32_t trackFlag) {
    if (trackFlag == AllTracksFlag) {
        ClearMotionKeysOfMode(2);
    } else {
        ForEachFlaggedTrack(*this, trackFlag, [](auto& track) { EmptyTrack(track); });
        if (trackFlag & PosTrackFlag) ClearMotionPaths();
    }
    return RebuildMotionFromEffectTracks();
}

HRESULT CPicture::RebuildMotionFromEffectTracks() {
    KeyTimes.clear();
    MotionKeys.Keys.clear();
    MotionKeys.ListValid = 0;

    HRESULT hr = S_OK;
    const auto firstPass = [&](const auto& track) {
        if (SUCCEEDED(hr) && !track.Keys.empty()) hr = BakeTrackTimes(*this, track);
    };
    ForEachFlaggedTrack(*this, AllTracksFlag, firstPass);
    if (FAILED(hr) || KeyTimes.empty()) return hr;

    for (const float t : KeyTimes) {
        hr = ApplyMotionAtTime(t, AllTracksFlag, 0);
        const auto at = MotionKeys.Keys.find(t);
        if (at != MotionKeys.Keys.end()) {
            TakeEvaluatedFields(MainView.Position, &at->second.Value);
        } else {
            WriteKey(FindOrInsertKey(MotionKeys, t), t, MainView.Position, InterpLinear,
                     DefaultEase(t));
        }
    }
    MotionKeys.ListValid = 0;
    return hr;
}

HRESULT CPicture::InsertMotionKeyframeAtTime(float t) {
    const HRESULT hr = GetMotionValue(t, MotionKeys.Keys, &MainView.Position, true, true);
    MotionKeys.ListValid = 0;
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&MainView.Placement, &MainView.Position);
}
