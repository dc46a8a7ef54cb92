// The test helpers themselves: a failed comparison leaves a PNG to look at, and a guarded
// frame faults one byte past its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/support/GuardedFrame.h"
#include "tests/support/ImageCompare.h"

namespace {

TEST(ImageCompare, ToleranceDecidesAndAFailureWritesAPng) {
    std::vector<BYTE> a(2 * 2 * 4, 100), b = a;
    b[5] = 103;
    EXPECT_TRUE(ImagesMatch({a.data(), 2, 2, 8}, {b.data(), 2, 2, 8}, 3, "support_within"));
    std::remove("support_beyond.png");
    const ::testing::AssertionResult result =
        ImagesMatch({a.data(), 2, 2, 8}, {b.data(), 2, 2, 8}, 2, "support_beyond");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("(1, 0)"), std::string::npos) << result.message();
    FILE* file = std::fopen("support_beyond.png", "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    EXPECT_EQ(std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8), 0);
    std::remove("support_beyond.png");
}

TEST(GuardedFrameDeathTest, TouchingPastTheLastPixelFaults) {
    GuardedFrame frame(5, 3, 24);
    frame.at(4, 2)[3] = 1;  // the last byte is writable
    EXPECT_EQ(frame.bytes(), size_t(24 * 2 + 20));
    EXPECT_DEATH(frame.data()[frame.bytes()] = 1, "");
}

}  // namespace
