#include <gtest/gtest.h>

#include "AttributeTables.h"
#include "DecimalCommaLocale.h"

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

TEST_F(DecimalCommaLocale, EveryKindWritesAndReadsTheSameTexts) {
    attribute_tables::CheckEveryTable();
}

}  // namespace
