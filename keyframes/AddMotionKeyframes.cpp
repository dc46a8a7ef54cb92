// Loading many keys in one call: a whole-motion track, all seven effect tracks from one
// array of position records, or one effect track from one array per field. Bulk loads
// overwrite keys at exactly the same time only, clamp no handles and leave the render
// caches alone; they do rebuild the motion paths next to the position keys they write,
// so constant-speed motion is right as soon as the call returns.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyLimits.h"
#include "keyframes/KeyWrite.h"
#include "keyframes/TrackArrays.h"
#include "keyframes/TrackFields.h"
#include "keyframes/TrackSelect.h"

namespace {

struct EaseArrays {
    const uint32_t* Interp;
    const uint32_t* PInterp;
    const double* InterpT;
    const double* Handles;  // four per key: CV1x, CV1y, CV2x, CV2y
};

struct KeyArrays {
    uint32_t Count;
    const float* Times;
    const void* Values[8];
    const EaseArrays* Ease;  // null: every key gets the defaults
};

// Interp and interpolation data of key i. The eased time and the handles come as a pair.
std::pair<int32_t, EaseParams> EaseOfArrayKey(const KeyArrays& in, size_t i,
                                              int32_t fallbackInterp) {
    EaseParams ease = DefaultEase(in.Times[i]);
    if (!in.Ease) return {fallbackInterp, ease};
    ease.PInterp = in.Ease->PInterp[i];
    if (in.Ease->InterpT && in.Ease->Handles) {
        ease.InterpT = in.Ease->InterpT[i];
        ease.CV1x = in.Ease->Handles[4 * i];
        ease.CV1y = in.Ease->Handles[4 * i + 1];
        ease.CV2x = in.Ease->Handles[4 * i + 2];
        ease.CV2y = in.Ease->Handles[4 * i + 3];
    }
    return {static_cast<int32_t>(in.Ease->Interp[i]), ease};
}

void RebuildPathsAroundKeys(CPicture& p, const KeyArrays& in) {
    for (size_t i = 0; i < in.Count; ++i) {
        const auto at = p.PosTrack.Keys.find(in.Times[i]);
        if (at == p.PosTrack.Keys.end()) continue;
        const MotionKeyframe<MotionPosValue> key = at->second;
        p.UpdateMotionPathsAroundKey(&key);
    }
}

// The whole-motion map or one effect track, each key from its own arrays. An effect
// track counts and records every key as it is written, so an interrupted call leaves a
// ledger that matches the keys it wrote.
template <typename Track>
void WriteArrayKeys(CPicture& p, Track& track, const KeyArrays& in) {
    using T = TrackValue<Track>;
    constexpr bool effectTrack = kIsEffectTrackValue<T>;
    if (!ArraysComplete<T>(in.Values)) return;
    if constexpr (effectTrack) ReserveKeyTimes(p.KeyTimes, in.Count);
    track.ListValid = 0;
    for (size_t i = 0; i < in.Count; ++i) {
        const float t = in.Times[i];
        const auto [interp, ease] = EaseOfArrayKey(in, i, p.Picture.Interpolation);
        WriteKey(FindOrInsertKey(track, t), t, ReadArrays<T>(in.Values, i), interp, ease);
        if constexpr (effectTrack) {
            p.KeyTimes.push_back(t);
            ++p.EffectKeyCount;
        }
    }
    if constexpr (std::is_same_v<T, MotionPosValue>) RebuildPathsAroundKeys(p, in);
}

// Position records split over the seven tracks. Counted per track key, recorded in no
// KeyTimes entry: the tracks' times are all the records' times.
void WriteSplitArrayKeys(CPicture& p, const KeyArrays& in) {
    if (!ArraysComplete<MetaPosition>(in.Values)) return;
    ForEachFlaggedTrack(p, AllTracksFlag, [](auto& track) { track.ListValid = 0; });
    for (size_t i = 0; i < in.Count; ++i) {
        const float t = in.Times[i];
        const MetaPosition pos = ReadArrays<MetaPosition>(in.Values, i);
        const auto [interp, ease] = EaseOfArrayKey(in, i, p.Picture.Interpolation);
        // Captured by name: clang before 16 cannot capture structured bindings.
        ForEachFlaggedTrack(p, AllTracksFlag, [&, interp = interp, ease = ease](auto& track) {
            using T = TrackValue<decltype(track)>;
            WriteKey(FindOrInsertKey(track, t), t, TrackValueOf<T>(pos), interp, ease);
            ++p.EffectKeyCount;
        });
    }
    RebuildPathsAroundKeys(p, in);
}

bool AllKeyTimes(const KeyArrays& in) {
    for (size_t i = 0; i < in.Count; ++i)
        if (!IsKeyTime(in.Times[i])) return false;
    return true;
}

HRESULT AddArrayKeys(CPicture& p, uint32_t trackFlag, const KeyArrays& in) {
    if (in.Count > kMaxKeys) return E_INVALIDARG;
    const uint64_t held =
        trackFlag == WholeMotionFlag ? p.MotionKeys.Keys.size() : p.EffectKeyCount;
    if (!WithinKeyLimit(held, in.Count)) return E_INVALIDARG;
    if (in.Count > 0 && !in.Times) return E_INVALIDARG;
    if (!AllKeyTimes(in)) return E_INVALIDARG;
    // The render caches stay, but the full-frame state may no longer hold.
    p.SettingsChanged = 1;
    if (trackFlag == WholeMotionFlag) {
        WriteArrayKeys(p, p.MotionKeys, in);
    } else if (trackFlag == AllTracksFlag) {
        WriteSplitArrayKeys(p, in);
    } else {
        VisitEffectTrack(p, trackFlag, 0, [&](auto& track) {
            WriteArrayKeys(p, track, in);
            return 0;
        });
    }
    return S_OK;
}

}  // namespace

HRESULT CPicture::AddMotionKeyframes(uint32_t trackFlag, uint32_t count, const float* times,
                                     const void* a0, const void* a1, const void* a2, const void* a3,
                                     const void* a4, const void* a5, const void* a6,
                                     const void* a7) {
    return AddArrayKeys(*this, trackFlag,
                        {count, times, {a0, a1, a2, a3, a4, a5, a6, a7}, nullptr});
}

HRESULT CPicture::AddMotionKeyframesEx(uint32_t trackFlag, uint32_t count, const float* times,
                                       const uint32_t* interp, const uint32_t* pinterp,
                                       const double* interpT, const double* cv, const void* a0,
                                       const void* a1, const void* a2, const void* a3,
                                       const void* a4, const void* a5, const void* a6,
                                       const void* a7) {
    if (!interp || !pinterp)
        return AddMotionKeyframes(trackFlag, count, times, a0, a1, a2, a3, a4, a5, a6, a7);
    const EaseArrays ease{interp, pinterp, interpT, cv};
    return AddArrayKeys(*this, trackFlag, {count, times, {a0, a1, a2, a3, a4, a5, a6, a7}, &ease});
}
