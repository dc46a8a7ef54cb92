// Importing the host's own buffer (MetaBufferSource) into the padded working picture. A
// buffer much larger than the output is reduced here, once, to what the output quality
// needs, so that every later step of the frame works on the smaller picture. The host
// supplies its pixels in the frame's own format, so there is no colour conversion.
#include "base/PictureBounds.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/source/PixelRows.h"
#include "engine/source/QualityCap.h"
#include "engine/source/WholeRegion.h"

namespace {

// The float region follows a reduced picture. It is derived from the integer rectangle,
// which stays in the host's pixels, so importing again never scales it twice.
void ScaleRegionToImport(SourceRegionState* region, SIZE source, SIZE imported) {
    if (imported.cx != source.cx) {
        const float sx = static_cast<float>(imported.cx) / static_cast<float>(source.cx);
        region->RectF.Left = static_cast<float>(region->Region.Left) * sx;
        region->RectF.Right = static_cast<float>(region->Region.Right) * sx;
    }
    if (imported.cy != source.cy) {
        const float sy = static_cast<float>(imported.cy) / static_cast<float>(source.cy);
        region->RectF.Top = static_cast<float>(region->Region.Top) * sy;
        region->RectF.Bottom = static_cast<float>(region->Region.Bottom) * sy;
    }
}

}  // namespace

HRESULT CPicture::ImportHostSource(BOOL useAlpha, uint32_t half) {
    if (half > 2) return E_POINTER;
    const MetaBufferSource& host = MainView.BufferSource;
    if (!host.Bits) return E_FAIL;
    const int32_t w = host.Width;
    const int32_t h = host.Height;
    // A row of a side-by-side buffer holds both views.
    const int64_t rowPixels = half == 0 ? w : int64_t{2} * w;
    if (!IsAcceptedPictureSize(w, h) || host.Stride < rowPixels * 4) return E_INVALIDARG;
    if (!Velmora) return E_FAIL;

    DecodedWidth = host.Stride / 4;
    DecodedHeight = h;
    if (MainView.Source.SrcAspectRatioX == 0 || MainView.Source.SrcAspectRatioY == 0) {
        MainView.Source.SrcAspectRatioX = DecodedWidth;
        MainView.Source.SrcAspectRatioY = DecodedHeight;
    }
    const SIZE imported = HostImportSize(w, h, Output);
    const int32_t tw = imported.cx;
    const int32_t th = imported.cy;
    HRESULT hr = CommitSourceBuffer(tw, th);
    if (FAILED(hr)) return hr;
    if (!MainView.Region.Enabled) SetWholePictureRegion(&MainView.Region, w, h);
    ScaleRegionToImport(&MainView.Region, {w, h}, imported);

    PaddedBuffer& target = MainView.SourceBuffer;
    const BYTE* start = host.Bits + (half == 2 ? int64_t{w} * 4 : 0);
    const bool forceOpaque = !useAlpha || host.FillAlpha;
    if (tw == w && th == h) {
        CopyPixelRows(target.FirstPixel(), target.RowBytes(), start, host.Stride, w, h,
                      forceOpaque);
    } else {
        // Area averaging only pays off for reductions beyond half each way.
        const auto resample =
            w > 2 * tw && h > 2 * th ? &::Velmora::ResampleReduce : &::Velmora::Resample;
        hr = (Velmora->*resample)(target.FirstPixel(), tw, th, target.RowBytes(), start, w, h,
                                  host.Stride, forceOpaque ? 1u : 0u);
        if (FAILED(hr)) return hr;
    }

    // Flipped before the border is built, so each border pixel copies the edge pixel that
    // ends up beside it.
    if (MainView.Source.DrawFlipType == FlipVertical)
        ReverseRowOrder(target.FirstPixel(), target.RowBytes(), static_cast<size_t>(tw) * 4, th);
    else if (MainView.Source.DrawFlipType == FlipHorizontal)
        ReversePixelsInRows(target.FirstPixel(), target.RowBytes(), tw, th);
    return Velmora->PrepareEdges(target.FirstPixel(), tw, th, target.RowBytes(), target.Aligned, 1,
                                 4);
}
