// The key containers of the engine chosen two ways: by key type at compile time (one
// container per type, named in the type's table entry) and by an EffectTrackFlag at run
// time, which hands the container to a generic callable so that every key type runs the
// same code.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/CPicture.h"
#include "keyframes/KeyTypeTraits.h"

template <typename T>
const auto& KeyTrackOf(const CPicture& p) {
    return KeyTypeTraits<T>::Track(p);
}
template <typename T>
auto& KeyTrackOf(CPicture& p) {
    return KeyTypeTraits<T>::Track(p);
}

// The value type of the keys of a track handed to a visitor.
template <typename Track>
using TrackValue = typename std::remove_cvref_t<Track>::ValueType;

// f(track) for the effect track that one flag bit names; `none` for any other flag.
template <typename R, typename F>
R VisitEffectTrack(CPicture& p, uint32_t flag, R none, F&& f) {
    R result = none;
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        if (flag == KeyTypeTraits<T>::kTrackFlag) result = f(KeyTrackOf<T>(p));
    });
    return result;
}

// As VisitEffectTrack, with flag 0 naming the whole-motion map of the working position type.
template <typename R, typename F>
R VisitKeyMap(CPicture& p, uint32_t flag, R none, F&& f) {
    if (flag == WholeMotionFlag) return f(KeyTrackOf<MetaPosition>(p));
    return VisitEffectTrack(p, flag, none, f);
}

// f(track) for every effect track whose bit is set, in ascending bit order; bits above
// the seven tracks are ignored.
template <typename F>
void ForEachFlaggedTrack(CPicture& p, uint32_t flags, F&& f) {
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        if (flags & KeyTypeTraits<T>::kTrackFlag) f(KeyTrackOf<T>(p));
    });
}
