// Painting a colour source (MetaColorSource) into the padded working picture: its size in
// pixels, its two colours laid over the four corners by its gradient type (the gradients the
// border and the shadow use), at its opacity. It is painted once until a change marks the
// copy stale, like a picture file.
#include "base/PictureBounds.h"
#include "engine/CPicture.h"
#include "engine/source/WholeRegion.h"
#include "render/layers/Gradient.h"
#include "render/layers/LayerColour.h"

HRESULT CPicture::ImportColorSource() {
    const MetaColorSource& colour = ColorSource;
    if (!IsAcceptedPictureSize(colour.Width, colour.Height)) return E_INVALIDARG;
    if (!Velmora) return E_FAIL;
    const HRESULT hr = CommitSourceBuffer(colour.Width, colour.Height);
    if (FAILED(hr)) return hr;
    DecodedWidth = colour.Width;
    DecodedHeight = colour.Height;
    if (MainView.Source.SrcAspectRatioX == 0 || MainView.Source.SrcAspectRatioY == 0) {
        MainView.Source.SrcAspectRatioX = colour.Width;
        MainView.Source.SrcAspectRatioY = colour.Height;
    }
    if (!MainView.Region.Enabled)
        SetWholePictureRegion(&MainView.Region, colour.Width, colour.Height);

    const PaddedBuffer& target = MainView.SourceBuffer;
    BYTE* first = target.FirstPixel();
    const ptrdiff_t pitch = target.RowBytes();
    // The painter colours only pixels whose alpha is not 0: the opacity goes in first.
    for (int32_t y = 0; y < colour.Height; ++y) {
        BYTE* row = first + y * pitch;
        for (int32_t x = 0; x < colour.Width; ++x) row[4 * x + 3] = colour.Alpha;
    }
    PaintGradient(first, colour.Width, colour.Height, pitch,
                  GradientCornersOf(colour.GradType, LayerColour(*Velmora, Output, colour.Color1),
                                    LayerColour(*Velmora, Output, colour.Color2)));
    return Velmora->PrepareEdges(first, colour.Width, colour.Height, target.RowBytes(),
                                 target.Aligned, 1, 4);
}
