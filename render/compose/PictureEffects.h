// What every view of the picture is drawn with from the shared effect and output settings,
// decided once per frame before any view is evaluated: the visible part of the frame, the
// blend into it, and which of the face, border and shadow layers are switched on.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"

struct PictureEffects {
    RECT Clip;         // the frame intersected with the output's visible rectangle
    uint32_t Variant;  // the blend into the host's frame (render/compose/BlendVariant.h)
    bool Face;
    // The border and the shadow are drawn only for a view whose source shows them.
    bool Border;
    bool Shadow;
};

PictureEffects PictureEffectsOf(const MetaFace& face, const MetaBorder& border,
                                const MetaShadow& shadow, const MetaOutput& output);
