/*
 * Covers the rectangle functions on signed 32-bit edges, mostly through tables of inputs and
 * expected results. Each case works on a fresh rectangle and compares all four edges along with
 * the returned value. A rectangle is empty unless right is greater than left and bottom greater
 * than top, and intersection and union both build on that rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "Rect.h"

// Lets failures print rectangles and compare them whole.
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}

namespace {

using namespace platform;

constexpr RECT kZero = {0, 0, 0, 0};
constexpr RECT kMarker = {7, 7, 7, 7};  // what a result must overwrite, or leave untouched

TEST(Rect, SetCopyAndEmptyStoreWhatTheyAreGiven) {
    RECT r = kMarker;
    // Right is less than left and bottom less than top; the edges must be stored as given, not put
    // in order.
    EXPECT_TRUE(SetRect(&r, 5, 6, 1, 2));
    EXPECT_EQ(r, (RECT{5, 6, 1, 2}));
    RECT copy = kMarker;
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_EQ(copy, r);
    EXPECT_TRUE(SetRectEmpty(&r));
    EXPECT_EQ(r, kZero);
}

TEST(Rect, EmptyWhenWidthOrHeightIsNotPositive) {
    // The last row is INT32_MAX - INT32_MIN = 2^32 - 1 wide, which does not fit in int32. The
    // edges have to be compared, as a width by subtraction could wrap to -1 and look empty.
    const std::pair<RECT, bool> cases[] = {
        {{0, 0, 0, 0}, true},
        {{0, 0, 1, 1}, false},
        {{0, 0, 1, 0}, true},
        {{0, 0, 0, 1}, true},
        {{5, 5, 4, 10}, true},
        {{-3, -3, -1, -1}, false},
        {{INT32_MIN, 0, INT32_MAX, 1}, false},
    };
    for (const auto& [r, empty] : cases) EXPECT_EQ(IsRectEmpty(&r), empty ? 1 : 0) << r;
}

TEST(Rect, EqualComparesEveryField) {
    const RECT a = {1, 2, 3, 4};
    const RECT differing[] = {{0, 2, 3, 4}, {1, 0, 3, 4}, {1, 2, 0, 4}, {1, 2, 3, 0}};
    EXPECT_TRUE(EqualRect(&a, &a));
    for (const RECT& b : differing) EXPECT_FALSE(EqualRect(&a, &b)) << b;
    // Both are empty, yet they are not equal, because only the edges count.
    const RECT emptyA = {0, 0, 0, 0}, emptyB = {1, 1, 1, 1};
    EXPECT_FALSE(EqualRect(&emptyA, &emptyB));
}

// One row for intersection or union: ok is the expected return value, and result is what the
// destination holds afterwards, also when ok is false.
struct PairCase {
    RECT a, b, result;
    bool ok;
};

TEST(Rect, IntersectionIsTheOverlapOrAllZero) {
    // The overlap takes the larger left and top and the smaller right and bottom. In the third row
    // that is max(-10, -5) = -5, max(-10, -20) = -10, min(0, 5) = 0 and min(0, -5) = -5.
    const PairCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
        {{-10, -10, 0, 0}, {-5, -20, 5, -5}, {-5, -10, 0, -5}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, kZero, false},  // touching edges share no area
        {{0, 0, 10, 10}, {20, 20, 30, 30}, kZero, false},
        {{0, 0, 10, 10}, {2, 2, 2, 8}, kZero, false},
        {{8, 8, 2, 2}, {0, 0, 10, 10}, kZero, false},  // an inverted rectangle is empty
    };
    for (const PairCase& c : cases) {
        RECT dst = kMarker;
        EXPECT_EQ(IntersectRect(&dst, &c.a, &c.b), c.ok ? 1 : 0) << c.a << c.b;
        EXPECT_EQ(dst, c.result) << c.a << c.b;
    }
}

TEST(Rect, UnionBoundsBothAndIgnoresEmptyInputs) {
    // The bounds take the smallest left and top and the largest right and bottom, but of non-empty
    // inputs only. In the third row {5, 5, 5, 90} has no width; counting it would stretch the
    // result to {1, 1, 5, 90}.
    const PairCase cases[] = {
        {{0, 0, 1, 1}, {2, 2, 3, 3}, {0, 0, 3, 3}, true},
        {{0, 0, 10, 10}, {5, -5, 15, 5}, {0, -5, 15, 10}, true},
        {{5, 5, 5, 90}, {1, 1, 2, 2}, {1, 1, 2, 2}, true},
        {{1, 1, 2, 2}, {-10, -10, -20, -20}, {1, 1, 2, 2}, true},
        {{5, 5, 5, 90}, {-10, -10, -20, -20}, kZero, false},
    };
    for (const PairCase& c : cases) {
        RECT dst = kMarker;
        EXPECT_EQ(UnionRect(&dst, &c.a, &c.b), c.ok ? 1 : 0) << c.a << c.b;
        EXPECT_EQ(dst, c.result) << c.a << c.b;
    }
}

TEST(Rect, ResultMayBeWrittenOverAnInput) {
    RECT a = {0, 0, 10, 10};
    const RECT b = {5, 5, 15, 15};
    EXPECT_TRUE(IntersectRect(&a, &a, &b));
    EXPECT_EQ(a, (RECT{5, 5, 10, 10}));
    RECT c = {0, 0, 10, 10};
    // Here the destination is the second input, where the call above used the first.
    EXPECT_TRUE(UnionRect(&c, &b, &c));
    EXPECT_EQ(c, (RECT{0, 0, 15, 15}));
}

TEST(Rect, OffsetAndInflateMoveTheEdges) {
    struct Case {
        BOOL (*operation)(RECT*, int32_t, int32_t);
        RECT r;
        int32_t dx, dy;
        RECT result;
    };
    // Offset adds dx to left and right alike. Inflate subtracts it from left and adds it to right,
    // so a dx of 2 widens by 4 and a negative one shrinks. The last row lands exactly on
    // INT32_MIN, which is still allowed.
    const Case cases[] = {
        {OffsetRect, {1, 2, 3, 4}, 10, -20, {11, -18, 13, -16}},
        {InflateRect, {10, 10, 20, 20}, 2, 3, {8, 7, 22, 23}},
        {InflateRect, {10, 10, 20, 20}, -2, -3, {12, 13, 18, 17}},
        {OffsetRect, {-5, 0, 0, 1}, INT32_MIN + 5, 0, {INT32_MIN, 0, INT32_MIN + 5, 1}},
    };
    for (const Case& c : cases) {
        RECT r = c.r;
        EXPECT_TRUE(c.operation(&r, c.dx, c.dy)) << c.r;
        EXPECT_EQ(r, c.result) << c.r;
    }
}

TEST(Rect, OffsetAndInflateRefuseResultsOutsideInt32) {
    struct Case {
        BOOL (*operation)(RECT*, int32_t, int32_t);
        RECT r;
        int32_t dx, dy;
    };
    // One edge out of range is enough. In the first row left fits but right would be INT32_MAX +
    // 10. In the fourth, 0 - INT32_MIN is 2^31, one too many. In the last, top reaches INT32_MIN
    // exactly and bottom overflows.
    const Case cases[] = {
        {OffsetRect, {0, 0, 10, 10}, INT32_MAX, 0},
        {OffsetRect, {INT32_MIN + 5, 0, 0, 10}, -10, 0},
        {OffsetRect, {0, 0, 10, 10}, 0, INT32_MAX - 5},
        {InflateRect, {0, 0, 10, 10}, INT32_MIN, 0},
        {InflateRect, {0, -1, 10, 10}, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        RECT r = c.r;
        EXPECT_FALSE(c.operation(&r, c.dx, c.dy)) << c.r;
        // Edges that would have fitted must be unchanged too, so the range check has to come
        // before the first store.
        EXPECT_EQ(r, c.r);
    }
}

TEST(Rect, NullPointersAreRefusedAndChangeNothing) {
    RECT r = kMarker;
    const RECT other = {0, 0, 5, 5};
    EXPECT_FALSE(SetRect(nullptr, 1, 2, 3, 4));
    EXPECT_FALSE(SetRectEmpty(nullptr));
    EXPECT_FALSE(CopyRect(nullptr, &other));
    EXPECT_FALSE(CopyRect(&r, nullptr));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(IntersectRect(nullptr, &other, &other));
    EXPECT_FALSE(IntersectRect(&r, nullptr, &other));
    EXPECT_FALSE(IntersectRect(&r, &other, nullptr));
    EXPECT_FALSE(UnionRect(nullptr, &other, &other));
    EXPECT_FALSE(UnionRect(&r, nullptr, &other));
    EXPECT_FALSE(UnionRect(&r, &other, nullptr));
    EXPECT_FALSE(EqualRect(nullptr, &other));
    EXPECT_FALSE(EqualRect(&other, nullptr));
    // Five calls above had r as destination and a null input. They must leave it alone, unlike an
    // empty intersection, which stores zeros.
    EXPECT_EQ(r, kMarker);
    EXPECT_TRUE(IsRectEmpty(nullptr));  // as its namesake: nothing to draw
}

}  // namespace
