// Adding one motion key: into the whole-motion map, or split over the effect tracks that
// the flag names. Effect-track adds may replace a key within 1e-5 of the new time, so that
// a host re-keying a frame does not pile up keys a rounding apart.
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyLimits.h"
#include "keyframes/KeyWrite.h"
#include "keyframes/TrackSelect.h"

namespace {

// The earliest key whose distance to t, taken in float, is at most 1e-5; end() if none.
// That distance only grows away from t, so the keys within it sit together around t and
// the earliest is found by stepping back from the first key not before t.
template <typename T>
typename KeyMap<T>::iterator FirstKeyNear(KeyMap<T>& keys, float t) {
    const auto near = [t](float key) { return static_cast<double>(std::fabs(t - key)) <= 1e-5; };
    auto it = keys.lower_bound(t);
    auto first = keys.end();
    if (it != keys.end() && near(it->first)) first = it;
    while (it != keys.begin()) {
        --it;
        if (!near(it->first)) break;
        first = it;
    }
    return first;
}

struct NewKey {
    float Time;
    const MetaPosition* Position;
    int32_t Interp;
    EaseParams Ease;
    bool Replace;
};

// The new key is written before the key it replaces goes, so a failed insertion loses
// nothing.
template <typename Track>
void WriteTrackKey(CPicture& p, Track& track, const NewKey& in) {
    using T = TrackValue<Track>;
    const auto replaced = in.Replace ? FirstKeyNear(track.Keys, in.Time) : track.Keys.end();
    track.ListValid = 0;
    MotionKeyframe<T>& key = FindOrInsertKey(track, in.Time);
    WriteKey(key, in.Time, TrackValueOf<T>(*in.Position), in.Interp, in.Ease);
    if (replaced == track.Keys.end() || &replaced->second == &key) return;
    if constexpr (std::is_same_v<T, MotionPosValue>) p.DropMotionPathAt(replaced->first);
    track.Keys.erase(replaced);
}

// One ledger entry per call however many tracks took the key, and only when one did.
void AddToEffectTracks(CPicture& p, uint32_t tracks, const NewKey& in) {
    ReserveKeyTimes(p.KeyTimes, 1);
    size_t written = 0;
    const auto record = [&] {
        if (!written) return;
        p.KeyTimes.push_back(in.Time);
        ++p.EffectKeyCount;
        p.SourceDecoded = 0;
    };
    try {
        ForEachFlaggedTrack(p, tracks, [&](auto& track) {
            WriteTrackKey(p, track, in);
            ++written;
        });
    } catch (...) {
        record();
        throw;
    }
    record();
}

}  // namespace

HRESULT CPicture::AddMotionKeyframe(float t, const MetaPosition* value, uint32_t trackFlag,
                                    const uint32_t* interp, const EaseParams* ease, BOOL replace) {
    if (!value || !IsKeyTime(t)) return E_INVALIDARG;
    // Tested before anything changes, a replacing add included.
    const uint64_t held = trackFlag == WholeMotionFlag ? MotionKeys.Keys.size() : EffectKeyCount;
    if (!WithinKeyLimit(held, 1)) return E_INVALIDARG;

    NewKey in{
        t, value, interp ? static_cast<int32_t>(*interp) : Picture.Interpolation, {}, replace != 0};
    in.Ease = ease ? ClampHandles(*ease, in.Interp) : DefaultEase(t);
    const uint32_t tracks = trackFlag & AllTracksFlag;
    HRESULT hr = GuardAllocation([&] {
        if (trackFlag == WholeMotionFlag) {
            MotionKeys.ListValid = 0;
            WriteKey(FindOrInsertKey(MotionKeys, t), t, *value, in.Interp, in.Ease);
        } else if (tracks) {
            AddToEffectTracks(*this, tracks, in);
        }
        return S_OK;
    });
    // The paths come last: a failure to build one must not cost the tracks their keys.
    if (tracks & PosTrackFlag) {
        const HRESULT paths = GuardAllocation([&] {
            const auto at = PosTrack.Keys.find(t);
            if (at == PosTrack.Keys.end()) return S_OK;
            const MotionKeyframe<MotionPosValue> key = at->second;
            return UpdateMotionPathsAroundKey(&key);
        });
        if (hr == S_OK) hr = paths;
    }
    InvalidateAfterKeyEdit();
    return hr;
}
