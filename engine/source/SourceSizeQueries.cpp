// Queries that help a host supply its own source at the right size and see what the last
// render drew. They read the host-buffer record whatever the source type, and change nothing.
#include "engine/CPicture.h"
#include "engine/source/SourceSizeRules.h"

HRESULT CPicture::GetDrawnRect(RECT* out) {
    if (!out) return E_POINTER;
    *out = MainView.DrawnRect;
    return S_OK;
}

// Only collects the inputs; CalcRequiredSourceSize refuses an empty buffer or output with
// E_INVALIDARG.
HRESULT CPicture::GetRequiredSourceSize(SIZE* out) {
    if (!out) return E_POINTER;
    RequiredSourceSizeInputs in{};
    in.Source = {MainView.BufferSource.Width, MainView.BufferSource.Height};
    // A ratio side of 0 is replaced by the matching pixel size: 0:0 on a 1920 x 1080 buffer gives
    // about 1.78.
    in.SourceAspect = AspectOrSize(MainView.Source.SrcAspectRatioX, MainView.Source.SrcAspectRatioY,
                                   MainView.BufferSource.Width, MainView.BufferSource.Height);
    in.Output = {Output.Width, Output.Height};
    in.OutputAspect = AspectOrSize(Output.OutputAspectRatioX, Output.OutputAspectRatioY,
                                   Output.Width, Output.Height);
    // Counts only while there are no region keys, and a region without area then falls back to the
    // whole buffer.
    in.Region = MainView.Region.Enabled
                    ? RECT{MainView.Region.Region.Left, MainView.Region.Region.Top,
                           MainView.Region.Region.Right, MainView.Region.Region.Bottom}
                    : RECT{0, 0, MainView.BufferSource.Width, MainView.BufferSource.Height};
    // The keys and position are passed by address, not copied, so they must stay unchanged until
    // the calculation returns.
    in.RegionKeys = &SourceRegionKeys;
    in.Position = &MainView.Position;
    in.MotionKeys = &MotionKeys;
    return CalcRequiredSourceSize(in, out);
}

// Regions, keys and position play no part here: a 1920 x 1080 buffer on a 1280 x 720 output,
// ratios left at 0, gives 1280 x 720.
HRESULT CPicture::GetFitSourceSize(SIZE* out) {
    if (!out) return E_POINTER;
    return CalcFitSourceSize(
        {MainView.BufferSource.Width, MainView.BufferSource.Height},
        AspectOrSize(MainView.Source.SrcAspectRatioX, MainView.Source.SrcAspectRatioY,
                     MainView.BufferSource.Width, MainView.BufferSource.Height),
        {Output.Width, Output.Height},
        AspectOrSize(Output.OutputAspectRatioX, Output.OutputAspectRatioY, Output.Width,
                     Output.Height),
        out);
}
