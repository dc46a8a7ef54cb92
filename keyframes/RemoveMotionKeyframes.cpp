// Removing motion keys at one exact time or over a closed time range. Removals never
// lower EffectKeyCount nor shorten KeyTimes: a picture driven by its effect tracks stays
// so until a clear. A removed position key takes its motion path along, and the segment
// that now spans the gap gets its path rebuilt from the key before it.
#include <iterator>
#include <optional>
#include <type_traits>

#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/TrackSelect.h"

namespace {

using PosKey = MotionKeyframe<MotionPosValue>;

// Erases [first, last) of a track. For the position track it remembers the key before
// the gap, whose paths are rebuilt once every selected track has lost its keys.
template <typename Track, typename It>
void EraseKeys(CPicture& p, Track& track, It first, It last, std::optional<PosKey>* gapStart) {
    if (first == last) return;
    track.ListValid = 0;
    if constexpr (std::is_same_v<TrackValue<Track>, MotionPosValue>) {
        for (It it = first; it != last; ++it) p.DropMotionPathAt(it->first);
        if (first != track.Keys.begin()) *gapStart = std::prev(first)->second;
    }
    track.Keys.erase(first, last);
}

// Rebuilding a path allocates; a failure leaves the keys removed and reports it.
HRESULT RepairPathsAcrossGap(CPicture& p, const std::optional<PosKey>& gapStart) {
    if (!gapStart) return S_OK;
    return GuardAllocation([&] { return p.UpdateMotionPathsAroundKey(&*gapStart); });
}

}  // namespace

void CPicture::DropMotionPathAt(float t) {
    const auto at = MotionPaths.find(t);
    if (at == MotionPaths.end()) return;
    at->second.Clear();
    MotionPaths.erase(at);
}

HRESULT CPicture::RemoveMotionKeyframe(float t, uint32_t trackFlag) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    std::optional<PosKey> gapStart;
    const auto eraseAtT = [&](auto& track) {
        const auto at = track.Keys.find(t);
        if (at != track.Keys.end()) EraseKeys(*this, track, at, std::next(at), &gapStart);
    };
    if (trackFlag == WholeMotionFlag)
        eraseAtT(MotionKeys);
    else
        ForEachFlaggedTrack(*this, trackFlag, eraseAtT);
    InvalidateAfterKeyEdit();
    return RepairPathsAcrossGap(*this, gapStart);
}

HRESULT CPicture::RemoveMotionKeyframesInRange(float from, float to, uint32_t trackFlag) {
    if (!IsKeyTime(from) || !IsKeyTime(to)) return E_INVALIDARG;
    std::optional<PosKey> gapStart;
    const auto eraseRange = [&](auto& track) {
        // Both ends belong to the range; an empty or reversed range removes nothing.
        if (to > from)
            EraseKeys(*this, track, track.Keys.lower_bound(from), track.Keys.upper_bound(to),
                      &gapStart);
    };
    if (trackFlag == WholeMotionFlag) {
        eraseRange(MotionKeys);
    } else {
        ForEachFlaggedTrack(*this, trackFlag, [&](auto& track) {
            eraseRange(track);
            track.ListValid = 0;
        });
    }
    InvalidateAfterKeyEdit();
    return RepairPathsAcrossGap(*this, gapStart);
}
