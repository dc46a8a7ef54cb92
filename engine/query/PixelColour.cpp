// The colour of one pixel of a host's packed B, G, R, A image; the alpha byte is not part
// of a colour.
#include "engine/CPicture.h"
#include "engine/query/HostImage.h"

HRESULT CPicture::GetPixelColor(const BYTE* bits, int32_t width, int32_t height, COLORREF* color,
                                int32_t x, int32_t y) {
    if (!color || !IsReadableHostImage(bits, width, height, int64_t{4} * width) ||
        !IsInsideImage(x, y, width, height))
        return E_INVALIDARG;
    const Rgb c = ColourOfBgra(bits + PixelOffset(x, y, static_cast<size_t>(width) * 4));
    *color = PackColour(c.r, c.g, c.b);
    return S_OK;
}
