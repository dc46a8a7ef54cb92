// Where on a layer a mask lies, along one axis, as its stretch factors give it: shared by
// the mask load, which places the mask in its frame, and the mask fit, which fits it.
#pragma once

#include <algorithm>
#include <cmath>

// The part of an axis stretch factors give, as fractions: each held to 0..1, and a NaN or a
// span that is empty or reversed counting as the whole axis, so no factor can place the mask
// outside its frame.
struct MaskSpan {
    float from, to;
    bool IsWhole() const { return from == 0.0f && to == 1.0f; }
};

inline MaskSpan MaskSpanOf(float from, float to) {
    if (std::isnan(from) || std::isnan(to)) return {0.0f, 1.0f};
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, 0.0f, 1.0f);
    if (from >= to) return {0.0f, 1.0f};
    return {from, to};
}
