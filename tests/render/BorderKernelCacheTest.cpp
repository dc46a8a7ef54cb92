// The round kernels of the border cache against values worked out by hand, their reuse and
// use counts, the radii refused, and what ClearCache frees and keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/layers/CBorder.h"

namespace {

// The kernel pointer belongs to the border's cache and is not freed by the test. It is readable
// only while the CBorder lives and the kernel stays cached.
struct Taken {
    HRESULT result;
    const int16_t* kernel;
    int32_t cx, cy;
};

// A kernel request made as the drawing operations make it, holding the lock around it.
Taken Take(CBorder& border, float rx, float ry) {
    CAutoLock hold(&border.CacheLock);
    // The outputs start with values no request would give, so a refusal that forgets to reset them
    // shows up.
    Taken t{E_FAIL, reinterpret_cast<const int16_t*>(1), -7, -7};
    int32_t size[2] = {-7, -7};
    t.result = border.GetKernel(&t.kernel, size, rx, ry);
    t.cx = size[0];
    t.cy = size[1];
    return t;
}

// Row j counts from the centre and may be negative, down to -cy. With cx = cy = 2 a row has 5
// values, so row -1 covers values 5 to 9. Call it only for a request that succeeded.
std::vector<int> Row(const Taken& t, int32_t j) {
    const int32_t span = 2 * t.cx + 1;
    return {t.kernel + (t.cy + j) * span, t.kernel + (t.cy + j + 1) * span};
}

TEST(BorderKernelCacheTest, KernelsMatchTheWorkedValues) {
    struct Case {
        const char* name;
        float rx, ry;
        int32_t cx, cy;
        // Rows from the centre (row 0) outward; the rows above mirror them.
        std::vector<std::vector<int>> rows;
    };
    // For positive radii the values fit 255 times the distance from the point to the edge,
    // measured along the line from the centre, capped at 255 and cut towards zero. In radius 2 the
    // point (1, 1) is 1.414 out: 255 * 0.586 gives 149; (2, 2) is 2.828 out and gives -211. Radius
    // 1.5 shows the half size rounded up to 2.
    const Case cases[] = {
        {"radius 0", 0, 0, 0, 0, {{255}}},
        {"radius 1", 1, 1, 1, 1, {{0, 255, 0}, {-105, 0, -105}}},
        {"radius 2",
         2,
         2,
         2,
         2,
         {{0, 255, 255, 255, 0}, {-60, 149, 255, 149, -60}, {-211, -60, 0, -60, -211}}},
        {"radius 1.5", 1.5f, 1.5f, 2, 2, {{-127, 127, 255, 127, -127}}},
        {"radii 3 and 1",
         3,
         1,
         3,
         1,
         {{0, 255, 255, 255, 255, 255, 0}, {-236, -95, -18, 0, -18, -95, -236}}},
    };
    for (const Case& c : cases) {
        // A new border for each case, so no kernel comes from an earlier one.
        CBorder border;
        const Taken t = Take(border, c.rx, c.ry);
        ASSERT_EQ(t.result, S_OK) << c.name;
        ASSERT_EQ(t.cx, c.cx) << c.name;
        ASSERT_EQ(t.cy, c.cy) << c.name;
        for (size_t j = 0; j < c.rows.size(); ++j) {
            EXPECT_EQ(Row(t, static_cast<int32_t>(j)), c.rows[j]) << c.name << " row " << j;
            EXPECT_EQ(Row(t, -static_cast<int32_t>(j)), c.rows[j]) << c.name << " row -" << j;
        }
    }
}

TEST(BorderKernelCacheTest, TheSameRadiiShareOneKernelAndCountItsUses) {
    CBorder border;
    // Each successful Take adds a use that is never handed back, so the two requests for 2.5 leave
    // the count at 2. KernelCount counts distinct kernels, not uses.
    const Taken first = Take(border, 2.5f, 2.5f);
    const Taken again = Take(border, 2.5f, 2.5f);
    ASSERT_EQ(again.result, S_OK);
    EXPECT_EQ(again.kernel, first.kernel);
    EXPECT_EQ(border.UsesOf(first.kernel), 2);
    const Taken other = Take(border, 2.0f, 2.0f);
    ASSERT_EQ(other.result, S_OK);
    EXPECT_NE(other.kernel, first.kernel);
    EXPECT_EQ(border.KernelCount(), 2u);

    // A use handed back through the kernel source lowers the count by one.
    BorderKernel held;
    // Acquire is called without holding the lock, unlike GetKernel in Take, and finds the same
    // cached kernel.
    ASSERT_EQ(border.Acquire(2.5f, 2.5f, &held), S_OK);
    EXPECT_EQ(held.values, first.kernel);
    EXPECT_EQ(border.UsesOf(first.kernel), 3);
    border.Release(held);
    EXPECT_EQ(border.UsesOf(first.kernel), 2);
}

TEST(BorderKernelCacheTest, RefusedRadiiGiveNoKernel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad radius is enough to refuse the pair, even beside a 0 or a 1. NaN needs care because
    // every ordering comparison with it is false, so a check written as "below 0 or above the
    // limit" would let it pass.
    const float radii[][2] = {{-1, 1},      {1, -1},  {nan, 1},  {1, nan},
                              {5000, 5000}, {inf, 1}, {1, -inf}, {4096.5f, 0}};
    CBorder border;
    for (const auto& r : radii) {
        const Taken t = Take(border, r[0], r[1]);
        EXPECT_EQ(t.result, E_INVALIDARG) << r[0] << ", " << r[1];
        EXPECT_EQ(t.kernel, nullptr);
        EXPECT_EQ(t.cx, 0);
        EXPECT_EQ(t.cy, 0);
        BorderKernel kernel;
        EXPECT_EQ(border.Acquire(r[0], r[1], &kernel), E_INVALIDARG);
    }
    EXPECT_EQ(border.KernelCount(), 0u);
    // A refused Acquire leaves the lock free for every other thread.
    EXPECT_TRUE(border.CacheLock.TryEnter());
    border.CacheLock.Leave();

    int32_t size[2];
    const int16_t* kernel = nullptr;
    // The radii are valid here, so the missing output is the only reason to refuse.
    EXPECT_EQ(border.GetKernel(nullptr, size, 1, 1), E_POINTER);
    EXPECT_EQ(border.GetKernel(&kernel, nullptr, 1, 1), E_POINTER);
}

TEST(BorderKernelCacheTest, ClearCacheFreesWhatNoOneUses) {
    CBorder border;
    EXPECT_EQ(border.ClearCache(), S_OK);
    EXPECT_EQ(border.InnerWork.Allocated, 0u);

    // A centred band brings both work images to the mask's size.
    const std::vector<BYTE> picture(3 * 3 * 4, 255);
    std::vector<BYTE> mask(5 * 5, 0x5C);
    // The 3 by 3 picture sits in the 5 by 5 mask with one pixel free on each side, just the room a
    // radius of 1 needs. DrawBorder hands its kernel back when done, so that kernel stays cached
    // without a user.
    ASSERT_EQ(border.DrawBorder(2, {picture.data(), 3, 3, 12}, {mask.data(), 5, 5, 5}, 1, 1), S_OK);
    EXPECT_EQ(border.InnerWork.Allocated, 1u);
    EXPECT_EQ(border.OuterWork.Width, 5);
    EXPECT_EQ(border.OuterWork.RowBytes(), 5);
    EXPECT_EQ(border.KernelCount(), 1u);

    // Take enters the same lock again on this thread, so the lock has to allow nested entry.
    CAutoLock hold(&border.CacheLock);
    const Taken inUse = Take(border, 3, 3);
    EXPECT_EQ(border.ClearCache(), S_OK);
    EXPECT_EQ(border.InnerWork.Allocated, 0u);
    EXPECT_EQ(border.OuterWork.Allocated, 0u);
    EXPECT_EQ(border.InnerWork.Invalid, 1u);
    // Two kernels were cached before the clearing. The unused one of radius 1 is gone, and the one
    // of radius 3 stays because Take still holds a use of it.
    EXPECT_EQ(border.KernelCount(), 1u);
    EXPECT_EQ(border.UsesOf(inUse.kernel), 1);
    // Reads through the pointer taken before the clearing: it must still be valid, and index 3 is
    // the centre of a 7-value row.
    EXPECT_EQ(Row(inUse, 0)[3], 255);
}

// The pictures, masks and radii are well formed, so the type is the only reason to refuse. The
// mask must keep its fill in every byte, which means the type is checked before anything is
// written.
TEST(BorderKernelCacheTest, DrawBorderRefusesAnUnknownType) {
    CBorder border;
    const std::vector<BYTE> picture(4, 255);
    std::vector<BYTE> mask(9, 0x5C);
    for (const int32_t type : {-1, 3, 7})
        EXPECT_EQ(border.DrawBorder(type, {picture.data(), 1, 1, 4}, {mask.data(), 3, 3, 3}, 1, 1),
                  E_INVALIDARG);
    EXPECT_EQ(mask, std::vector<BYTE>(9, 0x5C));
}

}  // namespace
