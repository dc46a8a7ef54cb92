// Copies of whole key maps for the state writer, which walks its own copy while the
// engine's keys may change. Each key type has exactly one map, so the type of the
// caller's map chooses the map to copy.
#pragma once

#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "keyframes/TrackSelect.h"

// *out is replaced only by a complete copy: a failed copy leaves it as it was.
template <typename T>
HRESULT CPicture::CopyKeyMap(KeyMap<T>* out) const {
    if (!out) return E_POINTER;
    const KeyMap<T>& keys = KeyTrackOf<T>(*this).Keys;
    if (out == &keys) return S_OK;
    return GuardAllocation([&] {
        KeyMap<T> copy(keys);
        out->swap(copy);
        return S_OK;
    });
}
