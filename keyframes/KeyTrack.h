// Key containers: ordered maps keyed by float time (two times are one key exactly when
// neither is less than the other, so -0.0 and +0.0 are one key). NaN times never enter
// a map: every operation that takes a time from outside refuses NaN first.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "keyframes/MotionKeyframe.h"

// Element of a whole-motion map's index-ordered list.
template <typename T>
struct MotionListEntry {
    T Value;
    float Keyframe;
};

template <typename T>
using KeyMap = std::map<float, MotionKeyframe<T>>;

// One whole-motion map or effect track: the keys, a copy in time order for access by
// index, and whether that copy still matches the keys. Every writer of Keys sets ListValid
// to 0; the indexed reads rebuild List when it is 0 (or when its size gives it away).
template <typename T, typename ListElement = MotionKeyframe<T>>
struct KeyTrack {
    using ValueType = T;
    KeyMap<T> Keys;
    std::vector<ListElement> List;
    uint32_t ListValid = 0;
};

template <typename T>
using WholeMotionTrack = KeyTrack<T, MotionListEntry<T>>;

// A keyed record map without interpolation data, walked with a stored cursor: the time of
// the last key handed out, so that removing or clearing keys never leaves it dangling.
template <typename T>
struct KeyedRecordMap {
    std::map<float, T> Keys;
    bool CursorSet = false;
    float Cursor = 0.0f;
};
