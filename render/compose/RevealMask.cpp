/*
 * Turns a source of reveal times into a two-valued picture, paint or transparent, by comparing
 * each pixel's 24-bit value with a threshold derived from the render time. The block is reserved
 * before any pixel is written.
 */
#include "render/compose/RevealMask.h"

#include <cstring>

#include "base/BufferSizes.h"
#include "base/Numeric.h"
#include "render/layers/LayerBlock.h"

int32_t RevealThreshold(float t) { return SaturatingTruncate(t * 16777216.0f); }

HRESULT BuildRevealMask(PaddedBuffer* mask, const PaddedBuffer& source, float t, uint32_t paint) {
    const int32_t w = source.Width, h = source.Height;
    if (!source.Aligned || w < 1 || h < 1) {
        mask->Width = mask->Height = 0;
        return S_OK;
    }
    const PaddedSize size = PaddedSizeOf(w, h);
    if (!size.Accepted || FAILED(ReserveBlock(mask, static_cast<uint64_t>(size.BlockBytes)))) {
        mask->Aligned = nullptr;
        mask->Width = mask->Height = 0;
        return E_OUTOFMEMORY;
    }
    mask->Aligned = AlignedStart(mask->Base);
    mask->Width = w;
    mask->Height = h;

    const int64_t limit = RevealThreshold(t);
    const size_t rowBytes = static_cast<size_t>(mask->RowBytes());
    // Clears the ring rows above and below the picture, h + 1 being the lower; the loop clears one
    // pixel at either side.
    std::memset(mask->Aligned, 0, rowBytes);
    std::memset(mask->Aligned + (static_cast<size_t>(h) + 1) * rowBytes, 0, rowBytes);
    const PixelView in = source.Pixels(), out = mask->Pixels();
    for (int32_t y = 0; y < h; ++y) {
        const BYTE* from = in.At(0, y);
        BYTE* to = out.At(0, y);
        std::memset(to - 4, 0, 4);
        std::memset(to + static_cast<size_t>(w) * 4, 0, 4);
        for (int32_t x = 0; x < w; ++x) {
            // Bytes 1, 2, 0 give 513; byte 3 is ignored.
            const int64_t v = from[x * 4] | from[x * 4 + 1] << 8 | from[x * 4 + 2] << 16;
            // The lower bound keeps v 0 transparent at every t.
            const uint32_t pixel = v >= 1 && v <= limit ? paint : 0u;
            std::memcpy(to + x * 4, &pixel, 4);
        }
    }
    return S_OK;
}
