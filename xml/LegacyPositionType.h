// The legacy position type a saved document carries beside the working one: 0 (centre,
// size and angle) when the placement never leaves the unit square's corners, else 1
// (free corners). The motion-mode sync and the writer decide it by this one test, so the
// lists the sync refreshes are the lists the writer writes.
#pragma once

#include <cstdint>

#include "engine/PositionCorners.h"
#include "keyframes/KeyTrack.h"
#include "xml/StateDocument.h"

// Over every key of the whole-motion map, or without keys over the working position.
inline uint32_t LegacyPositionType(const KeyMap<MetaPosition>& keys, const MetaPosition& position) {
    if (keys.empty())
        return HasUnitSquareCorners(position) ? state::kLegacyCentred : state::kLegacyCorners;
    for (const auto& [t, key] : keys)
        if (!HasUnitSquareCorners(key.Value)) return state::kLegacyCorners;
    return state::kLegacyCentred;
}
