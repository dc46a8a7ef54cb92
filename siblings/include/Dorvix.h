// Interface of the Dorvix stereoscopic geometry module (libDorvix.so).
#pragma once

#include <cstdint>

#include "VOM_Types.h"

// Screen geometry handed to Dorvix::SetDisplay.
struct DorvixDisplay {
    int32_t ScreenDiagonal;  // inches
    int32_t ScreenAspectX;
    int32_t ScreenAspectY;
    int32_t FrameWidth;  // output width in square pixels
    int32_t FrameHeight;
    int32_t FrameStride;
};

class Dorvix {
public:
    virtual HRESULT SetDisplay(const DorvixDisplay* display) = 0;
    virtual HRESULT SetDistanceType(uint32_t distanceType) = 0;
    virtual HRESULT GetDepthBounds(float* lower, float* upper) = 0;
    // Horizontal disparity in output pixels for a depth within the bounds.
    virtual HRESULT GetDisparity(float depth, float* disparity) = 0;

protected:
    ~Dorvix() = default;
};

using GetDorvixFn = Dorvix* (*)();
using ReleaseDorvixFn = void (*)(Dorvix*);

#define DORVIX_EXPORT extern "C" __attribute__((visibility("default")))
