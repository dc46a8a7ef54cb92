// Lookups of keys by time in a key map: the neighbours of a time, the key at exactly a
// time, and the keys that a time hits within the evaluator's tolerance. All are ordered-
// map searches, so evaluating a track costs a few logarithmic steps however many keys it
// holds.
#pragma once

#include <cmath>
#include <iterator>
#include <map>

#include "VOM_Types.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/MotionKeyframe.h"

// Neighbours of t: prev the last key below t, next the first key at or above t; either may
// be null, never both. Both are nulled first; E_INVALIDARG for an empty map, E_POINTER for
// a null output. A NaN t is below no key and gives the first key as next.
template <typename T>
HRESULT FindMotionKeyframes(float t, std::map<float, MotionKeyframe<T>>& keys,
                            MotionKeyframe<T>** prev, MotionKeyframe<T>** next) {
    if (!prev || !next) return E_POINTER;
    *prev = nullptr;
    *next = nullptr;
    if (keys.empty()) return E_INVALIDARG;
    const auto at = keys.lower_bound(t);
    if (at != keys.end()) *next = &at->second;
    if (at != keys.begin()) *prev = &std::prev(at)->second;
    return S_OK;
}

// The key stored at exactly t, or null. The map's own find would hand out its first key
// for a NaN, which compares below nothing.
template <typename T>
const MotionKeyframe<T>* FindExactKey(const std::map<float, MotionKeyframe<T>>& keys, float t) {
    if (!IsKeyTime(t)) return nullptr;
    const auto at = keys.find(t);
    return at == keys.end() ? nullptr : &at->second;
}

// Whether t hits the key at `keyTime`: their single-precision difference is below 1e-5.
inline bool HitsKey(float t, float keyTime) {
    return std::fabs(static_cast<double>(t - keyTime)) < 1e-5;
}

// f(key) for each key that t hits, in ascending time, until f returns true. Only keys in a
// window twice the tolerance wide are visited; it is wide enough that rounding the window's
// ends in single precision can never leave a hit outside.
template <typename T, typename F>
void ForEachHitKey(const std::map<float, MotionKeyframe<T>>& keys, float t, F&& f) {
    constexpr float kWindow = 2e-5f;
    for (auto it = keys.lower_bound(t - kWindow); it != keys.end() && it->first <= t + kWindow;
         ++it) {
        if (HitsKey(t, it->first) && f(it->second)) return;
    }
}
