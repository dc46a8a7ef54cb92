/*
 * Entry points for colour conversion, scaling and edge rings that check the caller's arguments and
 * pass accepted ones to free functions in the velmora namespace. The three resizes differ only in
 * the kernel they name: CheckedResize does the checking for them and calls that kernel through a
 * function pointer. Conversions and resizes pass level_ along so the callee can pick its code
 * path. Validity is tested before overlap, and both before the first write, so a refused call
 * leaves the destination as it was.
 */
#include "siblings/velmora/CVelmora.h"

#include <algorithm>

#include "siblings/velmora/Colour.h"
#include "siblings/velmora/Edges.h"
#include "siblings/velmora/PixelArea.h"
#include "siblings/velmora/Resample.h"

namespace {

// Ring modes: the nearest inner pixels as they are, or with alpha 0 (pixels only).
constexpr uint32_t kEdgeModeNearest = 1;
// Accepted only with 4 bytes per pixel, since a one-byte element has no alpha to clear.
constexpr uint32_t kEdgeModeNearestTransparent = 2;

using velmora::ConstPixelArea;
using velmora::PixelArea;

using ResizeFn = HRESULT (*)(const PixelArea&, const ConstPixelArea&, bool, int32_t);

// Both resizes write dst from src row by row, so they need two valid areas that share no
// byte; forceOpaque is a flag, and any value but 0 or 1 is a caller's mistake.
HRESULT CheckedResize(ResizeFn resize, int32_t level, BYTE* dst, int32_t dstW, int32_t dstH,
                      int32_t dstPitch, const BYTE* src, int32_t srcW, int32_t srcH,
                      int32_t srcPitch, uint32_t forceOpaque) {
    if (!velmora::IsValidArea(dst, dstW, dstH, dstPitch) ||
        !velmora::IsValidArea(src, srcW, srcH, srcPitch) || forceOpaque > 1)
        return E_INVALIDARG;
    const ConstPixelArea from{src, srcW, srcH, srcPitch};
    // Source and destination sizes may differ, so writing one row could destroy source rows that
    // later output still needs; hence even an exact match is refused here, unlike in
    // ConvertToAyuv.
    if (velmora::AreasOverlap({dst, dstW, dstH, dstPitch}, from)) return E_INVALIDARG;
    return resize({dst, dstW, dstH, dstPitch}, from, forceOpaque == 1, level);
}

}  // namespace

// Nothing is left to set up, because level_ gets its value when the object is constructed.
HRESULT CVelmora::Initialize() { return S_OK; }

// The kernels still dispatch on the full level; the report stops at 3 (see Velmora.h).
int32_t CVelmora::GetCapabilityLevel() { return std::min(level_, velmora::kLevelSse41); }

HRESULT CVelmora::RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) {
    // All three pointers are tested before any is written, so a single null leaves the other two
    // results untouched.
    if (!y || !u || !v) return E_POINTER;
    const velmora::Yuv yuv = velmora::RgbToYuv(r, g, b);
    *y = yuv.y;
    *u = yuv.u;
    *v = yuv.v;
    return S_OK;
}

// Reads 16 bytes as four pixels stored blue, green, red; the fourth byte of each is skipped. Pixel
// 2, for example, starts at byte 8 and takes its red from byte 10.
HRESULT CVelmora::RgbToYuv4(const BYTE* pixels, int32_t y[4], int32_t u[4], int32_t v[4]) noexcept {
    if (!pixels) return E_INVALIDARG;
    if (!y || !u || !v) return E_POINTER;
    for (int i = 0; i < 4; ++i) {
        const BYTE* p = pixels + i * 4;
        const velmora::Yuv yuv = velmora::RgbToYuv(p[2], p[1], p[0]);
        y[i] = yuv.y;
        u[i] = yuv.u;
        v[i] = yuv.v;
    }
    return S_OK;
}

HRESULT CVelmora::ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                                BYTE* dst, int32_t dstPitch) {
    if (!velmora::IsValidArea(src, width, height, srcPitch) ||
        !velmora::IsValidArea(dst, width, height, dstPitch))
        return E_INVALIDARG;
    const ConstPixelArea from{src, width, height, srcPitch};
    // Each pixel is read before it is written, so the very same area converts in place;
    // any other overlap would read pixels already converted.
    const bool inPlace = src == dst && srcPitch == dstPitch;
    // A matching start with a different pitch doesn't count as in place: from the second row on,
    // writes would land on other pixels than those just read.
    if (!inPlace && velmora::AreasOverlap(from, {dst, width, height, dstPitch}))
        return E_INVALIDARG;
    velmora::ConvertToAyuv(from, {dst, width, height, dstPitch}, level_);
    return S_OK;
}

HRESULT CVelmora::ResampleReduce(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                 const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                 uint32_t forceOpaque) {
    return CheckedResize(velmora::ResampleAreaAverage, level_, dst, dstW, dstH, dstPitch, src, srcW,
                         srcH, srcPitch, forceOpaque);
}

HRESULT CVelmora::Resample(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                           int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque) {
    return CheckedResize(velmora::ResampleBilinear, level_, dst, dstW, dstH, dstPitch, src, srcW,
                         srcH, srcPitch, forceOpaque);
}

// The two unnamed trailing arguments are ignored, so no value in them can make the call fail.
HRESULT CVelmora::ResampleHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                             const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                             uint32_t forceOpaque, uint32_t, uint32_t) {
    return CheckedResize(velmora::ResampleCubic, level_, dst, dstW, dstH, dstPitch, src, srcW, srcH,
                         srcPitch, forceOpaque);
}

HRESULT CVelmora::PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height, int32_t pitch,
                               BYTE* paddedStart, uint32_t mode, uint32_t bytesPerPixel) {
    const bool transparent = mode == kEdgeModeNearestTransparent;
    // paddedStart serves only this check; the fill works from firstPixel and the pitch alone.
    if ((mode != kEdgeModeNearest && !transparent) || (transparent && bytesPerPixel != 4) ||
        !velmora::IsRingedArea(firstPixel, width, height, pitch, paddedStart, bytesPerPixel))
        return E_INVALIDARG;
    velmora::FillRingFromNearest(firstPixel, width, height, pitch,
                                 static_cast<int32_t>(bytesPerPixel), transparent);
    return S_OK;
}
