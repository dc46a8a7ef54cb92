// The engine's reflection: the picture reflected and where the face buffer lies read off the
// render state and the placement, drawn on whole pixels or at fractions as the layers
// before it were.
#include "engine/CPicture.h"
#include "platform/Rect.h"
#include "render/compose/BlendVariant.h"
#include "render/compose/PictureEffects.h"
#include "render/compose/Reflection.h"
#include "render/layers/LayerGeometry.h"

HRESULT CPicture::DrawReflection(BYTE* dst, int32_t width, int32_t height, int32_t pitch,
                                 const RECT& clip, const ::RenderState& state, bool fromMotionBlur,
                                 const ::Placement& placement, RECT* drawn, uint32_t variant,
                                 uint8_t alpha, int32_t offset, float startFactor) {
    if (!Velmora) return E_FAIL;
    // The reflection starts at the reflected picture's bottom edge.
    ReflectedPicture picture{};
    if (fromMotionBlur) {
        const HeapCompositeBuffer& blur = state.MotionBlurLayer;
        picture = {blur.Bits, blur.Width, blur.Height, blur.Rect, blur.Height};
    } else {
        const CompositeBuffer& combined = state.CombinedLayer;
        picture = {combined.Bits, combined.Width, combined.Height, combined.Rect, combined.Height};
    }
    const float x = placement.CenterX - 0.5f * static_cast<float>(state.FaceLayer.StridePixels());
    const float y = placement.CenterY - 0.5f * static_cast<float>(state.FaceLayer.Rows());
    const FaceOrigin origin{placement.SubPixelDrawn != 0, x, y, WholePixel(x, Picture.PosType),
                            WholePixel(y, Picture.PosType)};
    // Layer 3 and the reflection take no tint: the combined layer carries the face's.
    const ReflectionLook look{variant, alpha, 0, TintLayout(Output), offset, startFactor, 0.0f};
    return ::DrawReflection(*Velmora, {dst, width, height, pitch, clip}, picture, origin, look,
                            &ReflectionScratch, drawn);
}

HRESULT CPicture::DrawViewReflection(PictureView& view, const PictureEffects& effects, BYTE* dst,
                                     int32_t pitch, const ::Placement& placement, uint32_t variant,
                                     bool fromMotionBlur) {
    if (!view.Source.ShowShadowBorderColorKey) return S_OK;
    const ReflectionPlan plan = ReflectionPlanOf(Reflection, Border, Shadow, ScaleY,
                                                 view.RenderState, placement, effects.Clip);
    if (!plan.shown) return S_OK;
    RECT drawn{};
    const HRESULT hr = DrawReflection(dst, Output.Width, Output.Height, pitch, effects.Clip,
                                      view.RenderState, fromMotionBlur, placement, &drawn, variant,
                                      placement.Alpha, plan.offset, Reflection.BottomAlpha);
    if (SUCCEEDED(hr)) platform::UnionRect(&view.DrawnRect, &view.DrawnRect, &drawn);
    return hr;
}
