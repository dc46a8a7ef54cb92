// A test fixture that runs under LC_NUMERIC de_DE.UTF-8, whose decimal comma would change
// every number the state document holds if any text went through the C library's locale.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

// The state is written and read in the host's locale; a decimal comma must change nothing.
// The test script generates the locale when the machine lacks it, so the test never skips.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = previous != nullptr ? previous : "C";
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
            << "the locale de_DE.UTF-8 is missing: scripts/test.sh generates it";
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_STREQ("0,5", probe) << "the locale does not use a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

private:
    std::string previous_;
};
