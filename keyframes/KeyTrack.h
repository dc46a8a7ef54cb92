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

// One whole-motion map or effect track: the keys, a copy in time order for access by
// index, and (for effect tracks) whether that copy still matches the keys.
template <typename T, typename ListElement = MotionKeyframe<T>>
struct KeyTrack {
    std::map<float, MotionKeyframe<T>> Keys;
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
