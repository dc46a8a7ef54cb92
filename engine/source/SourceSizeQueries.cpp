// Queries that help a host supply its own source at the right size and see what the last
// render drew. They read the host-buffer record whatever the source type, and change nothing.
#include "engine/CPicture.h"
#include "engine/source/SourceSizeRules.h"

HRESULT CPicture::GetDrawnRect(RECT* out) {
    if (!out) return E_POINTER;
    *out = DrawnRect;
    return S_OK;
}

HRESULT CPicture::GetRequiredSourceSize(SIZE* out) {
    if (!out) return E_POINTER;
    RequiredSourceSizeInputs in{};
    in.Source = {BufferSource.Width, BufferSource.Height};
    in.SourceAspect = AspectOrSize(Source.SrcAspectRatioX, Source.SrcAspectRatioY,
                                   BufferSource.Width, BufferSource.Height);
    in.Output = {Output.Width, Output.Height};
    in.OutputAspect = AspectOrSize(Output.OutputAspectRatioX, Output.OutputAspectRatioY,
                                   Output.Width, Output.Height);
    in.Region = Region.Enabled ? RECT{Region.Region.Left, Region.Region.Top, Region.Region.Right,
                                      Region.Region.Bottom}
                               : RECT{0, 0, BufferSource.Width, BufferSource.Height};
    in.RegionKeys = &SourceRegionKeys;
    in.Position = &Position;
    in.MotionKeys = &MotionKeys;
    return CalcRequiredSourceSize(in, out);
}

HRESULT CPicture::GetFitSourceSize(SIZE* out) {
    if (!out) return E_POINTER;
    return CalcFitSourceSize({BufferSource.Width, BufferSource.Height},
                             AspectOrSize(Source.SrcAspectRatioX, Source.SrcAspectRatioY,
                                          BufferSource.Width, BufferSource.Height),
                             {Output.Width, Output.Height},
                             AspectOrSize(Output.OutputAspectRatioX, Output.OutputAspectRatioY,
                                          Output.Width, Output.Height),
                             out);
}
