// Filter weights along one axis of a resample: which source samples make each
// destination sample, and by how much.
#pragma once

#include <cstdint>
#include <vector>

namespace quenlet {

struct AxisWeights {
    std::vector<int32_t> first;   // per destination sample: its first source sample
    std::vector<int32_t> count;   // per destination sample: how many consecutive samples
    std::vector<int32_t> offset;  // per destination sample: where its weights start
    std::vector<float> weights;   // normalised: the weights of one sample add up to 1
};

// Maps the source span [start, end) (in samples, within 0..sourceLength) onto
// destinationLength samples: area averaging when reducing, so that every source sample
// counts by the part of it a destination sample covers; linear interpolation between
// the two nearest samples when enlarging. Samples outside the span are never read, so
// one half of a side-by-side picture does not bleed into the other.
AxisWeights ComputeAxisWeights(double start, double end, int32_t sourceLength,
                               int32_t destinationLength);

}  // namespace quenlet
