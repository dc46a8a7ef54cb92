// Stereoscopic geometry.
//
// Depth d is a fraction of the viewing distance V: the picture appears at Z = d·V
// behind the screen (d > 0) or in front of it (d < 0). With the eyes e = 65 mm apart,
// similar triangles give the parallax between the two views on the screen:
//
//     P = e·Z / (V + Z) = e·d / (1 + d)   (mm; V cancels)
//
// The engine shifts one view by +D and the other by −D, so the disparity it asks for is
// half the parallax, in pixels of the frame across the screen:
//
//     D = (P / 2) · FrameWidth / W,   W = diagonal · 25.4 · aspectX / √(aspectX² + aspectY²)
//
// Positive disparity is uncrossed (behind the screen), negative crossed (in front).
//
// The distance type picks the viewing distance, which sets how much depth is comfortable:
// the eyes' convergence changes by about P / V, so the bounds keep P / V within what the
// default type allows at its own distance, e/(2V₀) in front and e/(4V₀) behind (its bounds
// are then exactly ∓1/3). With r = V / V₀ that gives
//
//     lower = −r / (2 + r),   upper = r / (4 − r)   (r < 4).
#include "siblings/dorvix/CDorvix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kEyeSeparationMm = 65;
constexpr double kMmPerInch = 25.4;

// Viewing distance of each distance type in mm; type 0's is the reference V₀.
// 0: a screen across a desk or a small room; 1: near viewing, a monitor at arm's length;
// 2: far viewing, a living-room screen. Any other type is treated as type 0.
constexpr double kViewingDistanceMm[] = {1000, 500, 2000};

double ViewingDistanceMm(uint32_t distanceType) {
    return distanceType < std::size(kViewingDistanceMm) ? kViewingDistanceMm[distanceType]
                                                        : kViewingDistanceMm[0];
}

struct DepthBounds {
    float lower;
    float upper;
};

DepthBounds BoundsFor(uint32_t distanceType) {
    const double r = ViewingDistanceMm(distanceType) / kViewingDistanceMm[0];
    return {static_cast<float>(-r / (2 + r)), static_cast<float>(r / (4 - r))};
}

// Until the engine describes its display: a 20-inch 16:9 screen showing full HD.
constexpr DorvixDisplay kDefaultDisplay = {20, 16, 9, 1920, 1080, 1920 * 4};

}  // namespace

CDorvix::CDorvix() { SetDisplay(&kDefaultDisplay); }

HRESULT CDorvix::SetDisplay(const DorvixDisplay* display) {
    if (!display) return E_POINTER;
    if (display->ScreenDiagonal <= 0 || display->ScreenAspectX <= 0 ||
        display->ScreenAspectY <= 0 || display->FrameWidth <= 0)
        return E_INVALIDARG;
    const double ax = display->ScreenAspectX;
    const double ay = display->ScreenAspectY;
    screenWidthMm_ = display->ScreenDiagonal * kMmPerInch * ax / std::hypot(ax, ay);
    frameWidth_ = display->FrameWidth;
    return S_OK;
}

HRESULT CDorvix::SetDistanceType(uint32_t distanceType) {
    distanceType_ = distanceType;
    return S_OK;
}

HRESULT CDorvix::GetDepthBounds(float* lower, float* upper) {
    if (!lower || !upper) return E_POINTER;
    const DepthBounds bounds = BoundsFor(distanceType_);
    *lower = bounds.lower;
    *upper = bounds.upper;
    return S_OK;
}

// A depth outside the bounds is drawn at the nearest bound: beyond them the views would
// part further than the viewer can fuse, and at d = −1 the parallax has no limit at all.
// A NaN depth gives 0 and E_INVALIDARG, as callers may use the value without the result.
HRESULT CDorvix::GetDisparity(float depth, float* disparity) {
    if (!disparity) return E_POINTER;
    if (std::isnan(depth)) {
        *disparity = 0;
        return E_INVALIDARG;
    }
    const DepthBounds bounds = BoundsFor(distanceType_);
    const double d = std::clamp(depth, bounds.lower, bounds.upper);
    const double parallaxMm = kEyeSeparationMm * d / (1 + d);
    *disparity = static_cast<float>(parallaxMm / 2 * frameWidth_ / screenWidthMm_);
    return S_OK;
}
