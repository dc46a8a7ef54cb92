// Resizing of 32-bit pixel areas. Both filters are separable: per call they tabulate one
// weight table per axis, then for each output row blend its source rows into a line of
// floats and filter that line into the row (see ResampleRows.h). All four channels are
// treated alike. Equal sizes copy the pixels.
//
// The callers have checked the areas (IsValidArea) and that they do not overlap. The only
// failure is running out of memory for the tables and the line: E_OUTOFMEMORY, with dst
// untouched.
#pragma once

#include <cstdint>

#include "siblings/velmora/PixelArea.h"

namespace velmora {

// Area averaging: every output pixel is the mean of the exact source area it covers, with
// the pixels on its edges counted by the fraction they contribute. Meant for reductions.
HRESULT ResampleAreaAverage(const PixelArea& dst, const ConstPixelArea& src, bool forceOpaque,
                            int32_t level);

// Bilinear with pixel centres aligned, for enlargements and mild reductions. An axis that
// shrinks by more than half takes area averaging instead, since two taps would skip source
// pixels there and alias.
HRESULT ResampleBilinear(const PixelArea& dst, const ConstPixelArea& src, bool forceOpaque,
                         int32_t level);

}  // namespace velmora
