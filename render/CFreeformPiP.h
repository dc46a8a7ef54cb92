// Free-form four-corner warp of the picture. The engine embeds one, used under FreeformLock.
// Until the warp is built it holds only the quad, and the face layer of a free-form
// placement answers E_NOTIMPL (engine/NotBuilt.cpp).
#pragma once

class CFreeformPiP {
public:
    CFreeformPiP();

    // The quad the warp maps the picture onto: top-left, top-right, bottom-right,
    // bottom-left, as fractions of the picture rectangle.
    struct Corner {
        float X, Y;
    };
    Corner Quad[4];
};
