// Blends one rectangle of a buffer onto the same rectangle of a frame with the
// integer-position blend of a blend variant.
#include "base/RowBands.h"
#include "engine/CPicture.h"
#include "platform/Rect.h"
#include "render/compose/BlendVariant.h"

HRESULT CPicture::BlendBuffer(BYTE* dst, const BYTE* src, int32_t width, int32_t height,
                              int32_t dstPitch, int32_t srcPitch, uint8_t alpha, uint32_t tint,
                              const RECT* rect, uint32_t variant) {
    if (!dst || !src || !rect || width < 1 || height < 1 || dstPitch < 1 || srcPitch < 1)
        return E_INVALIDARG;
    const IntegerBlendFn blend = IntegerBlendOf(variant);
    if (!blend) return S_OK;
    const RECT frame{0, 0, width, height};
    RECT area;
    // An empty rectangle is nothing to draw, not a size the library must refuse.
    if (!platform::IntersectRect(&area, rect, &frame)) return S_OK;
    if (!Velmora) return E_FAIL;
    // Byte offsets: a pitch need not be a whole number of pixels.
    const auto start = [&](int32_t pitch) {
        return static_cast<ptrdiff_t>(area.top) * pitch + static_cast<ptrdiff_t>(area.left) * 4;
    };
    const int32_t w = area.right - area.left;
    const uint32_t layout = TintLayout(Output);
    // Rows blend on their own at row factors 1, 1, so bands of them may run on the pool.
    return RunInRowBands(ThreadPool, BandThreads(Output.WorkerCount, ProcessorCount), area.top,
                         area.bottom - area.top, w, 1, [&](int32_t begin, int32_t end) {
                             const ptrdiff_t rows = begin - area.top;
                             return (Velmora->*blend)(dst + start(dstPitch) + rows * dstPitch,
                                                      src + start(srcPitch) + rows * srcPitch, w,
                                                      end - begin, dstPitch, srcPitch, alpha, tint,
                                                      layout, 0, 1.f, 1.f);
                         });
}
