// Writing a whole key record: time, value, the flag of the container that owns it and the
// interpolation data. Every add writes every field, so a key never keeps parts of the
// record it overwrites.
#pragma once

#include <cstdint>

#include "base/RecordCopy.h"
#include "keyframes/KeyEase.h"
#include "keyframes/TrackFields.h"

// The value a track takes from a position record; its Time is set when the key is written.
template <typename T>
T TrackValueOf(const MetaPosition& pos) {
    T value{};
    TakeTrackFields(pos, &value);
    return value;
}

template <typename T>
void WriteKey(MotionKeyframe<T>& key, float t, const T& value, int32_t interp,
              const EaseParams& ease) {
    key.Keyframe = t;
    CopyRecordIn(&key.Value, value);
    if constexpr (requires { key.Value.Time; }) key.Value.Time = t;
    key.TrackFlag = static_cast<int32_t>(KeyTypeTraits<T>::kTrackFlag);
    WriteEase(key, interp, ease);
}
