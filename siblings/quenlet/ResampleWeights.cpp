/*
 * Turns a source span and a destination length into runs of weighted source samples.
 * ComputeAxisWeights limits the span to whole sample indices, chooses averaging or interpolation
 * by the step, and the chosen function appends one run per destination sample through AddSample.
 * Runs must be added in destination order, because first, count and offset are indexed by
 * destination position.
 */
#include "ResampleWeights.h"

#include <algorithm>
#include <cmath>

namespace quenlet {
namespace {

// The offset is taken before the weights go in, so it marks where this sample's own run begins in
// the shared list.
void AddSample(AxisWeights* axis, int32_t first, const float* weights, int32_t count) {
    axis->first.push_back(first);
    axis->count.push_back(count);
    axis->offset.push_back(static_cast<int32_t>(axis->weights.size()));
    axis->weights.insert(axis->weights.end(), weights, weights + count);
}

// Each source sample weighs by its overlap with [a, b). Five samples onto two give step 2.5: the
// first destination sample overlaps 1, 1 and 0.5, so its weights are 0.4, 0.4 and 0.2.
void AddAreaSamples(AxisWeights* axis, double start, double step, int32_t lowest, int32_t highest,
                    int32_t destinationLength) {
    std::vector<float> weights;
    for (int32_t i = 0; i < destinationLength; ++i) {
        const double a = start + step * i;
        const double b = a + step;
        const int32_t first = std::clamp(static_cast<int32_t>(std::floor(a)), lowest, highest);
        // Subtracting 1 leaves out a sample that merely begins at b; the lower bound `first` keeps
        // at least one sample in the run.
        const int32_t last = std::clamp(static_cast<int32_t>(std::ceil(b)) - 1, first, highest);
        weights.clear();
        double total = 0.0;
        for (int32_t j = first; j <= last; ++j) {
            const double cover = std::max(0.0, std::min(b, j + 1.0) - std::max(a, static_cast<double>(j)));
            weights.push_back(static_cast<float>(cover));
            total += cover;
        }
        // Rounding at the span's edges can leave a sliver of coverage only; weigh evenly then.
        for (float& w : weights)
            w = total > 0.0 ? static_cast<float>(w / total) : 1.0f / static_cast<float>(weights.size());
        AddSample(axis, first, weights.data(), static_cast<int32_t>(weights.size()));
    }
}

// Two samples onto four give unclamped positions -0.25, 0.25, 0.75 and 1.25: the outer ones become
// samples 0 and 1 alone, the inner ones mix 0.75/0.25 and 0.25/0.75.
void AddLinearSamples(AxisWeights* axis, double start, double step, int32_t lowest, int32_t highest,
                      int32_t destinationLength) {
    for (int32_t i = 0; i < destinationLength; ++i) {
        // Sample centres sit at half-integers: destination centre i + 0.5 maps to source
        // position start + (i + 0.5) * step, which lies between samples floor(x) and floor(x) + 1.
        const double x = std::clamp(start + (i + 0.5) * step - 0.5, static_cast<double>(lowest), static_cast<double>(highest));
        const int32_t left = static_cast<int32_t>(std::floor(x));
        const float fraction = static_cast<float>(x - left);
        if (left >= highest || fraction == 0.0f) {
            const float one = 1.0f;
            AddSample(axis, left, &one, 1);
        } else {
            const float pair[2] = {1.0f - fraction, fraction};
            AddSample(axis, left, pair, 2);
        }
    }
}

}  // namespace

AxisWeights ComputeAxisWeights(double start, double end, int32_t sourceLength,
                               int32_t destinationLength) {
    AxisWeights axis;
    axis.first.reserve(destinationLength);
    axis.count.reserve(destinationLength);
    axis.offset.reserve(destinationLength);
    // Both lengths must be at least 1. A sample cut by a fractional edge stays usable: end 2.5
    // gives highest 2.
    const int32_t lowest = std::clamp(static_cast<int32_t>(std::floor(start)), 0, sourceLength - 1);
    const int32_t highest =
        std::clamp(static_cast<int32_t>(std::ceil(end)) - 1, lowest, sourceLength - 1);
    const double step = (end - start) / destinationLength;
    if (step >= 1.0)
        AddAreaSamples(&axis, start, step, lowest, highest, destinationLength);
    else
        AddLinearSamples(&axis, start, step, lowest, highest, destinationLength);
    return axis;
}

}  // namespace quenlet
