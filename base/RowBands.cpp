#include "base/RowBands.h"

#include <algorithm>

RowBandPlan PlanRowBands(int32_t first, int32_t count, int64_t pixelsPerRow, int32_t unit) {
    if (count <= 0) return {first, 0, 1, 0};
    unit = std::max(unit, 1);
    const int64_t width = std::max<int64_t>(pixelsPerRow, 1);
    // Enough rows for the least work a band is worth, and few enough bands for the cap.
    int64_t rows = std::max<int64_t>((kMinBandPixels + width - 1) / width,
                                     (int64_t{count} + kMaxBands - 1) / kMaxBands);
    rows = (rows + unit - 1) / unit * unit;
    rows = std::min<int64_t>(rows, count);
    const auto perBand = static_cast<int32_t>(rows);
    return {first, count, perBand, static_cast<int32_t>((int64_t{count} + rows - 1) / rows)};
}

uint32_t BandThreads(int32_t workerCount, uint32_t processorCount) {
    if (workerCount < 2 || processorCount < 2) return 1;
    return std::min(static_cast<uint32_t>(workerCount), processorCount);
}
