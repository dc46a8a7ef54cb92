// Blocks of the render road's layer and padded buffers. A record (LayerBuffer,
// PaddedBuffer) keeps its block while the block is large enough, so a layer that shrinks
// or stays the same size allocates nothing from frame to frame. A block that has to grow
// is committed an eighth larger than asked, so a layer that grows a little on every frame
// (a size key, a turn) commits fresh pages only now and then. Sizes are counted in 64 bits
// and a record's byte counts are 32-bit, so anything above INT32_MAX is refused.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "VOM_Types.h"
#include "platform/VirtualMemory.h"

// Makes record->Base hold at least `bytes`: kept when its Capacity suffices (Requested
// left as it is), else released and committed afresh (a growing block with the headroom,
// up to INT32_MAX), Capacity the whole pages committed and Requested `bytes`.
// E_OUTOFMEMORY with Requested 0 when `bytes` is above INT32_MAX or the commit fails (the
// record then holds no block).
template <typename Record>
HRESULT ReserveBlock(Record* record, uint64_t bytes) {
    constexpr auto kLimit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (bytes > kLimit) {
        record->Requested = 0;
        return E_OUTOFMEMORY;
    }
    if (record->Base && static_cast<uint64_t>(record->Capacity) >= bytes) return S_OK;
    const uint64_t committed = record->Base ? std::min(bytes + bytes / 8, kLimit) : bytes;
    record->Base = {};
    record->Capacity = 0;
    size_t pages = 0;
    if (platform::RoundUpToPages(static_cast<size_t>(committed), &pages) && pages <= kLimit)
        record->Base = platform::VirtualBlock::Allocate(pages);
    if (!record->Base) {
        record->Requested = 0;
        return E_OUTOFMEMORY;
    }
    record->Capacity = static_cast<int32_t>(pages);
    record->Requested = static_cast<int32_t>(bytes);
    return S_OK;
}

// The 32-byte-aligned start of a record's block.
inline BYTE* AlignedStart(const platform::VirtualBlock& block) {
    return platform::AlignUp(block.Get(), 32);
}
