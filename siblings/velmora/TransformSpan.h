// Where along one destination row of a turn the picture can show. CoveredShare decides each
// pixel from its centre's distance inside the outline's nearest edge; that distance, as the
// code computes it for one edge, only rises (or only falls) along a row, because each step
// of its expression rounds monotonically. So the pixels that pass a test on every edge form
// one run, and a binary search per edge finds its ends with the very expression that
// CoveredShare evaluates: outside the covered run a pixel is transparent black, inside the
// full run it is wholly covered, and only the pixels between need the exact area.
#pragma once

#include <cstdint>

#include "siblings/velmora/TransformRows.h"

namespace velmora {

// Runs [first, end) of row pixels: covered may be non-zero only inside `covered`, and is
// the whole pixel inside `full`, which lies within it (empty runs have first == end).
struct TurnSpan {
    int32_t coveredFirst, coveredEnd;
    int32_t fullFirst, fullEnd;
};

TurnSpan RowSpan(const TurnOutline& outline, int32_t width, int32_t y);

}  // namespace velmora
