// Fitting a source region to a placement and turning a picture, with their argument checks.
#include <cmath>
#include <initializer_list>

#include "siblings/velmora/CVelmora.h"
#include "siblings/velmora/ResampleRegion.h"
#include "siblings/velmora/Transform.h"

namespace {

// Both picture operations refuse bad arguments with E_INVALIDARG before a kernel gets to write,
// then describe the work in a draw record and hand it on together with level_. Resampling returns
// the kernel's own result, while turning returns S_OK once its checks pass. A whole turn is the
// row-range turn over all rows, so the two share one set of checks.
constexpr uint32_t kHighestQuality = 3;
// Also guards the cast to StretchMode further down, which takes the number as it is; a new mode
// needs this limit raised with it.
constexpr uint32_t kHighestStretchMode = 3;
// Qualities 2 and 3 take the sharper filter.
constexpr uint32_t kSharpQuality = 2;

// Comparing with 0 already drops NaN, but infinity would pass without the isfinite test.
bool IsPositiveFinite(double value) { return std::isfinite(value) && value > 0; }

// Flags arrive as whole uint32_t values, so 2 is refused rather than read as true.
bool AreFlags(std::initializer_list<uint32_t> flags) {
    for (uint32_t flag : flags)
        if (flag > 1) return false;
    return true;
}

}  // namespace

HRESULT CVelmora::ResampleImage(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                const float targetSize[2], float outputAspect, const BYTE* src,
                                int32_t srcW, int32_t srcH, int32_t srcPitch, const float region[4],
                                float sourceAspect, uint32_t workingMode, uint32_t quality,
                                uint32_t stretchMode, uint32_t alphaNeeded,
                                uint32_t isSourcePicture) noexcept {
    // The null tests on targetSize and region must come before the reads of their elements below.
    if (!velmora::IsValidArea(dst, dstW, dstH, dstPitch) ||
        !velmora::IsValidArea(src, srcW, srcH, srcPitch) || !targetSize || !region ||
        quality > kHighestQuality || stretchMode > kHighestStretchMode ||
        !AreFlags({workingMode, alphaNeeded, isSourcePicture}) || !IsPositiveFinite(outputAspect) ||
        !IsPositiveFinite(sourceAspect))
        return E_INVALIDARG;
    const velmora::ConstPixelArea from{src, srcW, srcH, srcPitch};
    if (velmora::AreasOverlap({dst, dstW, dstH, dstPitch}, from)) return E_INVALIDARG;
    // Widened to double, so that the comparisons with the integer sizes are exact.
    const double tw = targetSize[0], th = targetSize[1];
    // Unlike the region, the target is not cut to fit: 99.5 in a destination 100 wide passes,
    // 100.5 is refused.
    if (!IsPositiveFinite(tw) || !IsPositiveFinite(th) || tw > dstW || th > dstH)
        return E_INVALIDARG;
    // A region reaching a little beyond the picture is held to it; one with nothing inside
    // is refused.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(region[i])) return E_INVALIDARG;
    // For a 48 by 40 source, the region {-2, 0, 50, 40} becomes {0, 0, 48, 40}, while {60, 0, 70,
    // 40} gives left 60 and right 48 and fails the next test. fmax and fmin drop a NaN in favour
    // of the other operand, so the finite test has to run first.
    const double left = std::fmax(region[0], 0.0), top = std::fmax(region[1], 0.0);
    const double right = std::fmin(region[2], double(srcW)),
                 bottom = std::fmin(region[3], double(srcH));
    if (!(right > left) || !(bottom > top)) return E_INVALIDARG;
    // The working mode and whether the source has a prepared ring change nothing: taps
    // beyond the region read its edge pixels, which is what a prepared ring holds anyway.
    const velmora::RegionDraw draw{left,
                                   top,
                                   right,
                                   bottom,
                                   tw,
                                   th,
                                   outputAspect,
                                   sourceAspect,
                                   static_cast<velmora::StretchMode>(stretchMode),
                                   quality >= kSharpQuality,
                                   alphaNeeded == 0};
    return velmora::ResampleRegion({dst, dstW, dstH, dstPitch}, from, draw, level_);
}

HRESULT CVelmora::TransformImage(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                 float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH,
                                 int32_t dstPitch, float dstAspect, uint32_t quality,
                                 uint32_t useAlpha, uint32_t, float degrees, uint32_t) noexcept {
    // The unnamed parameters have no effect. dstH is passed on unchecked, because the callee
    // refuses a bad size.
    return TransformImageRows(src, srcW, srcH, srcPitch, srcAspect, dst, dstW, dstH, dstPitch,
                              dstAspect, quality, useAlpha, degrees, 0, dstH);
}

HRESULT CVelmora::TransformImageRows(const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                     float srcAspect, BYTE* dst, int32_t dstW, int32_t dstH,
                                     int32_t dstPitch, float dstAspect, uint32_t quality,
                                     uint32_t useAlpha, float degrees, int32_t firstRow,
                                     int32_t rowCount) noexcept {
    // Subtracting firstRow, already known to lie in 0..dstH, avoids the overflow that firstRow +
    // rowCount could meet. With dstH 100 and firstRow 90, 10 rows pass and 11 do not; a count of 0
    // is accepted.
    if (!velmora::IsValidArea(dst, dstW, dstH, dstPitch) ||
        !velmora::IsValidArea(src, srcW, srcH, srcPitch) || quality > kHighestQuality ||
        useAlpha > 1 || !IsPositiveFinite(srcAspect) || !IsPositiveFinite(dstAspect) ||
        !std::isfinite(degrees) || firstRow < 0 || rowCount < 0 || firstRow > dstH ||
        rowCount > dstH - firstRow)
        return E_INVALIDARG;
    const velmora::ConstPixelArea from{src, srcW, srcH, srcPitch};
    if (velmora::AreasOverlap({dst, dstW, dstH, dstPitch}, from)) return E_INVALIDARG;
    velmora::TurnDraw draw{srcAspect, dstAspect, 0, 0, quality >= kSharpQuality, useAlpha == 0};
    // Fills the two zeros set above, so it must run before the draw is used.
    velmora::TurnOf(degrees, &draw.cosine, &draw.sine);
    velmora::TransformPicture({dst, dstW, dstH, dstPitch}, from, draw, firstRow, rowCount, level_);
    return S_OK;
}
