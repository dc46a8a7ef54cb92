// How large a source is kept against the output. At OutputQuality 2 a picture more than
// twice the output's size both ways is brought down to twice the output along the output's
// longer side, at 3 to the output itself; other qualities keep every size.
#pragma once

#include <algorithm>
#include <cstdint>

#include "VOM_Picture.h"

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

// The size a host buffer of w x h pixels is imported at: capped by the output quality in
// whole pixels. An output without a size gives nothing to cap against.
inline SIZE HostImportSize(int32_t w, int32_t h, const MetaOutput& output) {
    if (output.Width <= 0 || output.Height <= 0) return {w, h};
    int64_t tw = w;
    int64_t th = h;
    CapToOutput<int64_t>(OutputQualityCap(output.OutputQuality), output.Width, output.Height, w, h,
                         &tw, &th);
    return {static_cast<int32_t>(std::max<int64_t>(tw, 1)),
            static_cast<int32_t>(std::max<int64_t>(th, 1))};
}
