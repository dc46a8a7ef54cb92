// The stereoscopic geometry object behind the Dorvix interface: how far apart the two
// views of a picture at a given depth are drawn on the configured display.
#pragma once

#include "Dorvix.h"

class CDorvix final : public Dorvix {
public:
    CDorvix();

    HRESULT SetDisplay(const DorvixDisplay* display) override;
    HRESULT SetDistanceType(uint32_t distanceType) override;
    HRESULT GetDepthBounds(float* lower, float* upper) override;
    HRESULT GetDisparity(float depth, float* disparity) override;

private:
    double screenWidthMm_ = 0;
    double frameWidth_ = 0;
    uint32_t distanceType_ = 0;
};
