/*
 * Converts a picture from B, G, R, A to V, U, Y, A row by row, with the kernel chosen once from
 * level and the size taken from src alone.
 */
#include "siblings/velmora/Colour.h"

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

void ConvertRowToAyuvPlain(const BYTE* src, BYTE* dst, int32_t width) {
    for (int32_t x = 0; x < width; ++x) ConvertPixelToAyuv(src + x * 4, dst + x * 4);
}

void ConvertToAyuv(const ConstPixelArea& src, const PixelArea& dst, int32_t level) {
    const auto row = level >= kLevelAvx2 ? ConvertRowToAyuvAvx2 : ConvertRowToAyuvPlain;
    for (int32_t y = 0; y < src.height; ++y)
        row(src.pixels + y * src.pitch, dst.pixels + y * dst.pitch, src.width);
}

}  // namespace velmora
