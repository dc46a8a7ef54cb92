#include "siblings/velmora/Resample.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/ResamplePasses.h"
#include "siblings/velmora/ResampleRows.h"

namespace velmora {

namespace {

void CopyPixels(const PixelArea& dst, const ConstPixelArea& src, bool forceOpaque) {
    const size_t rowBytes = static_cast<size_t>(src.width) * kBytesPerPixel;
    for (int32_t y = 0; y < src.height; ++y) {
        BYTE* out = dst.pixels + y * dst.pitch;
        std::memcpy(out, src.pixels + y * src.pitch, rowBytes);
        if (forceOpaque)
            for (size_t alpha = 3; alpha < rowBytes; alpha += kBytesPerPixel) out[alpha] = 255;
    }
}

// The tables and lines of the last resize on this thread. They are resized, not made anew,
// for every frame, so a run of frames of one size allocates nothing.
struct ResizeScratch {
    PassTables tables;
    // The line between the passes (rows first) or the weighted source row (columns first).
    std::vector<int16_t> line;
    // When the columns go first: one filtered line per vertical tap, kept while the output
    // rows that read it last, the source row each holds, and the taps' line addresses.
    std::vector<int16_t> lines;
    std::vector<int32_t> held;
    std::vector<const int16_t*> taps;
};

void FilterRows(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha, int32_t level,
                ResizeScratch& scratch) {
    const ResampleRowKernels kernels = RowKernelsFor(level);
    const AxisWeights& columns = scratch.tables.columns;
    const AxisWeights& rows = scratch.tables.rows;
    const auto stride = static_cast<size_t>(PairedTaps(rows.taps));
    SizeLine(scratch.line, src.width);
    for (int32_t y = 0; y < dst.height; ++y) {
        const BYTE* run = src.pixels + rows.first[static_cast<size_t>(y)] * src.pitch;
        kernels.blendRows(run, src.pitch,
                          scratch.tables.rowWeights.data() + static_cast<size_t>(y) * stride,
                          rows.taps, rows.bits, src.width, ignoreAlpha, scratch.line.data());
        kernels.filterToPixels(scratch.line.data(), columns.first.data(),
                               scratch.tables.columnWeights.data(), columns.taps, columns.bits,
                               dst.width, dst.pixels + y * dst.pitch);
    }
}

// The horizontal pass first: each source row an output row reads is filtered once into a
// line of the output's width, held in slot (row mod taps) while the later output rows,
// whose runs start no earlier, still read it.
void FilterColumnsFirst(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                        int32_t level, ResizeScratch& scratch) {
    const ResampleRowKernels kernels = RowKernelsFor(level);
    const AxisWeights& columns = scratch.tables.columns;
    const AxisWeights& rows = scratch.tables.rows;
    const auto taps = static_cast<size_t>(rows.taps);
    const auto stride = static_cast<size_t>(PairedTaps(rows.taps));
    const size_t lineValues = static_cast<size_t>(dst.width) * kBytesPerPixel;
    SizeLine(scratch.line, src.width);
    scratch.lines.resize(taps * lineValues);
    scratch.held.assign(taps, -1);
    scratch.taps.resize(stride);
    for (int32_t y = 0; y < dst.height; ++y) {
        const int32_t top = rows.first[static_cast<size_t>(y)];
        for (size_t k = 0; k < taps; ++k) {
            const int32_t row = top + static_cast<int32_t>(k);
            const size_t slot = static_cast<size_t>(row) % taps;
            int16_t* line = scratch.lines.data() + slot * lineValues;
            if (scratch.held[slot] != row) {
                kernels.weighRow(src.pixels + row * src.pitch, src.width, ignoreAlpha,
                                 scratch.line.data());
                kernels.filterToLine(scratch.line.data(), columns.first.data(),
                                     scratch.tables.columnWeights.data(), columns.taps,
                                     columns.bits, dst.width, line);
                scratch.held[slot] = row;
            }
            scratch.taps[k] = line;
        }
        // The padding tap weighs 0; any line will do.
        if (stride > taps) scratch.taps[taps] = scratch.taps[0];
        kernels.blendLines(scratch.taps.data(),
                           scratch.tables.rowWeights.data() + static_cast<size_t>(y) * stride,
                           rows.taps, rows.bits, dst.width, dst.pixels + y * dst.pitch);
    }
}

// Whether this is an exact 2x reduction both ways whose filters weigh each block evenly.
// Linear interpolation halving with aligned centres samples midway between two pixels, so
// it is the 2x box too.
bool HalvesBothWays(const PixelArea& dst, const ConstPixelArea& src, AxisFilter columns,
                    AxisFilter rows) {
    const auto boxes = [](AxisFilter filter) {
        return filter == AxisFilter::Area || filter == AxisFilter::Linear;
    };
    return src.width == 2 * int64_t{dst.width} && src.height == 2 * int64_t{dst.height} &&
           boxes(columns) && boxes(rows);
}

void Halve(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha, int32_t level) {
    const HalveRowFn halveRow = RowKernelsFor(level).halveRow;
    for (int32_t y = 0; y < dst.height; ++y)
        halveRow(src.pixels + y * 2 * src.pitch, src.pitch, dst.width, ignoreAlpha,
                 dst.pixels + y * dst.pitch);
}

// Tabulates both axes with `tabulate` into this thread's scratch, then runs the passes in
// the cheaper order.
template <typename TabulateAxes>
HRESULT RunPasses(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha, int32_t level,
                  TabulateAxes tabulate) {
    try {
        thread_local ResizeScratch scratch;
        tabulate(&scratch.tables.columns, &scratch.tables.rows);
        scratch.tables.Pair();
        if (ColumnsGoFirst(src.width, src.height, dst.width, dst.height, scratch.tables.columns,
                           scratch.tables.rows))
            FilterColumnsFirst(dst, src, ignoreAlpha, level, scratch);
        else
            FilterRows(dst, src, ignoreAlpha, level, scratch);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace

void Tabulate(AxisFilter filter, int32_t srcCount, int32_t dstCount, AxisMapping map,
              AxisWeights* table) {
    switch (filter) {
        case AxisFilter::Area:
            return AreaWeights(srcCount, dstCount, map, table);
        case AxisFilter::Linear:
            return LinearWeights(srcCount, dstCount, map, table);
        case AxisFilter::Cubic:
            return CubicWeights(srcCount, dstCount, map, table);
    }
}

void Tabulate(AxisFilter filter, int32_t srcCount, int32_t dstCount, AxisWeights* table) {
    switch (filter) {
        case AxisFilter::Area:
            return AreaWeights(srcCount, dstCount, table);
        case AxisFilter::Linear:
            return LinearWeights(srcCount, dstCount, table);
        case AxisFilter::Cubic:
            return CubicWeights(srcCount, dstCount, table);
    }
}

void PairWeights(const AxisWeights& table, std::vector<int16_t>* paired) {
    const auto taps = static_cast<size_t>(table.taps);
    const auto stride = static_cast<size_t>(PairedTaps(table.taps));
    const size_t runs = table.first.size();
    paired->assign(runs * stride + kWeightTablePadding, 0);
    for (size_t run = 0; run < runs; ++run)
        for (size_t k = 0; k < taps; ++k)
            (*paired)[run * stride + k] = static_cast<int16_t>(table.weights[run * taps + k]);
}

void PassTables::Pair() {
    PairWeights(columns, &columnWeights);
    PairWeights(rows, &rowWeights);
}

void SizeLine(std::vector<int16_t>& line, int32_t width) {
    line.resize((static_cast<size_t>(width) + 1) * kBytesPerPixel);
    std::fill(line.end() - kBytesPerPixel, line.end(), int16_t{0});
}

// The work of each order, from its taps: rows first blends every output row across the
// source width, columns first weighs and filters each source row read once across the
// output width. Only the cheaper order keeps the work proportional to the source and output
// pixels on every shape (a wide short picture made tall and narrow needs the columns
// first). A horizontal tap costs about 1.5 vertical ones (its pixels are gathered from
// where each run starts) and weighing a pixel about a quarter; ties keep the rows first.
bool ColumnsGoFirst(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight,
                    const AxisWeights& columns, const AxisWeights& rows) {
    constexpr double kHorizontalTap = 1.5, kWeighing = 0.25;
    const double outputPixels = double(dstWidth) * dstHeight;
    const double rowsFirst =
        double(dstHeight) * srcWidth * rows.taps + outputPixels * columns.taps * kHorizontalTap;
    const double rowsRead = std::min(double(srcHeight), double(dstHeight) * rows.taps);
    const double columnsFirst =
        rowsRead * (srcWidth * kWeighing + double(dstWidth) * columns.taps * kHorizontalTap) +
        outputPixels * rows.taps;
    return columnsFirst < rowsFirst;
}

HRESULT ResampleInPasses(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                         int32_t level, AxisFilter columns, AxisFilter rows) {
    return RunPasses(dst, src, ignoreAlpha, level, [&](AxisWeights* c, AxisWeights* r) {
        Tabulate(columns, src.width, dst.width, c);
        Tabulate(rows, src.height, dst.height, r);
    });
}

HRESULT ResampleMapped(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                       int32_t level, MappedAxis columns, MappedAxis rows) {
    return RunPasses(dst, src, ignoreAlpha, level, [&](AxisWeights* c, AxisWeights* r) {
        Tabulate(columns.filter, src.width, dst.width, columns.map, c);
        Tabulate(rows.filter, src.height, dst.height, rows.map, r);
    });
}

HRESULT ResampleSeparable(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                          int32_t level, AxisFilter columns, AxisFilter rows) {
    if (dst.width == src.width && dst.height == src.height) {
        CopyPixels(dst, src, ignoreAlpha);
        return S_OK;
    }
    if (HalvesBothWays(dst, src, columns, rows)) {
        Halve(dst, src, ignoreAlpha, level);
        return S_OK;
    }
    return ResampleInPasses(dst, src, ignoreAlpha, level, columns, rows);
}

HRESULT ResampleAreaAverage(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                            int32_t level) {
    return ResampleSeparable(dst, src, ignoreAlpha, level, AxisFilter::Area, AxisFilter::Area);
}

HRESULT ResampleBilinear(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                         int32_t level) {
    const auto axis = [](int32_t srcCount, int32_t dstCount) {
        return srcCount > 2 * int64_t{dstCount} ? AxisFilter::Area : AxisFilter::Linear;
    };
    return ResampleSeparable(dst, src, ignoreAlpha, level, axis(src.width, dst.width),
                             axis(src.height, dst.height));
}

HRESULT ResampleCubic(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                      int32_t level) {
    return ResampleSeparable(dst, src, ignoreAlpha, level, AxisFilter::Cubic, AxisFilter::Cubic);
}

AxisFilter AreaOrLinear(int32_t srcCount, int32_t dstCount) {
    return srcCount > dstCount ? AxisFilter::Area : AxisFilter::Linear;
}

}  // namespace velmora
