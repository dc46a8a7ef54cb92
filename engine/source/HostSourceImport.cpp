// Importing the host's own buffer (MetaBufferSource) into the padded working picture. A
// buffer much larger than the output is reduced here, once, to what the output quality
// needs, so that every later step of the frame works on the smaller picture. The host
// supplies its pixels in the frame's own format, so there is no colour conversion.
#include "base/PictureBounds.h"
#include "engine/CPicture.h"
#include "engine/source/HostPictureFill.h"
#include "engine/source/QualityCap.h"
#include "engine/source/WholeRegion.h"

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
    HRESULT hr = CommitSourceBuffer(imported.cx, imported.cy);
    if (FAILED(hr)) return hr;
    if (!MainView.Region.Enabled) SetWholePictureRegion(&MainView.Region, w, h);
    ScaleRegionToWorkingSize(&MainView.Region, {w, h}, imported);

    const BYTE* start = host.Bits + (half == 2 ? int64_t{w} * 4 : 0);
    return FillFromHostPixels(MainView.SourceBuffer, start, w, h, host.Stride,
                              !useAlpha || host.FillAlpha, MainView.Source.DrawFlipType, *Velmora);
}
