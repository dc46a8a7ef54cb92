#include "render/layers/MaskBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Numeric.h"
#include "base/PictureBounds.h"
#include "render/layers/LayerBlock.h"

namespace {

int64_t Scaled(float factor, int64_t length) {
    return static_cast<int64_t>(static_cast<double>(factor) * static_cast<double>(length));
}

// The mask rectangle (ox, oy, fw, fh) drawn over the whole layer, in mask pixels: the mask
// as it is, fitted inside the layer's shape (letterboxed) or filling it (its centre cut).
struct Fitted {
    int64_t ox, oy, fw, fh;
};

Fitted FitOf(int32_t mode, int64_t mw, int64_t mh, int64_t w, int64_t h, float pixelAspect) {
    const double aspect = pixelAspect > 0.0f && std::isfinite(pixelAspect) ? pixelAspect : 1.0;
    // The layer's width in square pixels; less than one counts as one.
    const int64_t sw = std::max<int64_t>(1, SaturatingTruncate(static_cast<double>(w) / aspect));
    const bool wider = mw * h > mh * sw;
    int64_t fw = 0, fh = 0;
    switch (mode) {
        case 0:
            fw = mw;
            fh = mh;
            break;
        case 1:
        case 3:
            fw = wider ? mw : mh * sw / h;
            fh = wider ? mw * h / sw : mh;
            break;
        case 2:
            fw = wider ? mh * sw / h : mw;
            fh = wider ? mh : mw * h / sw;
            break;
        default:
            break;
    }
    return {(mw - fw) >> 1, (mh - fh) >> 1, fw, fh};
}

using MaskResampler = HRESULT (Velmora::*)(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t,
                                           int32_t, int32_t, int32_t, int32_t,
                                           const RECT*) noexcept;

// The fast filter when the module asks for it, or when a low quality shrinks the mask by
// more than half; the best one for the best quality.
MaskResampler ResamplerFor(const MaskFit& fit, const Fitted& f, int64_t w, int64_t h) {
    const bool shrinksMuch = f.fw > 2 * w || f.fh > 2 * h;
    if (fit.fastResampler || (shrinksMuch && (fit.quality == 0 || fit.quality == 1)))
        return &Velmora::ResampleMaskFast;
    if (fit.quality == 3) return &Velmora::ResampleMaskHQ;
    return &Velmora::ResampleMask;
}

// 16.16 positions hold whole pixels below 32768 either way.
bool FitsFixedPoint(int64_t v) { return v > -32768 && v < 32768; }

}  // namespace

HRESULT PrepareMaskBuffer(MaskPlane* plane, const RECT& rect, const MaskImageRecord& mask,
                          const MaskFit& fit, Velmora& library) {
    const int64_t w = int64_t{rect.right} - rect.left;
    const int64_t h = int64_t{rect.bottom} - rect.top;
    if (w < 1 || h < 1) return S_FALSE;
    if (!mask.Bits || mask.Width < 1 || mask.Height < 1 || mask.Stride < mask.Width)
        return E_INVALIDARG;
    if (!IsAcceptedPictureSize(w, h)) return E_OUTOFMEMORY;
    const uint64_t area = static_cast<uint64_t>(w * h);
    if (FAILED(ReserveBlock(plane, area + 32))) {
        plane->Bits = nullptr;
        plane->Width = plane->Height = plane->RowBytes = 0;
        return E_OUTOFMEMORY;
    }
    plane->Bits = AlignedStart(plane->Base);
    plane->Width = static_cast<int32_t>(w);
    plane->Height = static_cast<int32_t>(h);
    plane->RowBytes = plane->Width;
    std::memset(plane->Bits, 0, static_cast<size_t>(area));

    const int64_t mw = mask.Width, mh = mask.Height;
    const Fitted f = FitOf(fit.stretchMode, mw, mh, w, h, fit.pixelAspect);
    const MaskSpan sx = MaskSpanOf(fit.x0, fit.x1), sy = MaskSpanOf(fit.y0, fit.y1);
    // The part of the fitted rectangle that lands on the stretch factors' part of the layer.
    const int64_t x0 = Scaled(sx.from, f.fw), y0 = Scaled(sy.from, f.fh);
    const int64_t srcW = Scaled(sx.to, f.fw) - x0, srcH = Scaled(sy.to, f.fh) - y0;
    const int64_t m = std::max(fit.blurPixels, 0);
    const int64_t dx = Scaled(sx.from, w) + m, dy = Scaled(sy.from, h) + m;
    const int64_t dw = Scaled(sx.to, w) - m - dx, dh = Scaled(sy.to, h) - m - dy;

    HRESULT hr = S_OK;
    if (srcW >= 1 && srcH >= 1 && dw >= 1 && dh >= 1) {
        const int64_t originX = f.ox + x0, originY = f.oy + y0;
        if (!FitsFixedPoint(originX) || !FitsFixedPoint(originY) || srcW > kMaxPictureSide ||
            srcH > kMaxPictureSide)
            return E_INVALIDARG;
        // Only the mask's own pixels inside the fitted rectangle are read.
        const RECT clip{static_cast<int32_t>(std::max<int64_t>(f.ox, 0)),
                        static_cast<int32_t>(std::max<int64_t>(f.oy, 0)),
                        static_cast<int32_t>(std::min(f.ox + f.fw, mw)),
                        static_cast<int32_t>(std::min(f.oy + f.fh, mh))};
        BYTE* dst = plane->Bits + dy * w + dx;
        hr = (library.*ResamplerFor(fit, f, w, h))(
            dst, static_cast<int32_t>(dw), static_cast<int32_t>(dh), plane->Width, mask.Bits,
            static_cast<int32_t>(srcW), static_cast<int32_t>(srcH), mask.Stride,
            static_cast<int32_t>(originX * 65536), static_cast<int32_t>(originY * 65536), &clip);
        if (FAILED(hr)) return hr;
        if (m > 0) {
            hr = library.BlurMask(plane->Bits, plane->Width, plane->Height, plane->Width,
                                  static_cast<float>(m));
            if (FAILED(hr)) return hr;
        }
    }
    return hr;
}
