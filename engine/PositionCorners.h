// Whether a position record's corners are the plain rectangle.
#pragma once

#include "VOM_Picture.h"

// The corners are exactly (0, 0), (1, 0), (1, 1), (0, 1); a NaN corner is not.
inline bool HasUnitSquareCorners(const MetaPosition& p) {
    return p.X1 == 0.0f && p.Y1 == 0.0f && p.X2 == 1.0f && p.Y2 == 0.0f && p.X3 == 1.0f &&
           p.Y3 == 1.0f && p.X4 == 0.0f && p.Y4 == 1.0f;
}
