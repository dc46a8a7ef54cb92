// Weight tables of the separable resampler, one per axis, filled in place so that a
// caller's tables keep their memory from one call to the next. Every output position
// reads a contiguous run of `taps` input positions starting at first[d]; all runs have the
// same length so that the vector loops see one shape, and a run shorter than `taps` is
// padded with zero weights (its start moved left near the input's end, so that every run
// stays inside the input). The weights of one output position sum to 1.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct AxisWeights {
    int32_t taps = 0;
    std::vector<int32_t> first;  // one per output position
    std::vector<float> weights;  // `taps` per output position
};

// Box filter over the exact source interval each output position covers: output d covers
// [d, d + 1) * srcCount / dstCount, and each source position weighs by how much of it lies
// inside, so the edges of the interval contribute their fraction.
void AreaWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table);

// Linear interpolation with pixel centres aligned: output d samples the source at
// (d + 0.5) * srcCount / dstCount - 0.5, held to the first and last source positions.
void LinearWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table);

}  // namespace velmora
