// RECT operations with the semantics of their Windows namesakes: a rectangle is
// empty when right <= left or bottom <= top; empty inputs of a union are ignored;
// an intersection without area is the all-zero rectangle.
#pragma once

#include "VOM_Types.h"

namespace platform {

BOOL SetRect(RECT* r, int32_t left, int32_t top, int32_t right, int32_t bottom);
BOOL SetRectEmpty(RECT* r);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL OffsetRect(RECT* r, int32_t dx, int32_t dy);
BOOL InflateRect(RECT* r, int32_t dx, int32_t dy);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* r);

}  // namespace platform
