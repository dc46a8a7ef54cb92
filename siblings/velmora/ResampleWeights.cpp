/*
 * Each filter describes its runs as a lambda over output positions, and Tabulate turns that into
 * the integer table. As the lambda is run twice, it must yield the same pairs both times. Filters
 * need not normalise what they hand over, since Tabulate divides each run by its total; that total
 * must not be zero. Plain linear and cubic calls go through the mapped overloads, while the plain
 * box has its own integer arithmetic.
 */
#include "siblings/velmora/ResampleWeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Each filter below walks its output positions in order and, for each, hands the
// (source position, weight) pairs of its run in ascending source order to `add`; a
// position may come more than once (a cubic's taps clamped to an edge) and its weights
// add up. Tabulate walks it twice: once to learn where runs start and the longest run,
// once to fill in; then it rounds each run to integers.
template <typename WalkRuns>
void Tabulate(int32_t srcCount, int32_t dstCount, int32_t bits, WalkRuns walk, AxisWeights* out) {
    AxisWeights& table = *out;
    table.taps = 0;
    table.bits = bits;
    table.first.assign(static_cast<size_t>(dstCount), std::numeric_limits<int32_t>::max());
    walk([&table](int32_t d, int32_t s, double) {
        int32_t& first = table.first[static_cast<size_t>(d)];
        first = std::min(first, s);
        // Ascending order matters here: positions 5 then 3 would measure one tap instead of three.
        table.taps = std::max(table.taps, s - first + 1);
    });
    // With 10 source positions and 4 taps, a run starting at 8 moves to 6, and its weights land in
    // the last two slots.
    for (int32_t& first : table.first) first = std::min(first, srcCount - table.taps);
    const size_t taps = static_cast<size_t>(table.taps);
    // Zeroed on every call, because the second walk adds to what is there and the vector may hold
    // an earlier table.
    table.exact.assign(static_cast<size_t>(dstCount) * taps, 0.0);
    walk([&table, taps](int32_t d, int32_t s, double weight) {
        table.exact[static_cast<size_t>(d) * taps +
                    static_cast<size_t>(s - table.first[static_cast<size_t>(d)])] += weight;
    });
    table.weights.resize(table.exact.size());
    const double unit = std::ldexp(1.0, bits);
    for (size_t run = 0; run < table.exact.size(); run += taps) {
        double total = 0;
        for (size_t k = 0; k < taps; ++k) total += table.exact[run + k];
        double sum = 0;
        int64_t rounded = 0;
        for (size_t k = 0; k < taps; ++k) {
            sum += table.exact[run + k];
            // Three equal weights at 13 bits give running sums 2731, 5461 and 8192, so the weights
            // are 2731, 2730 and 2731. The last quotient is exactly 1, as sum repeats the
            // additions of total. Floor also rounds negative sums to nearest, which a bare cast
            // would not.
            const auto next = static_cast<int64_t>(std::floor(sum / total * unit + 0.5));
            table.weights[run + k] = static_cast<int32_t>(next - rounded);
            rounded = next;
        }
    }
}

AxisMapping WholeAxis(int32_t srcCount, int32_t dstCount) {
    return {0.0, static_cast<double>(srcCount) / dstCount};
}

}  // namespace

double CatmullRom(double t) {
    t = std::fabs(t);
    // The kernel is 1 at zero and 0 at distances 1 and 2. Halfway between two positions the four
    // taps weigh -0.0625, 0.5625, 0.5625 and -0.0625.
    if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
    if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    return 0;
}

void AreaWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table) {
    // Positions in units of 1 / dstCount of a source pixel keep every boundary an integer,
    // so the coverage of each source pixel is exact.
    const int64_t src = srcCount;
    const int64_t dst = dstCount;
    Tabulate(
        srcCount, dstCount, kWeightBits,
        [src, dst](auto add) {
            for (int64_t d = 0; d < dst; ++d) {
                // For 3 source and 2 output positions, output 0 spans 0 to 3 and source pixels are
                // 2 wide, so the weights are 2/3 and 1/3. The products need 64 bits.
                const int64_t lo = d * src;
                const int64_t hi = lo + src;
                for (int64_t s = lo / dst; s * dst < hi; ++s) {
                    const int64_t covered = std::min(hi, (s + 1) * dst) - std::max(lo, s * dst);
                    add(static_cast<int32_t>(d), static_cast<int32_t>(s),
                        static_cast<double>(covered) / static_cast<double>(src));
                }
            }
        },
        table);
}

void AreaWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table) {
    const double end = srcCount;
    const int32_t last = srcCount - 1;
    Tabulate(
        srcCount, dstCount, kWeightBits,
        [map, end, last, dstCount](auto add) {
            for (int32_t d = 0; d < dstCount; ++d) {
                const double lo = std::clamp(map.origin + d * map.scale, 0.0, end);
                const double hi = std::clamp(map.origin + (d + 1) * map.scale, 0.0, end);
                // Nothing of the source is covered, for instance when the interval lies wholly
                // past an edge. One full weight keeps the run's total above zero; lo may equal
                // srcCount, hence the clamp to last.
                if (!(hi > lo)) {
                    add(d, std::clamp(static_cast<int32_t>(lo), 0, last), 1.0);
                    continue;
                }
                for (auto s = static_cast<int32_t>(lo); s < hi && s <= last; ++s) {
                    const double covered = std::min(hi, s + 1.0) - std::max(lo, double(s));
                    // An interval from -0.5 to 1.5 is cut to 0 to 1.5 and hands over 1 and 0.5,
                    // which become 2/3 and 1/3.
                    if (covered > 0) add(d, s, covered);
                }
            }
        },
        table);
}

void LinearWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table) {
    LinearWeights(srcCount, dstCount, WholeAxis(srcCount, dstCount), table);
}

void LinearWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table) {
    const double scale = map.scale;
    const double origin = map.origin;
    const int32_t last = srcCount - 1;
    Tabulate(
        srcCount, dstCount, kWeightBits,
        [origin, scale, last, dstCount](auto add) {
            for (int32_t d = 0; d < dstCount; ++d) {
                const double x = origin + (d + 0.5) * scale - 0.5;
                if (x <= 0) {
                    add(d, 0, 1.0);
                } else if (x >= last) {
                    add(d, last, 1.0);
                } else {
                    const double left = std::floor(x);
                    const double fraction = x - left;
                    const auto s = static_cast<int32_t>(left);
                    add(d, s, 1.0 - fraction);
                    // A sample exactly on a source position stays a single pair, so an axis of
                    // unchanged size gets one tap. Here x is below last, so s + 1 is within the
                    // source.
                    if (fraction > 0) add(d, s + 1, fraction);
                }
            }
        },
        table);
}

void CubicWeights(int32_t srcCount, int32_t dstCount, AxisWeights* table) {
    CubicWeights(srcCount, dstCount, WholeAxis(srcCount, dstCount), table);
}

void CubicWeights(int32_t srcCount, int32_t dstCount, AxisMapping map, AxisWeights* table) {
    const double scale = map.scale;
    const double origin = map.origin;
    // Enlarging keeps the kernel at its natural width; only a scale above 1 widens it.
    const double stretch = std::max(1.0, scale);
    const double radius = 2 * stretch;
    const int32_t last = srcCount - 1;
    Tabulate(
        srcCount, dstCount, kCubicWeightBits,
        [=](auto add) {
            for (int32_t d = 0; d < dstCount; ++d) {
                const double x = origin + (d + 0.5) * scale - 0.5;
                // Both ends are exclusive, as the kernel is zero at the radius: x = 0.5 with
                // radius 2 visits -1 to 2.
                const auto lo = static_cast<int64_t>(std::floor(x - radius)) + 1;
                const auto hi = static_cast<int64_t>(std::ceil(x + radius)) - 1;
                for (int64_t s = lo; s <= hi; ++s) {
                    const double weight = CatmullRom((static_cast<double>(s) - x) / stretch);
                    // The weight comes from the unclamped position. At x = 0.5, taps -1 and 0 both
                    // land on position 0 and add up to 0.5. Skipping zeros keeps them from
                    // lengthening runs.
                    if (weight != 0)
                        add(d, static_cast<int32_t>(std::clamp<int64_t>(s, 0, last)), weight);
                }
            }
        },
        table);
}

}  // namespace velmora
