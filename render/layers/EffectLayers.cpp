#include "render/layers/EffectLayers.h"

#include "base/RowBands.h"
#include "render/layers/BlurJob.h"
#include "render/layers/BorderLayer.h"
#include "render/layers/FaceCover.h"
#include "render/layers/LayerColour.h"
#include "render/layers/LayerGeometry.h"
#include "render/layers/LayerPresence.h"

namespace {

// A blur widens a layer's content by its margin on every side: the whole buffer.
void WidenForBlur(LayerBuffer* layer, int32_t margin) {
    layer->Rect = {layer->Rect.left, layer->Rect.top, layer->Rect.right + 2 * margin,
                   layer->Rect.bottom + 2 * margin};
}

bool HasContent(const LayerBuffer& layer) {
    return layer.Bits && layer.Rect.right > layer.Rect.left && layer.Rect.bottom > layer.Rect.top;
}

// The shadow's look from its record, over the border layer just built.
ShadowLook ShadowLookOf(const EffectSnapshot& effects, ShadowSource source,
                        const LayerBuffer& border) {
    const MetaShadow& shadow = effects.shadow;
    const int32_t margin = EffectPixels(shadow.BlurRadius, effects.scaleX, effects.scaleY);
    ShadowLook look{source,
                    shadow.EnableShape != 0,
                    border.FaceInset,
                    margin,
                    LayerColour(*effects.library, effects.output, shadow.Color1),
                    LayerColour(*effects.library, effects.output, shadow.Color2),
                    shadow.GradType,
                    false};
    // Both blur roads blur the shadow when its record asks and it has a margin.
    const bool blurred = shadow.BlurRadius > 0 && margin > 0;
    look.blurOnPlane =
        blurred && ShadowBlursAsPlane(look, BlurPassesOf(effects.output.OutputQuality));
    return look;
}

}  // namespace

HRESULT BuildLayersAroundFace(RenderState* state, const EffectSnapshot& effects) {
    if (!effects.library || !effects.outlines) return E_FAIL;
    HRESULT hr = BuildBorderLayer(&state->BorderLayer, &state->FaceLayer, effects.border,
                                  effects.output, effects.scaleX, effects.scaleY, *effects.library,
                                  *effects.outlines, OutlineThreads{effects.pool, effects.threads})
                     .result;
    if (FAILED(hr)) return hr;

    const ShadowSource shadowSource = ShadowSourceOf(effects.shadow, effects.border);
    ShadowLook look{};
    if (shadowSource == ShadowSource::None) {
        state->ShadowLayer.Rect = {0, 0, 0, 0};
    } else {
        look = ShadowLookOf(effects, shadowSource, state->BorderLayer);
        hr = BuildShadowLayer(&state->ShadowLayer, state->FaceLayer, state->BorderLayer, look);
        if (FAILED(hr)) return hr;
    }
    hr = BlurEffectLayers(state, effects, shadowSource != ShadowSource::None ? &look : nullptr);
    if (FAILED(hr)) return hr;
    // Only a layer drawn beneath the face has a use for what it hides.
    if (shadowSource != ShadowSource::None)
        state->FaceLayer.Opaque = OpaqueInterior(state->FaceLayer);
    state->Dirty = 0;
    return S_OK;
}

HRESULT BlurEffectLayers(RenderState* state, const EffectSnapshot& effects,
                         const ShadowLook* shadow) {
    struct Blur {
        LayerBuffer* layer;
        bool wanted;  // by the record's radius
    };
    const bool border = BorderPresent(effects.border);
    // Each layer was built with the margin its blur needs.
    const Blur blurs[3] = {
        {&state->FaceLayer, effects.face.BlurRadius > 0},
        {&state->BorderLayer, border && effects.border.BlurRadius > 0},
        {&state->ShadowLayer, shadow && effects.shadow.BlurRadius > 0},
    };
    // Face, border, shadow, each on every thread the output allows. A radius that gives no
    // whole pixel has nothing to blur.
    for (const Blur& blur : blurs) {
        LayerBuffer& layer = *blur.layer;
        if (!blur.wanted || layer.Margin <= 0) continue;
        WidenForBlur(&layer, layer.Margin);
        if (!HasContent(layer)) continue;
        BlurJob job{effects.library, effects.output.OutputQuality,
                    layer.Bits,      layer.StridePixels(),
                    layer.Rows(),    layer.Margin,
                    layer.Rect,      0};
        if (blur.layer == &state->ShadowLayer && shadow->blurOnPlane) {
            job.Bits = state->ShadowLayer.Plane2();
            job.BytesPerPixel = 1;
        }
        // A blur that fails (its scratch could not be had) leaves a layer that is not what
        // the records ask for: the layers stay stale and the frame reports it.
        const HRESULT hr = effects.threads < 2
                               ? static_cast<HRESULT>(BlurLayerJob(&job))
                               : BlurLayerInBands(job, *effects.pool, effects.threads);
        if (FAILED(hr)) return hr;
    }
    // A shadow blurred as its alpha plane gets its pixels once the plane is blurred.
    if (shadow && shadow->blurOnPlane) PaintShadowFromPlane(state->ShadowLayer, shadow->colour1);
    return S_OK;
}
