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

// Applies the track's rule to every key with from <= time <= to and marks the index list
// stale. A NaN bound holds no key.
template <typename T>
void OffsetKeysInRange(KeyTrack<T>& track, float from, float to, ValueArrays d) {
    using Traits = KeyTypeTraits<T>;
    const size_t count = Traits::kOffsetFields.size();
    if (!RequiredGiven<T>(d, count)) return;
    const size_t given = OptionalGiven<T>(d, count) ? count : RequiredCount<T>(count);
    if (IsKeyTime(from) && IsKeyTime(to))
        for (auto it = track.Keys.lower_bound(from); it != track.Keys.end() && it->first <= to;
             ++it)
            ForEachEntry(Traits::kOffsetFields, [&](auto field, size_t k) {
                if (k < given) Move(&Traits::Offset, it->second.Value.*field, d[k]);
            });
    track.ListValid = 0;
}

}  // namespace

HRESULT CPicture::OffsetTrackKeyframes(uint32_t trackFlag, float from, float to, const void* d0,
                                       const void* d1, const void* d2, const void* d3,
                                       const void* d4, const void* d5, const void* d6,
                                       const void* d7) {
    const void* const amounts[8] = {d0, d1, d2, d3, d4, d5, d6, d7};
    return VisitEffectTrack(*this, trackFlag, E_FAIL, [&](auto& track) {
        using T = TrackValue<decltype(track)>;
        OffsetKeysInRange(track, from, to, amounts);
        // The constant-speed paths are measured along the moved curves.
        if constexpr (KeyTypeTraits<T>::kTrackFlag == PosTrackFlag)
            if (RequiredGiven<T>(amounts, KeyTypeTraits<T>::kOffsetFields.size()) &&
                IsKeyTime(from) && IsKeyTime(to))
                for (auto it = track.Keys.lower_bound(from);
                     it != track.Keys.end() && it->first <= to; ++it) {
                    const MotionKeyframe<MotionPosValue> moved = it->second;
                    UpdateMotionPathsAroundKey(&moved);
                }
        return S_OK;
    });
}
