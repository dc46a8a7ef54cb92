// The colour queries that allocate, failing their k-th allocation for k = 0, 1, ... until
// they succeed: each failed attempt answers E_OUTOFMEMORY with the host's image and the
// out-values as they were and nothing leaked, and the attempt that succeeds gives the
// colour of a uniform image. This executable replaces the global allocator.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/FailingAllocator.h"

namespace {

constexpr int32_t kWidth = 6, kHeight = 5, kPitch = kWidth * 4 + 8;
// Far more allocations than a query makes.
constexpr long kMostAllocations = 100;

// B, G, R, A = (10, 10, 200, 255) in every pixel; the row ends 0xA5.
std::vector<BYTE> UniformRed() {
    std::vector<BYTE> bytes(kPitch * kHeight, 0xA5);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            BYTE* p = bytes.data() + y * kPitch + x * 4;
            p[0] = 10;
            p[1] = 10;
            p[2] = 200;
            p[3] = 255;
        }
    return bytes;
}

TEST(ColourQueryAllocation, KeyPickLeavesTheImageAsItWasUntilItSucceeds) {
    EngineHandle engine;
    std::vector<BYTE> bytes = UniformRed();
    const std::vector<BYTE> before = bytes;
    long k = 0;
    for (; k < kMostAllocations; ++k) {
        COLORREF colour = 0xDEADBEEF;
        const long live = LiveAllocations();
        const HRESULT hr = WithAllocations(k, [&] {
            return engine->PickKeyColor(bytes.data(), kWidth, kHeight, kPitch, &colour, 2, 2);
        });
        if (hr == S_OK) {
            EXPECT_EQ(colour, 0x0A0AC8u);
            break;
        }
        ASSERT_EQ(hr, E_OUTOFMEMORY) << "allocation " << k;
        EXPECT_EQ(colour, 0xDEADBEEFu);
        EXPECT_EQ(bytes, before) << "allocation " << k;
        EXPECT_EQ(LiveAllocations(), live);
    }
    EXPECT_GT(k, 0);
    ASSERT_LT(k, kMostAllocations);
    // Every pixel but the start cleared; colours and row ends untouched.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool alpha = i % kPitch < kWidth * 4 && i % 4 == 3 && i != 2 * kPitch + 2 * 4 + 3;
        EXPECT_EQ(bytes[i], alpha ? 0 : before[i]) << "byte " << i;
    }
}

TEST(ColourQueryAllocation, BackgroundWritesNothingUntilItSucceeds) {
    EngineHandle engine;
    const std::vector<BYTE> bytes = UniformRed();
    long k = 0;
    for (; k < kMostAllocations; ++k) {
        COLORREF colour = 0xDEADBEEF;
        double percent = -1.0;
        int32_t tolerance = -1;
        const long live = LiveAllocations();
        const HRESULT hr = WithAllocations(k, [&] {
            return engine->DetectBackgroundColor(bytes.data(), kWidth, kHeight, kPitch, &colour,
                                                 &percent, &tolerance);
        });
        if (hr == S_OK) {
            EXPECT_EQ(colour, 0x0A0AC8u);
            break;
        }
        ASSERT_EQ(hr, E_OUTOFMEMORY) << "allocation " << k;
        EXPECT_EQ(colour, 0xDEADBEEFu);
        EXPECT_EQ(percent, -1.0);
        EXPECT_EQ(tolerance, -1);
        EXPECT_EQ(LiveAllocations(), live);
    }
    EXPECT_GT(k, 0);
    EXPECT_LT(k, kMostAllocations);
}

}  // namespace
