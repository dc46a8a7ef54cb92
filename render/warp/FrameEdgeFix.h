// Where a straight right (or bottom) edge of a free-form quad lies on the frame's own right
// (or bottom) edge, the edge's partial pixels would let the background show through a seam
// at the frame's border: the last column (row) then takes the alpha of the one before it,
// over the rows (columns) between that edge's two corners, held to the picture.
#pragma once

#include <algorithm>
#include <cstdint>

#include "VOM_Types.h"
#include "base/PixelView.h"

// corners: x, y of the quad's top-left, top-right, bottom-right and bottom-left corners in
// area pixels; frameWidth and frameHeight the output frame's size.
inline void SolidFrameEdges(const PixelView& area, const int32_t corners[8], int32_t frameWidth,
                            int32_t frameHeight) {
    if (area.Width == frameWidth && area.Width > 1 && corners[2] == corners[4]) {
        const int32_t first = std::max(std::min(corners[3], corners[5]), 0);
        const int32_t last = std::min(std::max(corners[3], corners[5]), area.Height);
        for (int32_t y = first; y < last; ++y) {
            BYTE* row = area.Row(y);
            row[(area.Width - 1) * 4 + 3] = row[(area.Width - 2) * 4 + 3];
        }
    }
    if (area.Height == frameHeight && area.Height > 1 && corners[5] == corners[7]) {
        const int32_t first = std::max(std::min(corners[4], corners[6]), 0);
        const int32_t last = std::min(std::max(corners[4], corners[6]), area.Width);
        BYTE* bottom = area.Row(area.Height - 1);
        const BYTE* above = area.Row(area.Height - 2);
        for (int32_t x = first; x < last; ++x) bottom[x * 4 + 3] = above[x * 4 + 3];
    }
}
