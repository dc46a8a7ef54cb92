// Every key of a map as the host reads it, for comparing the key store before and after
// an operation: effect tracks through the interface's walk, the whole-motion map (whose
// walk hides the timing) from the engine's own records.
#pragma once

#include <cstring>
#include <vector>

#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyEase.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"

namespace keytest {

struct ReadKey {
    float Time;
    MetaPosition Value;
    uint32_t Interp;
    EaseParams Ease;
};

inline bool operator==(const ReadKey& a, const ReadKey& b) { return EqualBytes(a, b); }

// The keys of one effect track in time order, read with the walk.
inline std::vector<ReadKey> WalkTrack(IVOM_Picture* engine, uint32_t flag) {
    std::vector<ReadKey> keys;
    ReadKey k;
    std::memset(&k, 0, sizeof k);
    for (HRESULT hr = engine->GetFirstMotionKeyframeEx(flag, &k.Time, &k.Value, &k.Interp, &k.Ease);
         hr == S_OK;
         hr = engine->GetNextMotionKeyframeEx(flag, &k.Time, &k.Value, &k.Interp, &k.Ease))
        keys.push_back(k);
    return keys;
}

// The keys of one effect track in index order, read by index.
inline std::vector<ReadKey> IndexTrack(IVOM_Picture* engine, uint32_t flag) {
    std::vector<ReadKey> keys;
    ReadKey k;
    std::memset(&k, 0, sizeof k);
    for (int32_t i = 0;; ++i) {
        // The indexed read fills only the track's fields: start from the walk's background.
        const MetaPosition background = KeyTypeTraits<MetaPosition>::Default();
        std::memcpy(&k.Value, &background, sizeof background);
        if (engine->GetTrackKeyframe(flag, i, &k.Time, &k.Value, &k.Interp, &k.Ease) != S_OK) break;
        keys.push_back(k);
    }
    return keys;
}

// Every effect track, in flag order.
inline std::vector<std::vector<ReadKey>> WalkAllTracks(IVOM_Picture* engine) {
    std::vector<std::vector<ReadKey>> all;
    for (uint32_t flag = 1; flag <= 64; flag <<= 1) all.push_back(WalkTrack(engine, flag));
    return all;
}

// The whole-motion keys with their timing.
inline std::vector<ReadKey> MotionKeysOf(const CPicture& p) {
    std::vector<ReadKey> keys;
    for (const auto& [t, key] : p.MotionKeys.Keys) {
        ReadKey k;
        std::memset(&k, 0, sizeof k);
        k.Time = t;
        std::memcpy(&k.Value, &key.Value, sizeof k.Value);
        k.Interp = static_cast<uint32_t>(key.Interp);
        k.Ease = EaseOfKey(t, key);
        keys.push_back(k);
    }
    return keys;
}

}  // namespace keytest
