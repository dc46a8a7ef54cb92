// Editing the timing of existing effect-track keys: the ease type of one key with handles
// sized to the gaps to its neighbours, and the reset of a whole track to plain timing.
// Keys are found by index in the track's List and every change is written to the List
// record and the Keys record alike, so indexed reads and walks keep agreeing.
#include <algorithm>
#include <cstddef>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/TrackList.h"
#include "keyframes/TrackSelect.h"

namespace {

// The gap from one key time to another, taken in single precision as the times are.
double Gap(float from, float to) { return static_cast<double>(to - from); }

// A caller's strength, or the default when none is given; kept to 0..1.
double StrengthOf(const double* strengths, size_t i, double* stored) {
    if (!strengths) return kDefaultStrength;
    *stored = std::clamp(strengths[i], 0.0, 1.0);
    return *stored;
}

template <typename T>
void SetIncoming(MotionKeyframe<T>& k, double x, double y) {
    k.CV1x = x;
    k.CV1y = y;
}
template <typename T>
void SetOutgoing(MotionKeyframe<T>& k, double x, double y) {
    k.CV2x = x;
    k.CV2y = y;
}

// Key `index` of the track takes easeType; its neighbours' handles follow where the type
// shapes the curve across them. Neighbour checks come first, so a refusal changes nothing.
template <typename T>
HRESULT SetKeyEase(KeyTrack<T>& track, size_t index, int32_t easeType, const double* strengths) {
    MotionKeyframe<T>& cur = track.List[index];
    MotionKeyframe<T>* prev = index > 0 ? &track.List[index - 1] : nullptr;
    MotionKeyframe<T>* next = index + 1 < track.List.size() ? &track.List[index + 1] : nullptr;
    if ((easeType == EaseIn || easeType == EaseInOut) && !prev) return E_INVALIDARG;
    if ((easeType == EaseOut || easeType == EaseInOut) && !next) return E_INVALIDARG;
    const double g0 = prev ? Gap(prev->Keyframe, cur.Keyframe) : 0.0;
    const double g1 = next ? Gap(cur.Keyframe, next->Keyframe) : 0.0;

    cur.PInterp = easeType;
    cur.InterpT = static_cast<double>(cur.Keyframe);
    cur.EaseST = cur.EaseET = 0.0f;  // the key leaves any ease span
    switch (easeType) {
        case EaseNone:
        case EaseLinear:
            SetIncoming(cur, -kDefaultHandle * g0, -kDefaultHandle * g0);
            SetOutgoing(cur, kDefaultHandle * g1, kDefaultHandle * g1);
            // Plain neighbours get handles of the same proportions across the shared gaps.
            if (easeType == EaseNone && prev && prev->PInterp == EaseNone)
                SetOutgoing(*prev, kDefaultHandle * g0, kDefaultHandle * g0);
            if (easeType == EaseNone && next && next->PInterp == EaseNone)
                SetIncoming(*next, -kDefaultHandle * g1, -kDefaultHandle * g1);
            break;
        case EaseCustom:
            if (!strengths) break;
            SetIncoming(cur, strengths[0], strengths[1]);
            SetOutgoing(cur, strengths[2], strengths[3]);
            break;
        case EaseIn:
        case EaseOut:
        case EaseInOut: {
            const bool easesIn = easeType != EaseOut;
            const bool easesOut = easeType != EaseIn;
            if (easesIn) {
                SetIncoming(cur, -g0 * StrengthOf(strengths, 0, &cur.EaseInS), 0.0);
                // An ease-out before this key shapes the gap itself.
                if (prev->PInterp != EaseOut)
                    SetOutgoing(*prev, kDefaultHandle * g0, kDefaultHandle * g0);
            } else {
                SetIncoming(cur, -kDefaultHandle * g0, -kDefaultHandle * g0);
            }
            if (easesOut) {
                SetOutgoing(cur, g1 * StrengthOf(strengths, 1, &cur.EaseOutS), 0.0);
                if (next->PInterp != EaseIn)
                    SetIncoming(*next, -kDefaultHandle * g1, -kDefaultHandle * g1);
            } else {
                SetOutgoing(cur, kDefaultHandle * g1, kDefaultHandle * g1);
            }
            break;
        }
        default:
            break;  // stored as given; no handle is derived for other types
    }
    for (const MotionKeyframe<T>* k : {prev, &cur, next})
        if (k) FindOrInsertKey(track, k->Keyframe) = *k;
    return S_OK;
}

// Plain timing: no ease type, no span, default handles, the key's own time on the curve.
template <typename T>
void ResetEase(MotionKeyframe<T>& k) {
    k.PInterp = EaseNone;
    k.InterpT = static_cast<double>(k.Keyframe);
    k.EaseST = k.EaseET = 0.0f;
    SetIncoming(k, -kDefaultHandle, -kDefaultHandle);
    SetOutgoing(k, kDefaultHandle, kDefaultHandle);
}

}  // namespace

HRESULT CPicture::SetTrackKeyframeEase(uint32_t trackFlag, uint32_t index, uint32_t easeType,
                                       const double* strengths) {
    return VisitEffectTrack(*this, trackFlag, E_INVALIDARG, [&](auto& track) {
        EnsureKeyList(track);
        if (index >= track.List.size()) return E_INVALIDARG;
        return SetKeyEase(track, index, static_cast<int32_t>(easeType), strengths);
    });
}

HRESULT CPicture::ResetTrackEase(uint32_t trackFlag) {
    VisitEffectTrack(*this, trackFlag, 0, [](auto& track) {
        for (auto& [t, key] : track.Keys) ResetEase(key);
        for (auto& key : track.List) ResetEase(key);
        return 0;
    });
    return S_OK;
}
