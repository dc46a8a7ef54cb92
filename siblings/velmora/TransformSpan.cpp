#include "siblings/velmora/TransformSpan.h"

#include <cmath>

namespace velmora {

namespace {

// Narrows [*first, *end) to the pixels of row `cy` (a centre) whose distance inside edge e
// passes `passes`, searching on the side the edge's normal makes monotonic.
template <class Test>
void KeepPassing(const TurnOutline& q, int e, double cy, Test passes, int32_t* first,
                 int32_t* end) {
    // DistanceInside's expression for this edge, in its order.
    const auto pass = [&](int32_t x) {
        return passes(q.normal[e].x * (x + 0.5) + q.normal[e].y * cy + q.offset[e]);
    };
    const double nx = q.normal[e].x;
    if (*first >= *end) return;
    if (nx == 0) {
        if (!pass(*first)) *end = *first;
        return;
    }
    // The first pixel of [lo, hi) where pass(x) == rising, hi when none.
    const bool rising = nx > 0;
    int32_t lo = *first, hi = *end;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (pass(mid) == rising)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (rising)
        *first = lo;
    else
        *end = lo;
}

bool IsFinite(const TurnOutline& q) {
    for (int e = 0; e < 4; ++e)
        if (!std::isfinite(q.normal[e].x) || !std::isfinite(q.normal[e].y) ||
            !std::isfinite(q.offset[e]))
            return false;
    return true;
}

}  // namespace

TurnSpan RowSpan(const TurnOutline& q, int32_t width, int32_t y) {
    // An outline that is not finite leaves every pixel to CoveredShare.
    if (!IsFinite(q)) return {0, width, width, width};
    const double cy = y + 0.5;
    TurnSpan s{0, width, 0, width};
    for (int e = 0; e < 4; ++e) {
        KeepPassing(
            q, e, cy, [](double d) { return d > -kHalfDiagonal; }, &s.coveredFirst, &s.coveredEnd);
        KeepPassing(
            q, e, cy, [](double d) { return d >= kHalfDiagonal; }, &s.fullFirst, &s.fullEnd);
    }
    if (s.coveredFirst >= s.coveredEnd) return {0, 0, 0, 0};
    if (s.fullFirst >= s.fullEnd) s.fullFirst = s.fullEnd = s.coveredEnd;
    return s;
}

}  // namespace velmora
