// The host-pixel steps the main picture's import and the render instances share.
#include "engine/source/HostPictureFill.h"

#include "base/RecordValues.h"
#include "engine/source/PixelRows.h"

void ScaleRegionToWorkingSize(SourceRegionState* region, SIZE host, SIZE working) {
    if (working.cx != host.cx) {
        const float sx = static_cast<float>(working.cx) / static_cast<float>(host.cx);
        region->RectF.Left = static_cast<float>(region->Region.Left) * sx;
        region->RectF.Right = static_cast<float>(region->Region.Right) * sx;
    }
    if (working.cy != host.cy) {
        const float sy = static_cast<float>(working.cy) / static_cast<float>(host.cy);
        region->RectF.Top = static_cast<float>(region->Region.Top) * sy;
        region->RectF.Bottom = static_cast<float>(region->Region.Bottom) * sy;
    }
}

HRESULT FillFromHostPixels(const PaddedBuffer& target, const BYTE* start, int32_t width,
                           int32_t height, int32_t stride, bool forceOpaque, int32_t flip,
                           ::Velmora& library) {
    const int32_t tw = target.Width;
    const int32_t th = target.Height;
    if (tw == width && th == height) {
        CopyPixelRows(target.FirstPixel(), target.RowBytes(), start, stride, width, height,
                      forceOpaque);
    } else {
        // Area averaging only pays off for reductions beyond half each way.
        const auto resample =
            width > 2 * tw && height > 2 * th ? &::Velmora::ResampleReduce : &::Velmora::Resample;
        // 4000 x 3000 into 1000 x 1000 exceeds twice the target on both axes and takes
        // ResampleReduce; 4000 x 1500 does not, since 1500 is below 2000, and takes Resample.
        const HRESULT hr = (library.*resample)(target.FirstPixel(), tw, th, target.RowBytes(),
                                               start, width, height, stride, forceOpaque ? 1u : 0u);
        if (FAILED(hr)) return hr;
    }
    // Only the tw x th pixels are reversed, not the ring around them, which has yet to be filled
    // from the flipped edges.
    if (flip == FlipVertical)
        ReverseRowOrder(target.FirstPixel(), target.RowBytes(), static_cast<size_t>(tw) * 4, th);
    else if (flip == FlipHorizontal)
        ReversePixelsInRows(target.FirstPixel(), target.RowBytes(), tw, th);
    return library.PrepareEdges(target.FirstPixel(), tw, th, target.RowBytes(), target.Aligned, 1,
                                4);
}
