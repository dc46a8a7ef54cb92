// The pieces of the two-pass resampler that the whole-picture road (Resample.cpp) and the
// row-by-row road (RowResampler.cpp) share, so that both give the same bytes for a picture:
// the weight tables, their 16-bit pairs, the line sizes and the choice of pass order.
#pragma once

#include <cstdint>
#include <vector>

#include "siblings/velmora/Resample.h"
#include "siblings/velmora/ResampleWeights.h"

namespace velmora {

void Tabulate(AxisFilter filter, int32_t srcCount, int32_t dstCount, AxisWeights* table);
// The same over a mapped axis, the source held to its srcCount positions.
void Tabulate(AxisFilter filter, int32_t srcCount, int32_t dstCount, AxisMapping map,
              AxisWeights* table);

// The table's weights in 16 bits, each run padded to an even length (see ResampleRows.h).
void PairWeights(const AxisWeights& table, std::vector<int16_t>* paired);

// Both axes' tables, and their weights paired for the passes.
struct PassTables {
    AxisWeights columns;
    AxisWeights rows;
    std::vector<int16_t> columnWeights;
    std::vector<int16_t> rowWeights;

    void Pair();
};

// A line of `width` pixels and the one beyond it that a padded pair of taps reads (zero).
void SizeLine(std::vector<int16_t>& line, int32_t width);

// Whether the horizontal pass goes first for these sizes and tables.
bool ColumnsGoFirst(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight,
                    const AxisWeights& columns, const AxisWeights& rows);

}  // namespace velmora
