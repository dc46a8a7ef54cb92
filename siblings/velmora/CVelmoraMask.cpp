// The three mask resamplers, with their argument checks: a destination area and a readable
// rectangle of the source that share no byte (see Velmora.h for the origin and the clip).
#include <cstdint>

#include "siblings/velmora/CVelmora.h"
#include "siblings/velmora/MaskResample.h"
#include "siblings/velmora/PixelArea.h"

namespace {

// The three entry points differ only in the filter they name and share one checked path. That path
// narrows the source to the clip rectangle, shifts the sampling origin to match, and passes the
// kernel the narrowed pixels together with the full source size.
constexpr int32_t kMaskBytesPerPixel = 1;

// The first readable pixel, src moved by (left, top) within the address space, or null.
const BYTE* ReadableStart(const BYTE* src, const RECT& readable, int32_t srcPitch) {
    // Computed in 64 bits, since top times pitch can exceed 32: left 10, top 3 and pitch 100 give
    // 310. A clip that starts left of or above src can make it negative.
    const int64_t offset = int64_t{readable.left} + int64_t{readable.top} * srcPitch;
    const auto start = reinterpret_cast<uintptr_t>(src);
    // Compares integers before a pointer is formed, so neither direction can wrap round the
    // address space.
    if (offset < 0 ? start < static_cast<uint64_t>(-offset)
                   : static_cast<uint64_t>(offset) > UINTPTR_MAX - start)
        return nullptr;
    // A negative offset converts to a large unsigned value and the sum wraps back to the right
    // place: start 1000 and offset -300 give 700.
    return reinterpret_cast<const BYTE*>(start + static_cast<uintptr_t>(offset));
}

HRESULT CheckedMaskResample(velmora::MaskFilter filter, int32_t level, BYTE* dst, int32_t dstW,
                            int32_t dstH, int32_t dstPitch, const BYTE* src, int32_t srcW,
                            int32_t srcH, int32_t srcPitch, int32_t originX, int32_t originY,
                            const RECT* clip) {
    // The source pitch is not tested here, because only the readable rectangle has to be a valid
    // area.
    if (!velmora::IsValidArea(dst, dstW, dstH, dstPitch, kMaskBytesPerPixel) || !src || srcW <= 0 ||
        srcH <= 0)
        return E_INVALIDARG;
    // The clip is not cut to srcW by srcH; it replaces that rectangle as the pixels that may be
    // read.
    const RECT readable = clip ? *clip : RECT{0, 0, srcW, srcH};
    // In 32 bits, a right edge of INT32_MAX less a negative left would overflow. Here the width
    // comes out too large and is refused below, as are empty and inverted rectangles.
    const int64_t readableW = int64_t{readable.right} - readable.left;
    const int64_t readableH = int64_t{readable.bottom} - readable.top;
    if (readableW <= 0 || readableH <= 0 || readableW > INT32_MAX || readableH > INT32_MAX)
        return E_INVALIDARG;
    const BYTE* first = ReadableStart(src, readable, srcPitch);
    const auto w = static_cast<int32_t>(readableW);
    const auto h = static_cast<int32_t>(readableH);
    // Overlap is judged against the readable rectangle alone, not the whole source.
    if (!velmora::IsValidArea(first, w, h, srcPitch, kMaskBytesPerPixel) ||
        velmora::AreasOverlap({dst, dstW, dstH, dstPitch}, {first, w, h, srcPitch},
                              kMaskBytesPerPixel))
        return E_INVALIDARG;
    // The origin moves with the readable rectangle's corner so that the kernel sees pixels
    // of that rectangle only.
    const int64_t one = 65536;
    // Origins count 65536 to a pixel: originX 98304 is 1.5 pixels, and with left at 1 it becomes
    // 32768, or 0.5. The 64-bit product holds edges of 32768 and more, which would overflow 32
    // bits.
    const velmora::MaskSampling sampling{first,
                                         w,
                                         h,
                                         srcPitch,
                                         int64_t{originX} - readable.left * one,
                                         int64_t{originY} - readable.top * one,
                                         srcW,
                                         srcH};
    return velmora::ResampleMaskBytes({dst, dstW, dstH, dstPitch}, sampling, filter, level);
}

}  // namespace

HRESULT CVelmora::ResampleMaskFast(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                   const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                   int32_t originX, int32_t originY, const RECT* clip) noexcept {
    return CheckedMaskResample(velmora::MaskFilter::Nearest, level_, dst, dstW, dstH, dstPitch, src,
                               srcW, srcH, srcPitch, originX, originY, clip);
}

HRESULT CVelmora::ResampleMask(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                               const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                               int32_t originX, int32_t originY, const RECT* clip) noexcept {
    return CheckedMaskResample(velmora::MaskFilter::Smooth, level_, dst, dstW, dstH, dstPitch, src,
                               srcW, srcH, srcPitch, originX, originY, clip);
}

HRESULT CVelmora::ResampleMaskHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                 const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                 int32_t originX, int32_t originY, const RECT* clip) noexcept {
    return CheckedMaskResample(velmora::MaskFilter::Cubic, level_, dst, dstW, dstH, dstPitch, src,
                               srcW, srcH, srcPitch, originX, originY, clip);
}
