// Smallest rectangle holding four points.
#pragma once

#include <algorithm>

#include "VOM_Types.h"

// out = (min x, min y, max x, max y): right and bottom are the largest coordinates
// themselves, not one past them. E_POINTER when out is null.
inline HRESULT GetBoundingRect(RECT* out, POINT p1, POINT p2, POINT p3, POINT p4) {
    if (!out) return E_POINTER;
    out->left = std::min({p1.x, p2.x, p3.x, p4.x});
    out->top = std::min({p1.y, p2.y, p3.y, p4.y});
    out->right = std::max({p1.x, p2.x, p3.x, p4.x});
    out->bottom = std::max({p1.y, p2.y, p3.y, p4.y});
    return S_OK;
}
