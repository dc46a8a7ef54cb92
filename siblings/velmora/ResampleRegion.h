// Drawing a floating-point region of a picture onto a floating-point target rectangle of
// a destination area, for fitting a cropped source to its placement. The region
// {left, top, right, bottom} (right and bottom exclusive, in source pixels) is drawn onto
// (0, 0) .. (targetW, targetH) of dst as the stretch mode says; a destination pixel only
// partly inside the drawn rectangle keeps that part of its alpha, and every other pixel of
// dst is transparent black. Filters read only source pixels the region touches, so a crop
// shows nothing from beyond it.
#pragma once

#include <cstdint>

#include "siblings/velmora/PixelArea.h"

namespace velmora {

enum class StretchMode : uint32_t {
    Fill = 0,     // the region stretched onto the whole target
    Fit = 1,      // the region's displayed aspect kept, inside the target, bars transparent
    Crop = 2,     // the region's displayed aspect kept, covering the target, overflow cut
    FillToo = 3,  // drawn as Fill
};

struct RegionDraw {
    double left, top, right, bottom;  // source region, inside the source
    double targetW, targetH;          // 0 < target <= dst size
    // Display width over height of one pixel is 1 / aspect, for the destination and the
    // source alike (aspect = stored width x aspect Y / (aspect X x stored height)).
    double dstAspect, srcAspect;
    StretchMode stretch;
    bool sharp;        // Catmull-Rom rather than bilinear (area when shrinking)
    bool ignoreAlpha;  // the source read as opaque
};

HRESULT ResampleRegion(const PixelArea& dst, const ConstPixelArea& src, const RegionDraw& draw,
                       int32_t level);

}  // namespace velmora
