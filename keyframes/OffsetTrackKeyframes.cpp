// Shifting (or, for sizes, scaling) the values of the keys of one effect track within a
// time range; key times and timing stay as they are. Amount dk moves offset field k of
// the track's table entry by the entry's rule; without the amounts the entry requires
// nothing moves, and an optional set of amounts applies only when all of it is given.
#include <cstdint>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/TrackArrays.h"
#include "keyframes/TrackSelect.h"

namespace {

// The amount of one field, read as the type its rule takes.
template <typename F, typename A>
void Move(void (*rule)(F&, A), F& field, const void* amount) {
    rule(field, ArrayAt<A>(amount, 0));
}

// f(key) for every key with from <= time <= to. A NaN bound holds no key.
template <typename T, typename F>
void ForEachKeyInRange(KeyTrack<T>& track, float from, float to, F&& f) {
    if (!IsKeyTime(from) || !IsKeyTime(to)) return;
    for (auto it = track.Keys.lower_bound(from); it != track.Keys.end() && it->first <= to; ++it)
        f(it->second);
}

// Applies the track's rule to every key in the range and marks the index list stale;
// false, with nothing changed, when the amounts the track requires are missing.
template <typename T>
bool OffsetKeysInRange(KeyTrack<T>& track, float from, float to, ValueArrays d) {
    using Traits = KeyTypeTraits<T>;
    const size_t used = UsableCount<T>(d, Traits::kOffsetFields.size());
    if (used == 0) return false;
    ForEachKeyInRange(track, from, to, [&](MotionKeyframe<T>& key) {
        ForEachEntry(Traits::kOffsetFields, [&](auto field, size_t k) {
            if (k < used) Move(&Traits::Offset, key.Value.*field, d[k]);
        });
    });
    track.ListValid = 0;
    return true;
}

}  // namespace

HRESULT CPicture::OffsetTrackKeyframes(uint32_t trackFlag, float from, float to, const void* d0,
                                       const void* d1, const void* d2, const void* d3,
                                       const void* d4, const void* d5, const void* d6,
                                       const void* d7) {
    const void* const amounts[8] = {d0, d1, d2, d3, d4, d5, d6, d7};
    return VisitEffectTrack(*this, trackFlag, E_FAIL, [&](auto& track) {
        using T = TrackValue<decltype(track)>;
        const bool moved = OffsetKeysInRange(track, from, to, amounts);
        // The constant-speed paths are measured along the moved curves.
        if constexpr (KeyTypeTraits<T>::kTrackFlag == PosTrackFlag) {
            if (moved)
                ForEachKeyInRange(track, from, to, [&](const MotionKeyframe<T>& key) {
                    const MotionKeyframe<T> copy = key;
                    UpdateMotionPathsAroundKey(&copy);
                });
        }
        return S_OK;
    });
}
