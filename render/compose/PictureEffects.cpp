#include "render/compose/PictureEffects.h"

#include "base/Numeric.h"
#include "platform/Rect.h"
#include "render/compose/BlendVariant.h"
#include "render/layers/LayerPresence.h"

namespace {

// The frame intersected with the visible rectangle of the output record (fractions of the
// frame, products in single precision as the host computes them).
RECT ClipOf(const MetaOutput& output) {
    const float w = static_cast<float>(output.Width);
    const float h = static_cast<float>(output.Height);
    const float* v = output.VisibleRect;
    const RECT visible{SaturatingTruncate(v[0] * w), SaturatingTruncate(v[1] * h),
                       SaturatingTruncate((v[0] + v[2]) * w),
                       SaturatingTruncate((v[1] + v[3]) * h)};
    const RECT frame{0, 0, output.Width, output.Height};
    RECT clip;
    platform::IntersectRect(&clip, &frame, &visible);
    return clip;
}

}  // namespace

PictureEffects PictureEffectsOf(const MetaFace& face, const MetaBorder& border,
                                const MetaShadow& shadow, const MetaOutput& output) {
    return {ClipOf(output), BlendVariant(output), face.Enable != 0, BorderPresent(border),
            ShadowPresent(shadow, border)};
}
