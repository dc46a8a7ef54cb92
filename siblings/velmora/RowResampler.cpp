#include "siblings/velmora/RowResampler.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace velmora {

namespace {

// Rows arrive once, so every output row's run must start no earlier than the last one's; a
// cubic's run that falls exactly on one source row is trimmed to it and may start later
// than the next run. Each run is moved to start where the earliest run from it on starts,
// its weights placed at their rows and zeros around them, taps widened to fit: zero
// weights add nothing to the integer sums, so the bytes stay the same.
void MakeRunsMonotonic(int32_t srcCount, AxisWeights* table) {
    const size_t count = table->first.size();
    const int32_t taps = table->taps;
    std::vector<int32_t> first(count);
    int32_t widened = taps;
    for (bool changed = true; changed;) {
        changed = false;
        int32_t lowest = srcCount;
        for (size_t d = count; d-- > 0;) {
            lowest = std::min({lowest, table->first[d], srcCount - widened});
            first[d] = lowest;
            if (table->first[d] + taps - lowest > widened) {
                widened = table->first[d] + taps - lowest;
                changed = true;
            }
        }
    }
    if (widened == taps && first == table->first) return;
    std::vector<int32_t> weights(count * static_cast<size_t>(widened), 0);
    for (size_t d = 0; d < count; ++d) {
        const auto shift = static_cast<size_t>(table->first[d] - first[d]);
        for (size_t k = 0; k < static_cast<size_t>(taps); ++k)
            weights[d * static_cast<size_t>(widened) + shift + k] =
                table->weights[d * static_cast<size_t>(taps) + k];
    }
    table->first = std::move(first);
    table->weights = std::move(weights);
    table->taps = widened;
}

// The most output rows whose runs hold one source row, for runs that never start earlier
// than the one before.
int32_t MostOpenRuns(const AxisWeights& rows) {
    const size_t count = rows.first.size();
    size_t most = 1;
    size_t last = 0;
    for (size_t y = 0; y < count; ++y) {
        last = std::max(last, y);
        while (last + 1 < count && rows.first[last + 1] < rows.first[y] + rows.taps) ++last;
        most = std::max(most, last - y + 1);
    }
    return static_cast<int32_t>(most);
}

void AddWeighted(const int16_t* values, int32_t weight, size_t count, int32_t* totals) {
    for (size_t i = 0; i < count; ++i) totals[i] += weight * values[i];
}

}  // namespace

HRESULT RowResampler::Start(const PixelArea& dst, int32_t srcWidth, int32_t srcHeight,
                            bool ignoreAlpha, int32_t level, AxisFilter columns, AxisFilter rows) {
    dst_ = dst;
    srcWidth_ = srcWidth;
    ignoreAlpha_ = ignoreAlpha;
    kernels_ = RowKernelsFor(level);
    received_ = written_ = 0;
    road_ = Road::Copy;
    summed_ = false;
    if (srcWidth == dst.width && srcHeight == dst.height) return S_OK;
    try {
        Tabulate(columns, srcWidth, dst.width, &tables_.columns);
        Tabulate(rows, srcHeight, dst.height, &tables_.rows);
        // The order the whole-picture road takes for these tables, before they are widened.
        const bool columnsFirst = ColumnsGoFirst(srcWidth, srcHeight, dst.width, dst.height,
                                                 tables_.columns, tables_.rows);
        MakeRunsMonotonic(srcHeight, &tables_.rows);
        tables_.Pair();
        SizeLine(line_, srcWidth);
        const auto taps = static_cast<size_t>(tables_.rows.taps);
        const auto dstValues = static_cast<size_t>(dst.width) * kBytesPerPixel;
        openRuns_ = MostOpenRuns(tables_.rows);
        // Twice a run when the rows go first, so that a compaction moves at most one source
        // row per row taken; never more rows than the picture has.
        heldCapacity_ = std::min(2 * tables_.rows.taps, srcHeight);
        // A total takes four bytes a value: the held rows' one, the lines' two.
        summed_ = columnsFirst ? tables_.rows.taps > 2 * openRuns_ : heldCapacity_ > 4 * openRuns_;
        road_ = columnsFirst ? Road::ColumnsFirst : Road::RowsFirst;
        if (summed_) {
            sourceRow_.resize(SourceRowBytes());
            if (columnsFirst) lines_.resize(dstValues);
            totalValues_ = columnsFirst ? dstValues : SourceRowBytes();
            totals_.assign(static_cast<size_t>(openRuns_) * totalValues_, 0);
        } else if (columnsFirst) {
            sourceRow_.resize(SourceRowBytes());
            lines_.resize(taps * dstValues);
            taps_.resize(static_cast<size_t>(PairedTaps(tables_.rows.taps)));
        } else {
            sourceRows_.resize(static_cast<size_t>(heldCapacity_) * SourceRowBytes());
            heldFirst_ = heldCount_ = 0;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

BYTE* RowResampler::NextRow() {
    if (summed_) return sourceRow_.data();
    switch (road_) {
        case Road::Copy:
            return dst_.pixels + ptrdiff_t{received_} * dst_.pitch;
        case Road::ColumnsFirst:
            return sourceRow_.data();
        case Road::RowsFirst:
            break;
    }
    if (heldCount_ == heldCapacity_) {
        // The output rows still to come read no row above the next one's run (which may
        // start below the rows in).
        const int32_t keepFirst =
            written_ < dst_.height
                ? std::min(tables_.rows.first[static_cast<size_t>(written_)], received_)
                : received_;
        const int32_t dropped = keepFirst - heldFirst_;
        std::memmove(sourceRows_.data(), sourceRows_.data() + dropped * SourceRowBytes(),
                     (heldCount_ - dropped) * SourceRowBytes());
        heldFirst_ = keepFirst;
        heldCount_ -= dropped;
    }
    return sourceRows_.data() + heldCount_ * SourceRowBytes();
}

void RowResampler::Push() {
    const int32_t row = received_++;
    switch (road_) {
        case Road::Copy:
            if (ignoreAlpha_) {
                BYTE* out = dst_.pixels + ptrdiff_t{row} * dst_.pitch;
                for (size_t alpha = 3; alpha < SourceRowBytes(); alpha += kBytesPerPixel)
                    out[alpha] = 255;
            }
            written_ = received_;
            return;
        case Road::RowsFirst:
            if (summed_)
                AddToTotals(row);
            else
                ++heldCount_;
            break;
        case Road::ColumnsFirst:
            if (summed_)
                AddToTotals(row);
            else
                FilterIntoRing(row);
            break;
    }
    WriteCompleteRows();
}

// Every output row not written yet whose run has begun holds `row`: a row complete before
// it was written as soon as its last row came in.
void RowResampler::AddToTotals(int32_t row) {
    const AxisWeights& columns = tables_.columns;
    const AxisWeights& rows = tables_.rows;
    if (written_ == dst_.height || row < rows.first[static_cast<size_t>(written_)]) return;
    kernels_.weighRow(sourceRow_.data(), srcWidth_, ignoreAlpha_, line_.data());
    const int16_t* values = line_.data();
    if (road_ == Road::ColumnsFirst) {
        kernels_.filterToLine(line_.data(), columns.first.data(), tables_.columnWeights.data(),
                              columns.taps, columns.bits, dst_.width, lines_.data());
        values = lines_.data();
    }
    for (int32_t y = written_; y < dst_.height && rows.first[static_cast<size_t>(y)] <= row; ++y) {
        const int32_t weight =
            rows.weights[static_cast<size_t>(y) * static_cast<size_t>(rows.taps) +
                         static_cast<size_t>(row - rows.first[static_cast<size_t>(y)])];
        if (weight != 0) AddWeighted(values, weight, totalValues_, TotalsOf(y));
    }
}

// The vertical pass's rounding of the totals, then what the held rows' road does with its
// sums: the horizontal pass (rows first) or the finished pixels (columns first).
void RowResampler::WriteFromTotals(int32_t y, BYTE* out) {
    const AxisWeights& columns = tables_.columns;
    const int32_t bits = tables_.rows.bits;
    int32_t* totals = TotalsOf(y);
    const size_t pixels = totalValues_ / kBytesPerPixel;
    for (size_t x = 0; x < pixels; ++x) {
        int32_t sums[4];
        for (size_t c = 0; c < 4; ++c) sums[c] = RoundShift(totals[x * 4 + c], bits);
        if (road_ == Road::RowsFirst)
            StoreLinePixel(sums, line_.data() + x * 4);
        else
            StoreFinishedPixel(sums, out + x * 4);
    }
    if (road_ == Road::RowsFirst)
        kernels_.filterToPixels(line_.data(), columns.first.data(), tables_.columnWeights.data(),
                                columns.taps, columns.bits, dst_.width, out);
    std::fill_n(totals, totalValues_, 0);
}

// Rows above the next output row's run are read by no output row still to come.
void RowResampler::FilterIntoRing(int32_t row) {
    const AxisWeights& columns = tables_.columns;
    const AxisWeights& rows = tables_.rows;
    if (written_ == dst_.height || row < rows.first[static_cast<size_t>(written_)]) return;
    const auto slot = static_cast<size_t>(row % rows.taps);
    kernels_.weighRow(sourceRow_.data(), srcWidth_, ignoreAlpha_, line_.data());
    kernels_.filterToLine(line_.data(), columns.first.data(), tables_.columnWeights.data(),
                          columns.taps, columns.bits, dst_.width,
                          lines_.data() + slot * static_cast<size_t>(dst_.width) * kBytesPerPixel);
}

void RowResampler::WriteCompleteRows() {
    const AxisWeights& columns = tables_.columns;
    const AxisWeights& rows = tables_.rows;
    const auto stride = static_cast<size_t>(PairedTaps(rows.taps));
    const auto lineValues = static_cast<size_t>(dst_.width) * kBytesPerPixel;
    while (written_ < dst_.height) {
        const auto y = static_cast<size_t>(written_);
        const int32_t top = rows.first[y];
        if (top + rows.taps > received_) return;
        const int16_t* weights = tables_.rowWeights.data() + y * stride;
        BYTE* out = dst_.pixels + ptrdiff_t{written_} * dst_.pitch;
        if (summed_) {
            WriteFromTotals(written_, out);
        } else if (road_ == Road::RowsFirst) {
            const auto rowBytes = static_cast<ptrdiff_t>(SourceRowBytes());
            kernels_.blendRows(sourceRows_.data() + (top - heldFirst_) * rowBytes, rowBytes,
                               weights, rows.taps, rows.bits, srcWidth_, ignoreAlpha_,
                               line_.data());
            kernels_.filterToPixels(line_.data(), columns.first.data(),
                                    tables_.columnWeights.data(), columns.taps, columns.bits,
                                    dst_.width, out);
        } else {
            for (int32_t k = 0; k < rows.taps; ++k)
                taps_[static_cast<size_t>(k)] =
                    lines_.data() + static_cast<size_t>((top + k) % rows.taps) * lineValues;
            // The padding tap weighs 0; any line will do.
            if (stride > static_cast<size_t>(rows.taps))
                taps_[static_cast<size_t>(rows.taps)] = taps_[0];
            kernels_.blendLines(taps_.data(), weights, rows.taps, rows.bits, dst_.width, out);
        }
        ++written_;
    }
}

}  // namespace velmora
