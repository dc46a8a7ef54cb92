#include "siblings/velmora/Resample.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/ResampleRows.h"
#include "siblings/velmora/ResampleWeights.h"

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

// The tables and the row line of the last resize on this thread. They are resized, not
// made anew, for every frame, so a run of frames of one size allocates nothing.
struct ResizeScratch {
    AxisWeights columns;
    AxisWeights rows;
    std::vector<int32_t> line;
};

void FilterRows(const PixelArea& dst, const ConstPixelArea& src, const AxisWeights& columns,
                const AxisWeights& rows, bool ignoreAlpha, int32_t level,
                std::vector<int32_t>& line) {
    const ResampleRowKernels kernels = RowKernelsFor(level);
    line.resize(static_cast<size_t>(src.width) * kBytesPerPixel);
    for (int32_t y = 0; y < dst.height; ++y) {
        const BYTE* run = src.pixels + rows.first[static_cast<size_t>(y)] * src.pitch;
        kernels.blendRows(run, src.pitch, rows.weights.data() + static_cast<size_t>(y) * rows.taps,
                          rows.taps, rows.bits, src.width, ignoreAlpha, line.data());
        kernels.filterLine(line.data(), columns.first.data(), columns.weights.data(), columns.taps,
                           columns.bits, dst.width, dst.pixels + y * dst.pitch);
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

// The block side of an exact 2x or 4x reduction both ways whose filters weigh each block
// evenly, else 0. Linear interpolation halving with aligned centres samples midway between
// two pixels, so it is the 2x box too.
int32_t BoxFactor(const PixelArea& dst, const ConstPixelArea& src, AxisFilter columns,
                  AxisFilter rows) {
    const auto boxes = [columns, rows](AxisFilter also) {
        return (columns == AxisFilter::Area || columns == also) &&
               (rows == AxisFilter::Area || rows == also);
    };
    for (int32_t factor : {2, 4})
        if (src.width == factor * int64_t{dst.width} && src.height == factor * int64_t{dst.height})
            return boxes(factor == 2 ? AxisFilter::Linear : AxisFilter::Area) ? factor : 0;
    return 0;
}

void ReduceByBoxes(const PixelArea& dst, const ConstPixelArea& src, int32_t factor,
                   bool ignoreAlpha, int32_t level) {
    const BoxRowFn boxRow = RowKernelsFor(level).boxRow;
    for (int32_t y = 0; y < dst.height; ++y)
        boxRow(src.pixels + y * factor * src.pitch, src.pitch, factor, dst.width, ignoreAlpha,
               dst.pixels + y * dst.pitch);
}

// Tabulates both axes with `tabulate` into this thread's scratch, then runs the passes.
template <typename TabulateAxes>
HRESULT RunPasses(const PixelArea& dst, const ConstPixelArea& src, bool ignoreAlpha,
                  int32_t level, TabulateAxes tabulate) {
    try {
        thread_local ResizeScratch scratch;
        tabulate(&scratch.columns, &scratch.rows);
        FilterRows(dst, src, scratch.columns, scratch.rows, ignoreAlpha, level, scratch.line);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace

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
    if (const int32_t factor = BoxFactor(dst, src, columns, rows)) {
        ReduceByBoxes(dst, src, factor, ignoreAlpha, level);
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
