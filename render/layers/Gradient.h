// Two-colour gradients over the four corners of a layer, shared by the shadow and the
// border. Colours are 0x00BBGGRR (or the Y | U << 8 | V << 16 of an AYUV layer); pixel byte
// 0 takes the colour's high byte, byte 1 its middle and byte 2 its low byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VOM_Types.h"

struct GradientCorners {
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

// The corners of gradient type gradType (0 .. 7; any other value as 0) from c1 to c2:
// 0 c2 at the top, c1 at the bottom; 1 the reverse; 2 c2 left, c1 right; 3 the reverse;
// 4 to 7 the diagonals, whose two other corners take the channels' mean.
GradientCorners GradientCornersOf(int32_t gradType, uint32_t c1, uint32_t c2);

// Colours the width x height pixels (rows pitch bytes apart) whose alpha is not 0; the
// others get colour 0. Each channel of pixel (x, y) is top + (bottom - top) * y / h with
// top = TL + x * (TR - TL) / w and bottom = BL + x * (BR - BL) / w, every division
// truncating toward zero, so the last column and row stop one step short of the right
// and bottom corners.
void PaintGradient(BYTE* firstPixel, int32_t width, int32_t height, ptrdiff_t pitch,
                   const GradientCorners& corners);

// The same with one colour.
void PaintSolid(BYTE* firstPixel, int32_t width, int32_t height, ptrdiff_t pitch, uint32_t colour);
