// Argument checks of the blends and blurs, then the kernels of the machine's level.
#include <cmath>

#include "siblings/velmora/Blend.h"
#include "siblings/velmora/Blur.h"
#include "siblings/velmora/CVelmora.h"
#include "siblings/velmora/Subpixel.h"

namespace {

// MakeTint and the blends take the layout or what is derived from it, so both checkers settle this
// first; any value but these two ends in E_INVALIDARG.
bool IsLayout(uint32_t layout) { return layout == kVelmoraBgra || layout == kVelmoraAyuv; }

}  // namespace

// Shared body of the three whole-rectangle blends. Both areas have the same w and h, so there is
// no scaling, and each has its own pitch. alpha and tint aren't tested, as every value of their
// types is accepted.
HRESULT CVelmora::CheckedBlend(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                               int32_t srcPitch, uint8_t alpha, uint32_t tint, uint32_t layout,
                               uint32_t flipV, float firstRow, float lastRow, bool over) const {
    // The row alphas are the only floats here. Infinity and NaN are refused because arithmetic
    // between the first and last row would carry them into the pixels; finite values outside 0 to
    // 1 do pass this test.
    if (!velmora::IsValidArea(dst, w, h, dstPitch) || !velmora::IsValidArea(src, w, h, srcPitch) ||
        flipV > 1 || !IsLayout(layout) || !std::isfinite(firstRow) || !std::isfinite(lastRow))
        return E_INVALIDARG;
    const velmora::ConstPixelArea from{src, w, h, srcPitch};
    // Even blending a picture onto itself is refused; with flipV set, for instance, rows already
    // written could be read again as source.
    if (velmora::AreasOverlap({dst, w, h, dstPitch}, from)) return E_INVALIDARG;
    // The values are matched to the fields of BlendOptions by position. over and flipV == 1 are
    // neighbouring bools, and so are the two row floats, so swapping either pair would still
    // compile.
    const velmora::BlendOptions options{
        alpha, velmora::MakeTint(tint, layout), over, flipV == 1, firstRow, lastRow};
    velmora::BlendArea({dst, w, h, dstPitch}, from, options, level_);
    return S_OK;
}

HRESULT CVelmora::BlendRect(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                            int32_t srcPitch, uint8_t alpha, uint32_t tint, uint32_t layout,
                            uint32_t flipV, float alphaFirstRow, float alphaLastRow) noexcept {
    return CheckedBlend(dst, src, w, h, dstPitch, srcPitch, alpha, tint, layout, flipV,
                        alphaFirstRow, alphaLastRow, false);
}

HRESULT CVelmora::BlendRectUseSourceAlpha(BYTE* dst, const BYTE* src, int32_t w, int32_t h,
                                          int32_t dstPitch, int32_t srcPitch, uint8_t alpha,
                                          uint32_t tint, uint32_t layout, uint32_t flipV,
                                          float alphaFirstRow, float alphaLastRow) noexcept {
    return CheckedBlend(dst, src, w, h, dstPitch, srcPitch, alpha, tint, layout, flipV,
                        alphaFirstRow, alphaLastRow, true);
}

HRESULT CVelmora::BlendRectSource(BYTE* dst, const BYTE* src, int32_t w, int32_t h,
                                  int32_t dstPitch, int32_t srcPitch, uint8_t alpha, uint32_t tint,
                                  uint32_t layout, uint32_t flipV, float alphaFirstRow,
                                  float alphaLastRow) noexcept {
    return CheckedBlend(dst, src, w, h, dstPitch, srcPitch, alpha, tint, layout, flipV,
                        alphaFirstRow, alphaLastRow, true);
}

// Shared body of the two subpixel blends. clip takes no part in the checks and is handed to
// BlendSubpixel just as it came.
HRESULT CVelmora::CheckedSubpixel(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                  const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                  const float rect[4], uint8_t alpha, uint32_t tint,
                                  uint32_t layout, bool over, const RECT* clip) const {
    // The order matters: rect is tested for null before IsValidPlacement receives it, and || stops
    // at the first failure.
    if (!velmora::IsValidArea(dst, dstW, dstH, dstPitch) ||
        !velmora::IsValidArea(src, srcW, srcH, srcPitch) || !rect ||
        !velmora::IsValidPlacement(rect) || !IsLayout(layout))
        return E_INVALIDARG;
    const velmora::ConstPixelArea from{src, srcW, srcH, srcPitch};
    if (velmora::AreasOverlap({dst, dstW, dstH, dstPitch}, from)) return E_INVALIDARG;
    velmora::BlendSubpixel({dst, dstW, dstH, dstPitch}, from, rect, clip, alpha,
                           velmora::MakeTint(tint, layout), over, level_);
    return S_OK;
}

HRESULT CVelmora::BlendRectSubpixel(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                    const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                    const float rect[4], uint8_t alpha, uint32_t tint,
                                    uint32_t layout, uint32_t variant, const RECT* clip) noexcept {
    // Tested here because CheckedSubpixel only sees a bool: variant == 1 would turn a 2 into false
    // and quietly run the wrong blend.
    if (variant > 1) return E_INVALIDARG;
    return CheckedSubpixel(dst, dstW, dstH, dstPitch, src, srcW, srcH, srcPitch, rect, alpha, tint,
                           layout, variant == 1, clip);
}

HRESULT CVelmora::BlendRectSubpixelSource(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                          const BYTE* src, int32_t srcW, int32_t srcH,
                                          int32_t srcPitch, const float rect[4], uint8_t alpha,
                                          uint32_t tint, uint32_t layout,
                                          const RECT* clip) noexcept {
    return CheckedSubpixel(dst, dstW, dstH, dstPitch, src, srcW, srcH, srcPitch, rect, alpha, tint,
                           layout, true, clip);
}

// Blurs in place, so there is one area and no overlap to test.
HRESULT CVelmora::CheckedBlur(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                              int32_t passes, int32_t bytesPerPixel) const {
    // NaN needs its own test: NaN > kMaxBlurRadius is false, so it would slip through to the
    // integer conversion below, which is undefined for it. A radius equal to the maximum is
    // allowed.
    if (!velmora::IsValidArea(pixels, w, h, pitch, bytesPerPixel) || std::isnan(radius) ||
        radius > float(velmora::kMaxBlurRadius))
        return E_INVALIDARG;
    // Whole pixels: the layer margins that hold a blur are its radius wide.
    const auto whole = static_cast<int32_t>(radius);
    // Comes after the checks, so a bad area is reported even when there is nothing to blur. A
    // radius of 0.9 becomes 0 here and returns S_OK with the pixels untouched.
    if (whole <= 0) return S_OK;
    if (bytesPerPixel == 1) return velmora::BlurMaskBytes(pixels, w, h, pitch, whole, level_);
    return velmora::BlurPixels({pixels, w, h, pitch}, whole, passes, level_);
}

HRESULT CVelmora::BlurImage(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                            float radius) noexcept {
    return CheckedBlur(pixels, w, h, pitch, radius, 3, 4);
}

HRESULT CVelmora::BlurImageFast(BYTE* pixels, int32_t w, int32_t h, int32_t pitch,
                                float radius) noexcept {
    return CheckedBlur(pixels, w, h, pitch, radius, 2, 4);
}

HRESULT CVelmora::BlurMask(BYTE* mask, int32_t w, int32_t h, int32_t pitch, float radius) noexcept {
    // The 3 only fills the parameter: with one byte per pixel CheckedBlur takes the mask branch,
    // which doesn't forward a pass count.
    return CheckedBlur(mask, w, h, pitch, radius, 3, 1);
}

HRESULT CVelmora::CheckedBlurLines(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                                   uint32_t kind, bool rows, int32_t first, int32_t count) const {
    // Has to come first, since the lines below treat whatever isn't the mask kind as 4-byte
    // pixels; an unknown kind would otherwise run as a two-pass pixel blur.
    if (kind > kVelmoraBlurMask) return E_INVALIDARG;
    const int32_t bytesPerPixel = kind == kVelmoraBlurMask ? 1 : 4;
    if (!velmora::IsValidArea(pixels, w, h, pitch, bytesPerPixel) || std::isnan(radius) ||
        radius > float(velmora::kMaxBlurRadius))
        return E_INVALIDARG;
    const int32_t lines = rows ? h : w;
    // The sum is taken in 64 bits because first = 2147483647 with count = 1 would overflow an
    // int32_t. With 10 lines, first 8 and count 2 reach exactly 10 and pass, while count 3 gives
    // 11 and is refused.
    if (first < 0 || count < 0 || int64_t{first} + count > lines) return E_INVALIDARG;
    // Whole pixels, as the whole blur takes them.
    const auto whole = static_cast<int32_t>(radius);
    // An empty band is a success, even one starting just past the last line (first == lines), so a
    // caller dividing lines into bands needs no special case for an empty share.
    if (whole <= 0 || count == 0) return S_OK;
    const velmora::BlurLines band{
        rows ? velmora::BlurDirection::Rows : velmora::BlurDirection::Columns, first, count};
    // Masks go by their own function, which takes the raw pointer and no pass count.
    if (kind == kVelmoraBlurMask)
        return velmora::BlurMaskLines(pixels, w, h, pitch, whole, level_, band);
    // Three passes for the image kind and two for the remaining one, the same counts BlurImage and
    // BlurImageFast use; change them together, or a banded blur will stop matching the whole one.
    return velmora::BlurPixelLines({pixels, w, h, pitch}, whole, kind == kVelmoraBlurImage ? 3 : 2,
                                   level_, band);
}

HRESULT CVelmora::BlurRows(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                           uint32_t kind, int32_t firstRow, int32_t rowCount) noexcept {
    // The bare true means rows; BlurColumns passes false in the same place.
    return CheckedBlurLines(pixels, w, h, pitch, radius, kind, true, firstRow, rowCount);
}

HRESULT CVelmora::BlurColumns(BYTE* pixels, int32_t w, int32_t h, int32_t pitch, float radius,
                              uint32_t kind, int32_t firstColumn, int32_t columnCount) noexcept {
    return CheckedBlurLines(pixels, w, h, pitch, radius, kind, false, firstColumn, columnCount);
}
