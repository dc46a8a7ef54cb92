// The sizes of the layers the frame benchmark's frames blur and blend, for the kernel rows
// that time one kernel on a layer of a frame: a 960 x 540 picture in a 1920 x 1080 frame,
// its shadow blurred by 22 pixels with as wide a margin on every side (bench/FrameSetups.h).
// Unrotated the layer is 1004 x 584; turned by 15 degrees the picture's bounding box,
// truncated as the face layer truncates it, is 1067 x 770, and its shadow layer 1111 x 814
// (on the turned frame's first frame; the size key grows it a little from there).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "bench/FrameSetups.h"
#include "siblings/velmora/Transform.h"

namespace bench {

struct LayerSize {
    int32_t width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The bounding box of a width x height picture turned by `degrees`, truncated as the face
// layer truncates it.
inline LayerSize TurnedBox(int32_t width, int32_t height, double degrees) {
    double c, s;
    velmora::TurnOf(degrees, &c, &s);
    return {static_cast<int32_t>(std::fabs(c * width) + std::fabs(s * height)),
            static_cast<int32_t>(std::fabs(width * s) + std::fabs(c * height))};
}

inline LayerSize UnrotatedLayer() {
    return {kPictureW + 2 * kShadowBlurPixels, kPictureH + 2 * kShadowBlurPixels};
}

inline LayerSize TurnedLayer() {
    const LayerSize box = TurnedBox(kPictureW, kPictureH, kTurnDegrees);
    return {box.width + 2 * kShadowBlurPixels, box.height + 2 * kShadowBlurPixels};
}

}  // namespace bench
