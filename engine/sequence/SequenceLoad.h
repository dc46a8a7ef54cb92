// One load of an image sequence's frames, by the host or by the preload thread. Everything
// the loader needs is copied here on the host's thread when the load begins, so that a
// loader on the preload thread reads nothing the host may change meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sequence/SequenceFrameDecode.h"

struct SequenceLoad {
    // The selection when the load began: slot i of the decoded frames is Files[i].
    std::vector<std::u16string> Files;
    // The list the load was begun for; a new list makes its frames worthless.
    uint64_t ListGeneration = 0;
    FrameDecodeSettings Settings;
    // Bytes the decoded frames may take together; the frames beyond are decoded on demand.
    uint64_t MemoryBudget = 0;
};

// A quarter of physical memory, or 1 GiB when the system does not say: decoded frames are
// large (a 1920 x 1080 frame takes 8 MB) and a long series must not take the whole machine.
uint64_t DefaultFrameMemoryBudget();
