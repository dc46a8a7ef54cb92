// Reading key number i (0 the earliest) of the whole-motion map or of one effect track.
// Reads go through the track's index-ordered List, rebuilt only after the keys changed,
// so a host reading every key by index pays for one copy of the map, not one per read.
// An effect-track key writes only its own fields into the caller's record.
#include <cstddef>
#include <cstring>

#include "engine/CPicture.h"
#include "keyframes/KeyEase.h"
#include "keyframes/TrackFields.h"
#include "keyframes/TrackList.h"
#include "keyframes/TrackSelect.h"

namespace {

// interp and ease are null for GetMotionKeyframe.
template <typename Track>
HRESULT ReadTrackKey(Track& track, int32_t index, float* t, void* value, uint32_t* interp,
                     EaseParams* ease) {
    EnsureKeyList(track);
    if (static_cast<size_t>(index) >= track.List.size()) return E_INVALIDARG;
    const auto& key = track.List[static_cast<size_t>(index)];
    *t = key.Keyframe;
    MetaPosition pos;
    std::memcpy(&pos, value, sizeof pos);
    PutTrackFields(key.Value, &pos);
    std::memcpy(value, &pos, sizeof pos);
    if (interp) {
        *interp = static_cast<uint32_t>(key.Interp);
        *ease = EaseOfKey(key.Keyframe, key);
    }
    return S_OK;
}

}  // namespace

HRESULT CPicture::GetMotionKeyframe(int32_t index, float* t, void* value, uint32_t trackFlag) {
    if (index < 0 || !value || !t) return E_INVALIDARG;
    if (trackFlag != WholeMotionFlag) {
        return VisitEffectTrack(*this, trackFlag, E_FAIL, [&](auto& track) {
            return ReadTrackKey(track, index, t, value, nullptr, nullptr);
        });
    }
    EnsureKeyList(MotionKeys);
    if (static_cast<size_t>(index) >= MotionKeys.List.size()) return E_FAIL;
    const MotionListEntry<MetaPosition>& entry = MotionKeys.List[static_cast<size_t>(index)];
    *t = entry.Keyframe;
    std::memcpy(value, &entry.Value, sizeof entry.Value);
    return S_OK;
}

HRESULT CPicture::GetTrackKeyframe(uint32_t trackFlag, int32_t index, float* t, void* value,
                                   uint32_t* interp, EaseParams* ease) {
    if (index < 0 || !value || !t || !interp || !ease) return E_INVALIDARG;
    return VisitEffectTrack(*this, trackFlag, E_FAIL, [&](auto& track) {
        return ReadTrackKey(track, index, t, value, interp, ease);
    });
}
