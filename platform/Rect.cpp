// Rectangle operations. Coordinates that are moved are summed in 64 bits: a result that
// would leave the int32 range is refused (false, rectangle unchanged) rather than wrapped.
#include "Rect.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

constexpr BOOL kTrue = 1;
constexpr BOOL kFalse = 0;

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// All four sums are checked before the first write, so one edge out of range refuses the whole
// move: with right at 2147483640 and dRight 10, the sum 2147483650 exceeds INT32_MAX even if left
// would still fit.
BOOL MoveEdges(RECT* r, int64_t dLeft, int64_t dTop, int64_t dRight, int64_t dBottom) {
    if (r == nullptr) return kFalse;
    const int64_t left = r->left + dLeft, top = r->top + dTop;
    const int64_t right = r->right + dRight, bottom = r->bottom + dBottom;
    if (!FitsInt32(left) || !FitsInt32(top) || !FitsInt32(right) || !FitsInt32(bottom))
        return kFalse;
    *r = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
          static_cast<int32_t>(bottom)};
    return kTrue;
}

// Compares edges rather than subtracting them, since a width such as INT32_MAX - INT32_MIN would
// overflow int32.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

BOOL SetRect(RECT* r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (r == nullptr) return kFalse;
    *r = {left, top, right, bottom};
    return kTrue;
}

BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dst, const RECT* src) {
    if (dst == nullptr || src == nullptr) return kFalse;
    *dst = *src;
    return kTrue;
}

BOOL OffsetRect(RECT* r, int32_t dx, int32_t dy) { return MoveEdges(r, dx, dy, dx, dy); }

BOOL InflateRect(RECT* r, int32_t dx, int32_t dy) {
    // Widened before negation, because -INT32_MIN has no int32 value. Negative amounts shrink and
    // may cross the edges: {0, 0, 10, 10} by -6 becomes {6, 6, 4, 4}, still kTrue, which Empty
    // then counts as empty.
    return MoveEdges(r, -int64_t{dx}, -int64_t{dy}, dx, dy);
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (dst == nullptr || a == nullptr || b == nullptr) return kFalse;
    // Built aside first: dst may be one of the inputs.
    const RECT overlap = {std::max(a->left, b->left), std::max(a->top, b->top),
                          std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    // Rectangles that only touch end here: {0, 0, 10, 10} and {10, 0, 20, 10} overlap from 10 to
    // 10. Unlike the null case, this kFalse has overwritten dst.
    if (Empty(*a) || Empty(*b) || Empty(overlap)) {
        SetRectEmpty(dst);
        return kFalse;
    }
    *dst = overlap;
    return kTrue;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (dst == nullptr || a == nullptr || b == nullptr) return kFalse;
    const bool aEmpty = Empty(*a), bEmpty = Empty(*b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(dst);
        return kFalse;
    }
    // Taking minima and maxima with an empty input would stretch the result: {0, 0, 0, 0} with {5,
    // 5, 9, 9} would give {0, 0, 9, 9}.
    if (aEmpty) return CopyRect(dst, b);
    if (bEmpty) return CopyRect(dst, a);
    *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
    return kTrue;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    if (a == nullptr || b == nullptr) return kFalse;
    // Edges decide, not area, so two empty rectangles at different coordinates are unequal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Like its namesake, a missing rectangle counts as empty, so callers skip it.
BOOL IsRectEmpty(const RECT* r) { return r == nullptr || Empty(*r) ? kTrue : kFalse; }

}  // namespace platform
