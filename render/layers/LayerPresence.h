// Which optional layers a picture has, as every stage of the render road decides it.
#pragma once

#include "VOM_Picture.h"

// A border is drawn only when it is on and has a size.
inline bool BorderPresent(const MetaBorder& border) { return border.Enable && border.Size > 0; }

// What the shadow takes its shape from: the border layer when the shadow follows the
// border and there is one, else the face layer when it follows the face, else nothing.
enum class ShadowSource { None, Border, Face };

inline ShadowSource ShadowSourceOf(const MetaShadow& shadow, const MetaBorder& border) {
    if (shadow.EnableBorder && BorderPresent(border)) return ShadowSource::Border;
    if (shadow.EnableShape) return ShadowSource::Face;
    return ShadowSource::None;
}

inline bool ShadowPresent(const MetaShadow& shadow, const MetaBorder& border) {
    return ShadowSourceOf(shadow, border) != ShadowSource::None;
}
