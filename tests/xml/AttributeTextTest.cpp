#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "AttributeTables.h"

namespace {

TEST(AttributeText, EveryKindWritesAndReadsItsTexts) { attribute_tables::CheckEveryTable(); }

// Every float that six decimals can tell apart comes back from its own text.
TEST(AttributeText, SixDecimalFloatsReadBackExactly) {
    for (const float value : {0.5f, 1.25f, -1920.0f, 0.000001f, 1080.125f}) {
        float read = 0;
        xml::ParseText(xml::FormatText(value).view(), &read);
        EXPECT_EQ(value, read);
    }
}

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

TEST_F(DecimalCommaLocale, EveryKindWritesAndReadsTheSameTexts) {
    attribute_tables::CheckEveryTable();
}

}  // namespace
