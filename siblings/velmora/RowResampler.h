// Resizing a picture whose rows arrive one at a time, top to bottom, as a decoder delivers
// them: each output row is written as soon as the last source row it reads is in, and only
// what later output rows still read is held (the source rows of the current vertical run
// when the rows go first, their filtered lines when the columns do). The bytes are those
// ResampleSeparable gives for the whole picture, the pass order chosen alike.
//
// A strong reduction reads many source rows for each output row. Holding them (or their
// lines) would cost memory in proportion to the reduction, so there each incoming row is
// weighed into a running total for every output row whose run holds it instead: the sums
// are exact integers, so adding them row by row gives the same totals in any order, and
// memory is one total per output row whose run is open, a bounded number.
#pragma once

#include <cstdint>
#include <vector>

#include "siblings/velmora/PixelArea.h"
#include "siblings/velmora/Resample.h"
#include "siblings/velmora/ResamplePasses.h"
#include "siblings/velmora/ResampleRows.h"

namespace velmora {

class RowResampler {
public:
    // Resizes a srcWidth x srcHeight picture into dst, which must stay valid until the last
    // row is pushed. E_OUTOFMEMORY for the tables and lines, nothing else started.
    HRESULT Start(const PixelArea& dst, int32_t srcWidth, int32_t srcHeight, bool ignoreAlpha,
                  int32_t level, AxisFilter columns, AxisFilter rows);

    // Where the next source row goes (srcWidth pixels), valid until Push.
    BYTE* NextRow();
    // Takes the row written at NextRow and writes every output row it completes.
    void Push();

    // Whether every output row is written.
    bool Complete() const { return written_ == dst_.height; }

private:
    enum class Road { Copy, RowsFirst, ColumnsFirst };

    size_t SourceRowBytes() const { return static_cast<size_t>(srcWidth_) * kBytesPerPixel; }
    void FilterIntoRing(int32_t row);
    void AddToTotals(int32_t row);
    void WriteCompleteRows();
    void WriteFromTotals(int32_t y, BYTE* out);
    int32_t* TotalsOf(int32_t y) {
        return totals_.data() + static_cast<size_t>(y % openRuns_) * totalValues_;
    }

    PixelArea dst_{};
    int32_t srcWidth_ = 0;
    bool ignoreAlpha_ = false;
    Road road_ = Road::Copy;
    ResampleRowKernels kernels_{};
    int32_t received_ = 0;  // source rows pushed
    int32_t written_ = 0;   // output rows written

    PassTables tables_;
    // The line between the passes (rows first) or the weighted source row (columns first).
    std::vector<int16_t> line_;
    // Rows first: the source rows from heldFirst_ on, compacted to the front when full.
    std::vector<BYTE> sourceRows_;
    int32_t heldFirst_ = 0;
    int32_t heldCount_ = 0;
    int32_t heldCapacity_ = 0;
    // Columns first: the incoming source row, and one filtered line per vertical tap, the
    // line of source row r in slot r mod taps.
    std::vector<BYTE> sourceRow_;
    std::vector<int16_t> lines_;
    std::vector<const int16_t*> taps_;
    // Summed: the vertical pass's totals of the output rows from written_ on whose runs are
    // open, that of row y in slot y mod openRuns_, each of totalValues_ values (a source
    // row's when the rows go first, an output row's when the columns do).
    bool summed_ = false;
    int32_t openRuns_ = 1;
    size_t totalValues_ = 0;
    std::vector<int32_t> totals_;
};

}  // namespace velmora
