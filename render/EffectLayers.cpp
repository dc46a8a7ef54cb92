// Rebuilding the three effect layers of one render state: the face by the builder the
// placement's shape calls for, the border, the shadow from their alpha, then their blurs.
// Each blur is shared in bands among the threads the output allows.
#include "engine/CPicture.h"
#include "render/BlurJob.h"
#include "render/FaceCover.h"
#include "render/LayerColour.h"
#include "render/LayerGeometry.h"
#include "render/LayerPresence.h"
#include "render/RowBands.h"
#include "render/ShadowLayer.h"

namespace {

constexpr int32_t kRectanglePositions = 0;
constexpr int32_t kQuadPositions = 1;
constexpr int32_t kCornerPositions = 2;

// Corners exactly at the unit square (a NaN is never equal) make a rectangle, whatever the
// angle: the turn then comes from the placement.
bool HasUnitSquareCorners(const MetaPosition& p) {
    return p.X1 == 0.0f && p.Y1 == 0.0f && p.X2 == 1.0f && p.Y2 == 0.0f && p.X3 == 1.0f &&
           p.Y3 == 1.0f && p.X4 == 0.0f && p.Y4 == 1.0f;
}

// A blur widens a layer's content by its margin on every side: the whole buffer.
void WidenForBlur(LayerBuffer* layer, int32_t margin) {
    layer->Rect = {layer->Rect.left, layer->Rect.top, layer->Rect.right + 2 * margin,
                   layer->Rect.bottom + 2 * margin};
}

bool HasContent(const LayerBuffer& layer) {
    return layer.Bits && layer.Rect.right > layer.Rect.left && layer.Rect.bottom > layer.Rect.top;
}

}  // namespace

HRESULT CPicture::BuildEffectLayers(::RenderState* state, const PaddedBuffer& source,
                                    const SourceRegionState* region, const ::Placement* placement,
                                    const void* position) {
    if (!position || !state || !region || !placement) return E_POINTER;
    state->FaceLayer.Opaque = {};
    HRESULT hr = E_FAIL;
    switch (Picture.PosType) {
        case kRectanglePositions:
            hr = BuildFaceLayerRect(state, source, region, placement);
            break;
        case kQuadPositions:
            hr = BuildFaceLayerQuad(state, source, region, placement,
                                    *static_cast<const MetaPosition2*>(position));
            break;
        case kCornerPositions: {
            const auto& corners = *static_cast<const MetaPosition*>(position);
            if (HasUnitSquareCorners(corners)) {
                hr = BuildFaceLayerRect(state, source, region, placement);
            } else {
                MetaPosition2 quad{};
                ConvertPositionToPosition2(&corners, &quad);
                hr = BuildFaceLayerQuad(state, source, region, placement, quad);
            }
            break;
        }
        default:
            return E_FAIL;
    }
    if (FAILED(hr)) return hr;
    hr = BuildBorderLayer(state);
    if (FAILED(hr)) return hr;

    const ShadowSource shadowSource = ShadowSourceOf(Shadow, Border);
    ShadowLook look{};
    if (shadowSource == ShadowSource::None) {
        state->ShadowLayer.Rect = {0, 0, 0, 0};
    } else {
        const int32_t margin = EffectPixels(Shadow.BlurRadius, ScaleX, ScaleY);
        look = {shadowSource,
                Shadow.EnableShape != 0,
                state->BorderLayer.FaceInset,
                margin,
                LayerColour(*Velmora, Output, Shadow.Color1),
                LayerColour(*Velmora, Output, Shadow.Color2),
                Shadow.GradType,
                false};
        // Both blur roads below blur the shadow when its record asks and it has a margin.
        const bool blurred = Shadow.BlurRadius > 0 && margin > 0;
        look.blurOnPlane = blurred && ShadowBlursAsPlane(look, BlurPassesOf(Output.OutputQuality));
        hr = BuildShadowLayer(&state->ShadowLayer, state->FaceLayer, state->BorderLayer, look);
        if (FAILED(hr)) return hr;
    }
    hr = BlurEffectLayers(state, shadowSource != ShadowSource::None ? &look : nullptr);
    if (FAILED(hr)) return hr;
    // Only a layer drawn beneath the face has a use for what it hides.
    if (shadowSource != ShadowSource::None)
        state->FaceLayer.Opaque = OpaqueInterior(state->FaceLayer);
    state->Dirty = 0;
    return S_OK;
}

HRESULT CPicture::BlurEffectLayers(::RenderState* state, const ShadowLook* shadow) {
    struct Blur {
        LayerBuffer* layer;
        bool wanted;  // by the record's radius
    };
    const bool border = BorderPresent(Border);
    // Each layer was built with the margin its blur needs.
    const Blur blurs[3] = {
        {&state->FaceLayer, Face.BlurRadius > 0},
        {&state->BorderLayer, border && Border.BlurRadius > 0},
        {&state->ShadowLayer, shadow && Shadow.BlurRadius > 0},
    };
    // Face, border, shadow, each on every thread the output allows. A radius that gives no
    // whole pixel has nothing to blur.
    const uint32_t threads = BandThreads(Output.WorkerCount, ProcessorCount);
    for (const Blur& blur : blurs) {
        LayerBuffer& layer = *blur.layer;
        if (!blur.wanted || layer.Margin <= 0) continue;
        WidenForBlur(&layer, layer.Margin);
        if (!HasContent(layer)) continue;
        BlurJob job{Velmora,      Output.OutputQuality, layer.Bits, layer.StridePixels(),
                    layer.Rows(), layer.Margin,         layer.Rect, 0};
        if (blur.layer == &state->ShadowLayer && shadow->blurOnPlane) {
            job.Bits = state->ShadowLayer.Plane2();
            job.BytesPerPixel = 1;
        }
        // A blur that fails (its scratch could not be had) leaves a layer that is not what
        // the records ask for: the layers stay stale and the frame reports it.
        const HRESULT hr = threads < 2 ? static_cast<HRESULT>(BlurLayerJob(&job))
                                       : BlurLayerInBands(job, ThreadPool, threads);
        if (FAILED(hr)) return hr;
    }
    // A shadow blurred as its alpha plane gets its pixels once the plane is blurred.
    if (shadow && shadow->blurOnPlane) PaintShadowFromPlane(state->ShadowLayer, shadow->colour1);
    return S_OK;
}
