// The reflection of the composed picture: its rows mirrored under it, from the picture's
// bottom edge plus a gap, their opacity running linearly from a start factor next to the
// picture to an end factor at the far edge. Drawn on whole pixels with one flipped blend
// whose row factors do the fading, or, for a picture placed at fractions, from a flipped
// copy whose alpha carries the factors, through the fractional blend.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "Velmora.h"
#include "base/RenderBuffers.h"
#include "motion/Placement.h"

// The picture reflected: Width x Height pixels, rows Width * 4 bytes apart, lying at Rect
// from the face buffer's top-left corner; the reflection starts K rows below Rect.top.
struct ReflectedPicture {
    const BYTE* Bits;
    int32_t Width, Height;
    RECT Rect;
    int32_t K;
};

// Where the face buffer's top-left corner lies in the frame: at (X, Y) for a picture drawn
// at fractions, else at the whole pixel (WholeX, WholeY).
struct FaceOrigin {
    bool SubPixel;
    float X, Y;
    int64_t WholeX, WholeY;
};

struct ReflectionLook {
    uint32_t variant;  // BlendVariant.h; a value that names no blend draws nothing
    uint8_t alpha;     // the whole reflection's opacity
    uint32_t tint;     // as the blends take it; 0 none
    uint32_t layout;   // kVelmoraBgra or kVelmoraAyuv
    int32_t offset;    // rows between the picture and its reflection
    // Held to 0..1 (a NaN as 0), so that a host's factor cannot push alpha past 255.
    float startFactor, endFactor;
};

// A frame (or buffer) drawn into: Width x Height pixels, rows Pitch bytes apart, only Clip
// of it drawn.
struct ReflectionTarget {
    BYTE* Bits;
    int32_t Width, Height, Pitch;
    RECT Clip;
};

// Draws the reflection of picture into target; *drawn gets the rectangle covered, empty when
// the clip leaves nothing (then S_OK without a blend) or the variant names no blend (S_OK).
// The fractional path builds its flipped copy in scratch (kept while large enough).
// E_INVALIDARG for a null frame or drawn, or a picture without pixels or with an empty
// Rect, nothing drawn and *drawn untouched; E_OUTOFMEMORY when scratch cannot be had, likewise;
// otherwise the blend's result, *drawn emptied when it fails.
HRESULT DrawReflection(Velmora& library, const ReflectionTarget& target,
                       const ReflectedPicture& picture, const FaceOrigin& origin,
                       const ReflectionLook& look, CompositeBuffer* scratch, RECT* drawn);

// Whether a picture shows its reflection this frame, and the gap before it.
struct ReflectionPlan {
    bool shown;
    int32_t offset;  // rows between the picture and its reflection
};

// Shown when the reflection is on and the picture's bottom edge, the face's and the
// border's lower edges (plus the gap) and the shadow's lower edge all lie above the clip's
// bottom: only then can any of the reflection be in view below them.
ReflectionPlan ReflectionPlanOf(const MetaReflection& reflection, const MetaBorder& border,
                                const MetaShadow& shadow, float scaleY, const RenderState& state,
                                const Placement& placement, const RECT& clip);
