/*
 * Checks the reported machine figures for plausibility only, as they differ between machines.
 */
#include <gtest/gtest.h>

#include "SystemInfo.h"

namespace {

TEST(SystemInfo, DescribesAPlausibleMachine) {
    const uint32_t page = platform::PageSize();
    EXPECT_GE(page, 1024u);
    // Zero only for powers of two, as in 4096 & 4095.
    EXPECT_EQ(page & (page - 1), 0u) << page;
    EXPECT_GE(platform::ProcessorCount(), 1u);
    const uint64_t memory = platform::PhysicalMemoryBytes();
    EXPECT_GT(memory, 0u);
    EXPECT_EQ(memory % page, 0u);
}

}  // namespace
