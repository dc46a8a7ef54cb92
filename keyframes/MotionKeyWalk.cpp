// Counting and walking the keys of one motion map in time order. The walk keeps no
// position of its own: a next-key call finds its place from the time the caller passes
// back, so a host can restart anywhere and walk several maps interleaved. Keys reach the
// host as whole MetaPosition records; an effect-track key fills its own fields over the
// default position (unit square, full size, centred, opaque).
#include <cstring>
#include <iterator>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyEase.h"
#include "keyframes/TrackFields.h"
#include "keyframes/TrackSelect.h"

namespace {

// interp and ease are null for the plain forms.
struct WalkOutput {
    float* Time;
    void* Value;
    uint32_t* Interp;
    EaseParams* Ease;
};

template <typename T>
HRESULT HandOutKey(float time, const MotionKeyframe<T>& key, const WalkOutput& out) {
    *out.Time = time;
    MetaPosition pos = KeyTypeTraits<MetaPosition>::Default();
    PutTrackFields(key.Value, &pos);
    std::memcpy(out.Value, &pos, sizeof pos);
    // The whole-motion keys carry their interpolation data for the evaluator only.
    if (out.Interp && kIsEffectTrackValue<T>) {
        *out.Interp = static_cast<uint32_t>(key.Interp);
        *out.Ease = EaseOfKey(time, key);
    }
    return S_OK;
}

HRESULT EndWalk(const WalkOutput& out) {
    *out.Time = 0.0f;
    std::memset(out.Value, 0, sizeof(MetaPosition));
    return E_FAIL;
}

// S_OK when t is exactly the time of a key that has a successor.
template <typename T>
HRESULT CheckHasNextKey(float t, const KeyMap<T>& keys) {
    if (!IsKeyTime(t)) return E_FAIL;
    const auto at = keys.lower_bound(t);
    if (at == keys.end() || t < at->first) return E_FAIL;
    return std::next(at) == keys.end() ? E_FAIL : S_OK;
}

HRESULT FirstKey(CPicture& p, uint32_t trackFlag, const WalkOutput& out) {
    return VisitKeyMap(p, trackFlag, E_FAIL, [&](auto& track) {
        if (track.Keys.empty()) return EndWalk(out);
        const auto first = track.Keys.begin();
        return HandOutKey(first->first, first->second, out);
    });
}

HRESULT NextKey(CPicture& p, uint32_t trackFlag, const WalkOutput& out) {
    return VisitKeyMap(p, trackFlag, E_FAIL, [&](auto& track) {
        const float t = *out.Time;
        if (CheckHasNextKey(t, track.Keys) != S_OK) return EndWalk(out);
        const auto next = std::next(track.Keys.find(t));
        return HandOutKey(next->first, next->second, out);
    });
}

}  // namespace

uint32_t CPicture::GetMotionKeyframeCount(uint32_t trackFlag) {
    return VisitKeyMap(*this, trackFlag, 0u,
                       [](auto& track) { return static_cast<uint32_t>(track.Keys.size()); });
}

HRESULT CPicture::GetFirstMotionKeyframe(float* t, void* value, uint32_t trackFlag) {
    if (!t || !value) return E_INVALIDARG;
    return FirstKey(*this, trackFlag, {t, value, nullptr, nullptr});
}

HRESULT CPicture::GetNextMotionKeyframe(float* t, void* value, uint32_t trackFlag) {
    if (!t || !value) return E_INVALIDARG;
    return NextKey(*this, trackFlag, {t, value, nullptr, nullptr});
}

HRESULT CPicture::GetFirstMotionKeyframeEx(uint32_t trackFlag, float* t, void* value,
                                           uint32_t* interp, EaseParams* ease) {
    if (!t || !value || !interp || !ease) return E_INVALIDARG;
    return FirstKey(*this, trackFlag, {t, value, interp, ease});
}

HRESULT CPicture::GetNextMotionKeyframeEx(uint32_t trackFlag, float* t, void* value,
                                          uint32_t* interp, EaseParams* ease) {
    if (!t || !value || !interp || !ease) return E_INVALIDARG;
    return NextKey(*this, trackFlag, {t, value, interp, ease});
}
