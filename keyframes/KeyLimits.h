// The key limit and the effect-key ledger. The limit bounds what one whole-motion map, or
// all effect tracks together, may take, and with it the memory and the cost of every
// rebuild. The effect tracks are counted by insertions (EffectKeyCount), which no removal
// lowers; KeyTimes records the time of each insertion and so decides that the tracks,
// not the whole-motion map, drive the picture.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t kMaxKeys = 10000;

inline bool WithinKeyLimit(uint64_t held, uint64_t more) { return held + more <= kMaxKeys; }

// Room for `more` appends to KeyTimes, made before any key is written so that recording a
// written key cannot fail. Grows geometrically: hosts add keys one call at a time.
inline void ReserveKeyTimes(std::vector<float>& times, size_t more) {
    if (times.capacity() - times.size() >= more) return;
    times.reserve(std::max(times.size() + more, 2 * times.capacity()));
}
