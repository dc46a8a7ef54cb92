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

}  // namespace

HRESULT RowResampler::Start(const PixelArea& dst, int32_t srcWidth, int32_t srcHeight,
                            bool ignoreAlpha, int32_t level, AxisFilter columns, AxisFilter rows) {
    dst_ = dst;
    srcWidth_ = srcWidth;
    ignoreAlpha_ = ignoreAlpha;
    kernels_ = RowKernelsFor(level);
    received_ = written_ = 0;
    road_ = Road::Copy;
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
        if (columnsFirst) {
            sourceRow_.resize(SourceRowBytes());
            lines_.resize(taps * static_cast<size_t>(dst.width) * kBytesPerPixel);
            taps_.resize(static_cast<size_t>(PairedTaps(tables_.rows.taps)));
            road_ = Road::ColumnsFirst;
        } else {
            // Twice a run, so that a compaction moves at most one source row per row taken;
            // never more rows than the picture has.
            heldCapacity_ = std::min(2 * tables_.rows.taps, srcHeight);
            sourceRows_.resize(static_cast<size_t>(heldCapacity_) * SourceRowBytes());
            heldFirst_ = heldCount_ = 0;
            road_ = Road::RowsFirst;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

BYTE* RowResampler::NextRow() {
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
            ++heldCount_;
            break;
        case Road::ColumnsFirst:
            FilterIntoRing(row);
            break;
    }
    WriteCompleteRows();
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
        if (road_ == Road::RowsFirst) {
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
