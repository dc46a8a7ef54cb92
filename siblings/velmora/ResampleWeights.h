// Weight tables of the separable resampler, one per axis, filled in place so that a
// caller's tables keep their memory from one call to the next. Every output position
// reads a contiguous run of `taps` input positions starting at first[d]; all runs have the
// same length so that the vector loops see one shape, and a run shorter than `taps` is
// padded with zero weights (its start moved left near the input's end, so that every run
// stays inside the input).
//
// Weights are integers in units of 2^-bits. Each run's weights are rounded from their
// running sums, so they add up to exactly 2^bits: a uniform picture stays uniform, and a
// weight that is an exact multiple of 2^-bits (the halves and quarters of the 2x and 4x
// reductions) is kept exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "siblings/velmora/AxisMapping.h"

namespace velmora {

struct AxisWeights {
    int32_t taps = 0;
    int32_t bits = 0;
    std::vector<int32_t> first;    // one per output position
    std::vector<int32_t> weights;  // `taps` per output position
    std::vector<double> exact;     // the weights before rounding; scratch of the tabulation
};

// 2^-13 steps keep every weight inside 16 signed bits, as the paired multiplies of the
// passes take them, and a pass's sums of 16-bit values inside 31 bits.
constexpr int32_t kWeightBits = 13;
// The cubic's lobes overshoot by up to 14 % per axis, so it takes one bit fewer.
constexpr int32_t kCubicWeightBits = 12;

// Box filter over the exact source interval each output position covers: output d covers
// [d, d + 1) * srcCount / dstCount, and each source position weighs by how much of it lies
// inside, so the edges of the interval contribute their fraction.
void AreaWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table);

// Linear interpolation with pixel centres aligned: output d samples the source at
// (d + 0.5) * srcCount / dstCount - 0.5, held to the first and last source positions.
void LinearWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table);

// Catmull-Rom cubic at the same sample positions, stretched by the reduction factor when
// reducing so that it still covers every source position; taps beyond the edges read the
// edge position.
void CubicWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table);

// The three filters over a mapped axis, the source held to its srcCount positions: the
// box over the part of each output interval inside the source (the nearest position when
// none is), and the interpolations at the interval centres.
void AreaWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table);
void LinearWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table);
void CubicWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table);

// The Catmull-Rom kernel at distance t.
double CatmullRom(double t);

}  // namespace velmora
