// Storing and walking a keyed record map (the source-region and chroma-key keys): one
// whole host record per exact time, handed out in time order through a stored cursor.
// The cursor is the time of the last key handed out, not a position in the map, so
// removing that key or others never leaves it dangling: the walk goes on with the first
// key after that time. A clear, and the end of a walk, unset it.
#pragma once

#include <cstring>

#include "base/RecordCopy.h"
#include "keyframes/KeyTrack.h"

// Overwrites the record at t in place, so a failed insertion of a new time loses no key.
template <typename T>
void StoreKeyedRecord(KeyedRecordMap<T>& map, float t, const T& record) {
    CopyRecordIn(&map.Keys.try_emplace(t).first->second, record);
}

template <typename T>
void ClearKeyedRecords(KeyedRecordMap<T>& map) {
    map.Keys.clear();
    map.CursorSet = false;
}

template <typename T>
HRESULT EndKeyedRecordWalk(float* t, T* out) {
    *t = 0.0f;
    std::memset(out, 0, sizeof(T));
    return E_FAIL;
}

template <typename T>
HRESULT HandOutKeyedRecord(KeyedRecordMap<T>& map, typename std::map<float, T>::const_iterator at,
                           float* t, T* out) {
    map.Cursor = at->first;
    map.CursorSet = true;
    *t = at->first;
    return CopyRecordOut(at->second, out);
}

template <typename T>
HRESULT FirstKeyedRecord(KeyedRecordMap<T>& map, float* t, T* out) {
    if (!t || !out) return E_INVALIDARG;
    if (map.Keys.empty()) return EndKeyedRecordWalk(t, out);
    return HandOutKeyedRecord(map, map.Keys.cbegin(), t, out);
}

template <typename T>
HRESULT NextKeyedRecord(KeyedRecordMap<T>& map, float* t, T* out) {
    if (!t || !out) return E_INVALIDARG;
    if (!map.CursorSet) return EndKeyedRecordWalk(t, out);
    const auto next = map.Keys.upper_bound(map.Cursor);
    if (next == map.Keys.cend()) {
        map.CursorSet = false;  // the walk is over until the next first-key call
        return EndKeyedRecordWalk(t, out);
    }
    return HandOutKeyedRecord(map, next, t, out);
}
