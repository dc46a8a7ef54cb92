// Importing a decoded picture (a picture file or an image-sequence frame) into the padded
// working picture. The order matters: the border is built from the unflipped picture and
// converted to AYUV with it, and the flips then reverse whole padded rows and columns,
// border included, so the border still matches the edge pixels beside it.
#include "base/PictureBounds.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/source/PixelRows.h"
#include "engine/source/WholeRegion.h"

HRESULT CPicture::ImportDecodedSource(const FrameBuffer* frame, BOOL useAlpha, uint32_t half) {
    if (half > 2) return E_POINTER;
    if (!frame || !frame->Bits) return E_FAIL;
    const int32_t w = frame->ViewWidth;
    const int32_t h = frame->ViewHeight;
    // The right view starts one view width into each row; a flat picture has no right view.
    const int64_t firstColumn = half == 2 ? w : 0;
    if (!IsAcceptedPictureSize(w, h) || frame->BufferWidth < firstColumn + w || frame->Rows < h ||
        frame->Pitch < int64_t{frame->BufferWidth} * 4)
        return E_INVALIDARG;
    if (!Velmora) return E_FAIL;

    HRESULT hr = CommitSourceBuffer(w, h);
    if (FAILED(hr)) return hr;
    if (!MainView.Region.Enabled) SetWholePictureRegion(&MainView.Region, w, h);

    PaddedBuffer& target = MainView.SourceBuffer;
    CopyPixelRows(target.FirstPixel(), target.RowBytes(), frame->Bits + firstColumn * 4,
                  frame->Pitch, w, h, !useAlpha);
    hr = Velmora->PrepareEdges(target.FirstPixel(), w, h, target.RowBytes(), target.Aligned, 1, 4);
    // A reveal source's bytes are reveal times, which a conversion would scramble.
    if (SUCCEEDED(hr) && Output.YUVFormat == YuvFormatAyuv &&
        MainView.Source.Subtype != SubtypeReveal)
        hr = Velmora->ConvertToAyuv(target.Aligned, w + 2, h + 2, target.RowBytes(), target.Aligned,
                                    target.RowBytes());
    if (FAILED(hr)) return hr;

    if (MainView.Source.DrawFlipType == FlipVertical)
        ReverseRowOrder(target.Aligned, target.RowBytes(), static_cast<size_t>(target.RowBytes()),
                        h + 2);
    else if (MainView.Source.DrawFlipType == FlipHorizontal)
        ReversePixelsInRows(target.Aligned, target.RowBytes(), w + 2, h + 2);
    return S_OK;
}
