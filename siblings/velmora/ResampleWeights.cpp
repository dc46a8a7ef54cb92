#include "siblings/velmora/ResampleWeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Each filter below walks its output positions in order and, for each, hands the non-zero
// (source position, weight) pairs of its run in ascending source order to `add`. Tabulate
// walks it twice: once to learn where runs start and the longest run, once to fill in.
template <typename WalkRuns>
void Tabulate(int32_t srcCount, int32_t dstCount, WalkRuns walk, AxisWeights* out) {
    AxisWeights& table = *out;
    table.taps = 0;
    table.first.assign(static_cast<size_t>(dstCount), std::numeric_limits<int32_t>::max());
    walk([&table](int32_t d, int32_t s, double) {
        int32_t& first = table.first[static_cast<size_t>(d)];
        first = std::min(first, s);
        table.taps = std::max(table.taps, s - first + 1);
    });
    for (int32_t& first : table.first) first = std::min(first, srcCount - table.taps);
    table.weights.assign(static_cast<size_t>(dstCount) * static_cast<size_t>(table.taps), 0.f);
    walk([&table](int32_t d, int32_t s, double weight) {
        const size_t row = static_cast<size_t>(d) * static_cast<size_t>(table.taps);
        table.weights[row + static_cast<size_t>(s - table.first[static_cast<size_t>(d)])] =
            static_cast<float>(weight);
    });
}

}  // namespace

void AreaWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table) {
    // Positions in units of 1 / dstCount of a source pixel keep every boundary an integer,
    // so the coverage of each source pixel is exact.
    const int64_t src = srcCount;
    const int64_t dst = dstCount;
    Tabulate(srcCount, dstCount, [src, dst](auto add) {
        for (int64_t d = 0; d < dst; ++d) {
            const int64_t lo = d * src;
            const int64_t hi = lo + src;
            for (int64_t s = lo / dst; s * dst < hi; ++s) {
                const int64_t covered = std::min(hi, (s + 1) * dst) - std::max(lo, s * dst);
                add(static_cast<int32_t>(d), static_cast<int32_t>(s),
                    static_cast<double>(covered) / static_cast<double>(src));
            }
        }
    }, table);
}

void LinearWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table) {
    const double scale = static_cast<double>(srcCount) / dstCount;
    const int32_t last = srcCount - 1;
    Tabulate(srcCount, dstCount, [scale, last, dstCount](auto add) {
        for (int32_t d = 0; d < dstCount; ++d) {
            const double x = (d + 0.5) * scale - 0.5;
            if (x <= 0) {
                add(d, 0, 1.0);
            } else if (x >= last) {
                add(d, last, 1.0);
            } else {
                const double left = std::floor(x);
                const double fraction = x - left;
                const auto s = static_cast<int32_t>(left);
                add(d, s, 1.0 - fraction);
                if (fraction > 0) add(d, s + 1, fraction);
            }
        }
    }, table);
}

}  // namespace velmora
