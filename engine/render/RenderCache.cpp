// The render cache: the last static frame's shadow, border, face and reflection composed over
// transparent pixels at the output's size, so that the frames that follow while nothing
// can change cost one blend instead of preparing, building and blending the layers.
#include <cstring>

#include "engine/CPicture.h"
#include "platform/Rect.h"
#include "render/compose/BlendVariant.h"
#include "render/compose/ImageRecord.h"
#include "render/compose/PictureEffects.h"

HRESULT CPicture::ServeFromRenderCache(PictureView& view, BYTE* dst, uint32_t variant) {
    BlendBuffer(dst, RenderCache.Bits, Output.Width, Output.Height, Output.Stride,
                RenderCache.RowBytes(), 255, 0, &RenderCache.Rect, variant);
    // The host sees the picture, so it is told where it is.
    view.DrawnRect = RenderCache.Rect;
    return S_OK;
}

HRESULT CPicture::ComposeIntoRenderCache(PictureView& view, const PictureEffects& effects,
                                         BYTE* dst, ::Placement* placement) {
    if (RenderCache.Width != Output.Width || RenderCache.Height != Output.Height) {
        const HRESULT hr = AllocImageRecord(&RenderCache, Output.Width, Output.Height);
        if (FAILED(hr)) return hr;
    }
    std::memset(
        RenderCache.Bits, 0,
        static_cast<size_t>(RenderCache.Height) * static_cast<size_t>(RenderCache.RowBytes()));
    // Composed with the Source variant, so the cache carries the picture with its own alpha.
    DrawEffectLayers(view, effects, RenderCache.Bits, RenderCache.RowBytes(), placement,
                     kBlendSource);
    // A failed reflection is reported, but the cache keeps what was drawn.
    const HRESULT hr = DrawViewReflection(view, effects, RenderCache.Bits, RenderCache.RowBytes(),
                                          *placement, kBlendSource, false);
    RenderCache.Rect = view.DrawnRect;
    RenderCache.Invalid = 0;
    BlendBuffer(dst, RenderCache.Bits, Output.Width, Output.Height, Output.Stride,
                RenderCache.RowBytes(), 255, 0, &view.DrawnRect, effects.Variant);
    return hr;
}
