#include "render/layers/FaceLayerRect.h"

#include <cmath>
#include <cstring>

#include "base/Numeric.h"
#include "base/RowBands.h"
#include "render/layers/FaceSteps.h"
#include "render/layers/LayerGeometry.h"

namespace {

bool IsUpright(const Placement& placement) {
    return std::fabs(placement.Cos - 1.0f) < 1e-12f && std::fabs(placement.Sin) < 1e-12f;
}

}  // namespace

HRESULT BuildFaceLayerRect(RenderState* state, const EffectSnapshot& effects,
                           const PaddedBuffer& source, const SourceRegionState& region,
                           const Placement& placement) {
    const float pa = effects.pixelAspect;
    LayerBuffer& face = state->FaceLayer;
    const int32_t m = EffectPixels(effects.face.BlurRadius, effects.scaleX, effects.scaleY);

    // The fitted picture's size, and the turned picture's bounding box.
    const FittedSize size = FittedSizeOf(effects, placement);
    const auto c = static_cast<float>(placement.Cos), s = static_cast<float>(placement.Sin);
    const bool upright = IsUpright(placement);
    int32_t faceW = size.w, faceH = size.h;
    if (!upright && size.w > 0 && size.h > 0) {
        faceW = SaturatingTruncate((std::fabs(c * size.w / pa) + std::fabs(s * size.h)) * pa);
        faceH = SaturatingTruncate(std::fabs(size.w * s / pa) + std::fabs(c * size.h));
    }
    if (size.w < 1 || size.h < 1 || faceW < 1 || faceH < 1) {
        // Nothing to draw: an empty picture in a committed, transparent layer.
        const HRESULT hr = ReserveLayer(&face, 0, 0, m);
        if (FAILED(hr)) return hr;
        ClearLayer(face);
        face.Rect = {0, 0, 0, 0};
        return S_OK;
    }

    PaddedBuffer& fitted = state->ScaledSource;
    HRESULT hr = FitFacePicture(&fitted, effects, source, state->RevealMask, region, size);
    if (FAILED(hr)) return hr;
    const PixelView fittedPixels = fitted.Pixels();
    MaskFacePicture(state, effects, placement, fittedPixels);
    RingFacePicture(effects, fitted);

    hr = ReserveLayer(&face, faceW, faceH, m);
    if (FAILED(hr)) return hr;
    const PixelView area = face.Picture();
    // Both roads write every picture pixel, so only the margin needs clearing.
    ClearLayerMargin(face);
    if (upright) {
        for (int32_t y = 0; y < size.h; ++y)
            std::memcpy(area.Row(y), fittedPixels.Row(y), static_cast<size_t>(size.w) * 4);
    } else {
        // Each band of rows is turned with the whole turn's bytes, so the pool may share it.
        const uint32_t useAlpha = effects.source.UseAlpha ? 1 : 0;
        const uint32_t quality = FaceQualityOf(effects.output);
        hr = RunInRowBands(*effects.pool, effects.threads, 0, faceH, faceW, 1,
                           [&](int32_t begin, int32_t end) {
                               return effects.library->TransformImageRows(
                                   fittedPixels.First, size.w, size.h, fittedPixels.RowBytes, pa,
                                   area.First, faceW, faceH, area.RowBytes, pa, quality, useAlpha,
                                   placement.Degree, begin, end - begin);
                           });
        // A turn that fails leaves no stale picture behind, and the layers stay stale for
        // the next frame to rebuild.
        if (FAILED(hr)) {
            ClearLayer(face);
            return hr;
        }
    }

    hr = KeyFacePicture(effects, area);
    if (FAILED(hr)) return hr;
    face.Rect = {0, 0, faceW, faceH};
    return S_OK;
}
