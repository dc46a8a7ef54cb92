#include "AreaAverage.h"

#include <algorithm>
#include <vector>

namespace {

// How much of source cell s lies in target cell d when n source cells map onto m target
// cells, in units of 1/m of a source cell: target cell d covers [d * n, (d + 1) * n) and source
// cell s covers [s * m, (s + 1) * m) on a common scale, so the overlaps are exact integers that
// add up to n for every target cell.
struct Span {
    int32_t first;                 // first source cell that overlaps
    std::vector<int64_t> weights;  // overlap of cells first, first + 1, ...
};

std::vector<Span> Spans(int32_t n, int32_t m) {
    std::vector<Span> spans(size_t(m), Span{});
    for (int32_t d = 0; d < m; ++d) {
        const int64_t begin = int64_t(d) * n;
        const int64_t end = begin + n;
        Span& span = spans[size_t(d)];
        span.first = int32_t(begin / m);
        for (int64_t s = span.first; s * m < end; ++s)
            span.weights.push_back(std::min(end, (s + 1) * m) - std::max(begin, s * m));
    }
    return spans;
}

}  // namespace

Image AreaAverage(const Image& source, int32_t width, int32_t height) {
    const std::vector<Span> columns = Spans(source.width, width);
    const std::vector<Span> rows = Spans(source.height, height);

    // Horizontal pass: sums of each row over each target column, still scaled by source.width.
    std::vector<int64_t> across(size_t(source.height) * size_t(width) * 4);
    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* row = source.Row(y);
        int64_t* out = across.data() + size_t(y) * size_t(width) * 4;
        for (int32_t d = 0; d < width; ++d) {
            const Span& span = columns[size_t(d)];
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const uint8_t* p = row + (size_t(span.first) + k) * 4;
                for (int c = 0; c < 4; ++c)
                    out[size_t(d) * 4 + size_t(c)] += span.weights[k] * p[c];
            }
        }
    }

    // Vertical pass, then one rounded division by the whole area.
    Image target(width, height);
    const int64_t area = int64_t(source.width) * source.height;
    std::vector<int64_t> sum(size_t(width) * 4);
    for (int32_t d = 0; d < height; ++d) {
        std::fill(sum.begin(), sum.end(), 0);
        const Span& span = rows[size_t(d)];
        for (size_t k = 0; k < span.weights.size(); ++k) {
            const int64_t* in = across.data() + (size_t(span.first) + k) * size_t(width) * 4;
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += span.weights[k] * in[i];
        }
        uint8_t* out = target.Row(d);
        for (size_t i = 0; i < sum.size(); ++i) out[i] = uint8_t((sum[i] + area / 2) / area);
    }
    return target;
}
