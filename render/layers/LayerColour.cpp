/*
 * Gives a COLORREF as the value the layer painters take, going through YUV only when YUVFormat is
 * 1, and builds the opaque pixel from that value by swapping its outer bytes.
 */
#include "render/layers/LayerColour.h"

uint32_t LayerColour(Velmora& library, const MetaOutput& output, COLORREF colour) {
    if (output.YUVFormat != 1) return colour;
    int32_t y = 0, u = 0, v = 0;
    library.RgbToYuv(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                     static_cast<uint8_t>(colour >> 16), &y, &u, &v);
    return (static_cast<uint32_t>(y) & 0xFF) | (static_cast<uint32_t>(u) & 0xFF) << 8 |
           (static_cast<uint32_t>(v) & 0xFF) << 16;
}

uint32_t OpaquePixelOf(Velmora& library, const MetaOutput& output, COLORREF colour) {
    const uint32_t c = LayerColour(library, output, colour);
    // With YUVFormat 0, red 0x000000FF becomes 0xFFFF0000.
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
