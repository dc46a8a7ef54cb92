// Smallest rectangle holding four points.
#pragma once

#include "VOM_Types.h"

// out = (min x, min y, max x, max y): right and bottom are the largest coordinates
// themselves, not one past them. E_POINTER when out is null.
HRESULT GetBoundingRect(RECT* out, POINT p1, POINT p2, POINT p3, POINT p4);
