// A render instance's working picture from the host pixels of its own buffer record: kept
// at the size the output quality needs, forced opaque where the picture ignores source
// alpha, flipped, inside its replicated ring. The instance keeps the host size it saw in its
// own record, so drawing an instance never changes the main picture's decode sizes, and its
// block is kept while large enough, so a source prepared on every frame allocates nothing.
#include "base/BufferSizes.h"
#include "base/PictureBounds.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/source/HostPictureFill.h"
#include "engine/source/QualityCap.h"
#include "render/layers/LayerBlock.h"

HRESULT CPicture::PrepareSourceBufferOnce(RenderInstance* instance) {
    if (!instance) return E_POINTER;
    SourceWorkingBuffer& buffer = instance->View.SourceBuffer;
    buffer.SourceFrameValid = 0;
    if (MainView.Source.Type != SourceHostBuffer) return E_INVALIDARG;
    const HRESULT hr = PrepareSourceBuffer(MainView.Source.UseAlpha, instance);
    if (SUCCEEDED(hr)) buffer.SourceFrameValid = 1;
    return hr;
}

HRESULT CPicture::PrepareSourceBuffer(BOOL useAlpha, RenderInstance* instance) {
    if (!instance) return E_POINTER;
    PictureView& view = instance->View;
    const MetaBufferSource& host = view.BufferSource;
    if (!host.Bits) return E_FAIL;
    const int32_t w = host.Width;
    const int32_t h = host.Height;
    if (!IsAcceptedPictureSize(w, h) || int64_t{host.Stride} < 4 * int64_t{w}) return E_INVALIDARG;
    if (!Velmora) return E_FAIL;

    instance->HostWidth = host.Stride / 4;
    instance->HostHeight = h;
    if (view.Source.SrcAspectRatioX == 0 || view.Source.SrcAspectRatioY == 0) {
        view.Source.SrcAspectRatioX = instance->HostWidth;
        view.Source.SrcAspectRatioY = instance->HostHeight;
    }
    // Without a region of its own the instance shows the whole host picture, whatever size
    // the host passes next.
    if (!view.Region.Enabled) {
        view.Region.Region = {0, 0, w, h, 0.0f};
        view.Region.RectF = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    const SIZE working = HostImportSize(w, h, Output);
    ScaleRegionToWorkingSize(&view.Region, {w, h}, working);

    SourceWorkingBuffer& buffer = view.SourceBuffer;
    const PaddedSize size = PaddedSizeOf(working.cx, working.cy);
    const HRESULT reserved = size.Accepted ? ReserveBlock(&buffer, size.BlockBytes) : E_OUTOFMEMORY;
    if (FAILED(reserved)) {
        buffer.Aligned = nullptr;
        buffer.Width = buffer.Height = 0;
        return E_OUTOFMEMORY;
    }
    buffer.Aligned = AlignedStart(buffer.Base);
    buffer.Width = working.cx;
    buffer.Height = working.cy;
    return FillFromHostPixels(buffer, host.Bits, w, h, host.Stride, !useAlpha || host.FillAlpha,
                              view.Source.DrawFlipType, *Velmora);
}
