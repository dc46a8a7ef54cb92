// The generated background of the sample host: a colour gradient under a grid, with the frame
// number in its top-left corner, so that the picture's motion shows against it frame by frame.
//
// Pixel (x, y) of a W x H frame, away from the grid and the label (integer division):
//   R = 24 + 176 * x / (W - 1),  G = 32 + 144 * y / (H - 1),  B = 96 + 64 * (W - 1 - x) / (W - 1)
// The grid lines lie on every column and row that is a multiple of the cell size,
// max(8, H / 9) pixels, and take each channel halfway to 255: (c + 255) / 2. All pixels are
// opaque.
#pragma once

#include <cstdint>

#include "Image.h"

// The gradient and the grid, without a label. Width and height are at least 2.
Image GenerateTestFrame(int32_t width, int32_t height);

// Writes "frame <index>" on a dark box into the top-left corner of a generated frame.
void DrawFrameNumber(Image& frame, int32_t index);
