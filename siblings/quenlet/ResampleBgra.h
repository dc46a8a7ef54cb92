// Scales a rectangle of a B, G, R, A picture to a destination size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quenlet {

struct BgraSource {
    const uint8_t* pixels;
    int32_t width;
    int32_t height;
    size_t stride;  // bytes per row
};

// A rectangle in source pixels; its edges need not be whole numbers.
struct SourceRect {
    double left;
    double top;
    double right;
    double bottom;
};

// Writes exactly dstWidth x dstHeight pixels at dst, rows dstPitch bytes apart. Colours are
// averaged weighted by their alpha, so transparent pixels do not darken the edges of opaque
// ones; where every contributing pixel is transparent the plain average keeps their colour.
// Throws std::bad_alloc when its row buffers cannot be had.
void ResampleBgra(const BgraSource& source, const SourceRect& rect, uint8_t* dst, int32_t dstWidth,
                  int32_t dstHeight, size_t dstPitch);

}  // namespace quenlet
