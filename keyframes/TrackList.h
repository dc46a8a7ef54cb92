// The index-ordered copy of a key map (List of a KeyTrack), built from Keys on demand.
// Effect tracks hold whole key records; the whole-motion maps hold value and time only.
#pragma once

#include <type_traits>
#include <vector>

#include "base/RecordCopy.h"
#include "keyframes/KeyTrack.h"

template <typename T, typename L>
HRESULT BuildTrackList(const KeyMap<T>& keys, std::vector<L>* list) {
    if (!list) return E_POINTER;
    list->clear();
    list->reserve(keys.size());
    for (const auto& [time, key] : keys) {
        if constexpr (std::is_same_v<L, MotionKeyframe<T>>) {
            list->push_back(key);
        } else {
            L entry;
            CopyRecordIn(&entry.Value, key.Value);
            entry.Keyframe = key.Keyframe;
            list->push_back(entry);
        }
    }
    return S_OK;
}

// Rebuilds List unless it is marked valid and still has one element per key (the size
// check catches a writer that forgot to clear the mark). A rebuild that fails half-way
// leaves the mark cleared, so the next read starts again.
template <typename T, typename L>
void EnsureKeyList(KeyTrack<T, L>& track) {
    if (track.ListValid && track.List.size() == track.Keys.size()) return;
    track.ListValid = 0;
    BuildTrackList(track.Keys, &track.List);
    track.ListValid = 1;
}
