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
    std::vector<float> line;
};

void FilterRows(const PixelArea& dst, const ConstPixelArea& src, const AxisWeights& columns,
                const AxisWeights& rows, bool forceOpaque, int32_t level, std::vector<float>& line) {
    const ResampleRowKernels kernels = RowKernelsFor(level);
    const int32_t lineValues = src.width * kBytesPerPixel;
    line.resize(static_cast<size_t>(lineValues));
    for (int32_t y = 0; y < dst.height; ++y) {
        const BYTE* run = src.pixels + rows.first[static_cast<size_t>(y)] * src.pitch;
        kernels.blendRows(run, src.pitch, rows.weights.data() + static_cast<size_t>(y) * rows.taps,
                          rows.taps, lineValues, line.data());
        kernels.filterLine(line.data(), columns.first.data(), columns.weights.data(), columns.taps,
                           dst.width, forceOpaque, dst.pixels + y * dst.pitch);
    }
}

using WeightsFn = void (*)(int32_t srcCount, int32_t dstCount, AxisWeights* table);

HRESULT Resize(const PixelArea& dst, const ConstPixelArea& src, bool forceOpaque, int32_t level,
               WeightsFn columnWeights, WeightsFn rowWeights) {
    if (dst.width == src.width && dst.height == src.height) {
        CopyPixels(dst, src, forceOpaque);
        return S_OK;
    }
    try {
        thread_local ResizeScratch scratch;
        columnWeights(src.width, dst.width, &scratch.columns);
        rowWeights(src.height, dst.height, &scratch.rows);
        FilterRows(dst, src, scratch.columns, scratch.rows, forceOpaque, level, scratch.line);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

WeightsFn BilinearAxis(int32_t srcCount, int32_t dstCount) {
    return srcCount > 2 * static_cast<int64_t>(dstCount) ? AreaWeights : LinearWeights;
}

}  // namespace

HRESULT ResampleAreaAverage(const PixelArea& dst, const ConstPixelArea& src, bool forceOpaque,
                            int32_t level) {
    return Resize(dst, src, forceOpaque, level, AreaWeights, AreaWeights);
}

HRESULT ResampleBilinear(const PixelArea& dst, const ConstPixelArea& src, bool forceOpaque,
                         int32_t level) {
    return Resize(dst, src, forceOpaque, level, BilinearAxis(src.width, dst.width),
                  BilinearAxis(src.height, dst.height));
}

}  // namespace velmora
