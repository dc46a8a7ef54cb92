// How large a source is kept against the output. At OutputQuality 2 a picture more than
// twice the output's size both ways is brought down to twice the output along the output's
// longer side, at 3 to the output itself; other qualities keep every size.
#pragma once

#include <cstdint>

// Times the output's size a picture is kept at; 0: no cap.
inline int32_t OutputQualityCap(int32_t outputQuality) {
    return outputQuality == 2 ? 2 : outputQuality == 3 ? 1 : 0;
}

// Caps the box (*width, *height) of a picture shaped shapeWidth : shapeHeight, keeping that
// shape. T is a 64-bit integer where sizes truncate, float where they stay fractional.
template <typename T>
void CapToOutput(T cap, T outputWidth, T outputHeight, T shapeWidth, T shapeHeight, T* width,
                 T* height) {
    if (cap == 0 || !(*width > cap * outputWidth && *height > cap * outputHeight)) return;
    if (outputWidth > outputHeight) {
        *height = cap * outputHeight;
        *width = shapeWidth * *height / shapeHeight;
    } else {
        *width = cap * outputWidth;
        *height = shapeHeight * *width / shapeWidth;
    }
}
