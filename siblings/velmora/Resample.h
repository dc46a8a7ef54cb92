// Resizing of 32-bit pixel areas, colours weighted by alpha (see ResampleRows.h). Every
// filter is separable: per call it tabulates one weight table per axis, then runs one pass
// per axis, in the order that costs less for the two sizes (rows first: each output row
// blends its source rows into a line and filters that line into the row; columns first:
// each source row read is filtered once and the output rows blend those lines), so the work
// is proportional to the source and output pixels whatever their shapes. Equal sizes copy
// the pixels.
//
// The callers have checked the areas (IsValidArea) and that they do not overlap. The only
// failure is running out of memory for the tables and the lines: E_OUTOFMEMORY, with dst
// untouched. ignoreAlpha (the interface's forceOpaque) reads every source alpha as 255 and
// writes alpha 255.
#pragma once

#include <cstdint>

#include "siblings/velmora/AxisMapping.h"
#include "siblings/velmora/PixelArea.h"

namespace velmora {

enum class AxisFilter {
    Area,    // the mean of the exact source interval each output pixel covers
    Linear,  // linear interpolation between pixel centres
    Cubic,   // Catmull-Rom between pixel centres, widened when reducing
};

// The general form: one filter per axis. An exact 2x reduction that weighs every block
// evenly averages its blocks directly, with the bytes of the general passes.
HRESULT ResampleSeparable(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                          int32_t level, AxisFilter columns, AxisFilter rows);

// The two passes alone, whatever the sizes: what the shortcuts above must equal.
HRESULT ResampleInPasses(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                         int32_t level, AxisFilter columns, AxisFilter rows);

struct MappedAxis {
    AxisFilter filter;
    AxisMapping map;
};

// The two passes over mapped axes: dst pixel (x, y) filters the source around where the
// columns' and rows' mappings place it.
HRESULT ResampleMapped(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                       int32_t level, MappedAxis columns, MappedAxis rows);

// Area averaging on both axes.
HRESULT ResampleAreaAverage(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                            int32_t level);

// Bilinear with pixel centres aligned, for enlargements and mild reductions. An axis that
// shrinks by more than half takes area averaging instead, since two taps would skip source
// pixels there and alias.
HRESULT ResampleBilinear(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                         int32_t level);

// Catmull-Rom on both axes: sharper than bilinear, results held to 0..255.
HRESULT ResampleCubic(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                      int32_t level);

// Area averaging on an axis that shrinks and linear interpolation on one that grows.
AxisFilter AreaOrLinear(int32_t srcCount, int32_t dstCount);

}  // namespace velmora
