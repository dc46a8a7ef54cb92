// Free-form four-corner warp of the picture. The engine embeds one; frame rendering
// uses it under FreeformLock.
#pragma once

#include <vector>

class CFreeformPiP {
public:
    CFreeformPiP();

    // The quad the warp maps the picture onto: top-left, top-right, bottom-right,
    // bottom-left, as fractions of the picture rectangle.
    struct Corner {
        float X, Y;
    };
    Corner Quad[4];

private:
    std::vector<float> work_;  // per-row scratch of the warp
};
