/*
 * Checks the helpers for fixed-size UTF-16 fields, which may lack a terminator, and the
 * conversions between UTF-16 and UTF-8. Well-formed text has to survive both directions;
 * ill-formed text is checked one way only, since replacement characters cannot be turned back into
 * what they replaced.
 */
#include <gtest/gtest.h>

#include "WideString.h"

namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

TEST(WideString, LengthAndViewStopAtTheTerminatorOrTheFieldEnd) {
    // The u'c' behind the terminator must not be counted, and full has no terminator at all, so
    // there only the given size ends the scan.
    const WCHAR field[4] = {u'a', u'b', u'\0', u'c'};
    const WCHAR full[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(platform::WideLength(field, 4), 2u);
    EXPECT_EQ(platform::WideLength(full, 3), 3u);
    EXPECT_EQ(platform::WideLength(full, 0), 0u);
    EXPECT_EQ(platform::WideLength(nullptr, 10), 0u);
    EXPECT_EQ(platform::WideView(field, 4), u"ab");
    EXPECT_EQ(platform::WideView(full, 3), u"xyz");
    EXPECT_TRUE(platform::WideView(nullptr, 10).empty());
}

TEST(WideString, CopyTakesTheTerminatorOrLeavesTheFieldUntouched) {
    WCHAR field[4] = {u'q', u'q', u'q', u'q'};
    EXPECT_TRUE(platform::CopyWide(field, 4, u"abc"));
    // The length 4 is explicit so that the terminator takes part in the comparison.
    EXPECT_EQ(std::u16string_view(field, 4), std::u16string_view(u"abc\0", 4));
    EXPECT_FALSE(platform::CopyWide(field, 4, u"abcd"));  // no room for the terminator
    EXPECT_FALSE(platform::CopyWide(field, 0, u""));
    EXPECT_FALSE(platform::CopyWide(nullptr, 4, u"a"));
    EXPECT_EQ(std::u16string_view(field, 4), std::u16string_view(u"abc\0", 4));
    // Source and destination overlap: field[1..2] moves to field[0..1], so the copy has to cope
    // with shared characters.
    EXPECT_TRUE(platform::CopyWide(field, 4, std::u16string_view(field + 1, 2)));  // from itself
    EXPECT_EQ(std::u16string_view(field, 3), std::u16string_view(u"bc\0", 3));
}

TEST(Utf, WellFormedTextConvertsBothWays) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"plain.png", "plain.png"},
        {u"\u00E9", "\xC3\xA9"},              // two bytes
        {u"\u20AC", "\xE2\x82\xAC"},          // three bytes
        {u"\uFFFF", "\xEF\xBF\xBF"},          // last of the basic plane
        {u"\U0001F600", "\xF0\x9F\x98\x80"},  // surrogate pair, four bytes
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},  // last code point
        {u"a\U00010000b",
         "a\xF0\x90\x80\x80"
         "b"},  // first pair
    };
    // A supplementary code point is split after taking off 0x10000: U+1F600 leaves 0xF600, whose
    // upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    }
}

// Each lone half costs one U+FFFD and nothing more: in D83D D83D DE00 the first unit is replaced
// and the remaining two still join into U+1F600.
TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string kFffd = "\xEF\xBF\xBD";
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {{0xD800}, kFffd},
        {{0xDC00}, kFffd},
        {{u'a', 0xD83D, u'b'}, "a" + kFffd + "b"},
        {{0xDE00, 0xD83D}, kFffd + kFffd},  // low before high is no pair
        {{0xD83D, 0xD83D, 0xDE00}, kFffd + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

TEST(Utf, EachIllFormedPartOfUtf8BecomesOneReplacementCharacter) {
    const char16_t r = 0xFFFD;
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Bytes that begin a valid sequence are replaced together, so E2 82 before 'A' gives one
    // character. A byte that cannot follow its lead starts a new part: E0 does not allow 80 next,
    // so E0 80 AF gives three. The literal before "A" is split because the hex escape would
    // otherwise swallow the letter.
    const Case cases[] = {
        {"\xFF", {r}},
        {"\x80", {r}},                       // continuation without a lead
        {"\xC0\xAF", {r, r}},                // overlong '/'
        {"\xE0\x80\xAF", {r, r, r}},         // overlong three-byte form
        {"\xED\xA0\x80", {r, r, r}},         // encoded surrogate
        {"\xF4\x90\x80\x80", {r, r, r, r}},  // above U+10FFFF
        {"\xF5\x80", {r, r}},
        {"\xE2\x82"
         "A",
         {r, u'A'}},            // cut short, next character kept
        {"\xF0\x9F\x98", {r}},  // cut short at the end
        {"a\xC3", {u'a', r}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
}

}  // namespace
