// How a mask byte scales a pixel's alpha, shared by every builder that masks a picture so
// that a masked rectangle and a masked quad agree byte for byte.
#pragma once

#include "VOM_Types.h"

// 0 clears and 255 keeps exactly; a value between scales by (alpha + 1) so that an opaque
// pixel under mask v comes out as v.
inline BYTE MaskedAlpha(BYTE alpha, BYTE mask) {
    if (mask == 0) return 0;
    if (mask == 255) return alpha;
    return static_cast<BYTE>(((alpha + 1) * mask) >> 8);
}
