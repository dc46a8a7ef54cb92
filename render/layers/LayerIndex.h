// The layers of a render state by the index CPicture::BlendLayer takes, in the order their
// records lie in RenderState.
#pragma once

#include <cstdint>

enum LayerIndex : int32_t {
    kFaceLayer = 0,
    kBorderLayer = 1,
    kShadowLayer = 2,
    kMotionBlurLayer = 3,
};
