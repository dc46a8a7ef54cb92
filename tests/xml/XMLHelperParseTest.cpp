/*
 * Checks what XMLHelper::LoadString accepts and how it decodes the text. A table of short
 * documents covers well-formedness, entities and the element bound, with a new helper for each row
 * so that no row sees the result of another. The remaining tests cover the root lookup, references
 * and white space, a leading order mark, and the longest text allowed. A refused load must leave
 * no root to be found, even when the same helper held a document before.
 */
#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"

namespace {

// The text is a std::string and not a literal pointer, so that rows can hold generated documents.
struct ParseCase {
    const char* what;
    std::string text;
    HRESULT expected;
};

// Gives depth elements, one inside the other. A level takes 7 characters, 3 to open and 4 to
// close, which is what is reserved.
std::string Nested(size_t depth) {
    std::string text;
    text.reserve(depth * 7);
    for (size_t i = 0; i < depth; ++i) text += "<a>";
    for (size_t i = 0; i < depth; ++i) text += "</a>";
    return text;
}

// Each entity repeats the one before it several times, so the short text would multiply at every
// level if it were expanded.
const std::string kBomb =
    "<!DOCTYPE CPicture [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
    "<CPicture x=\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"/>";

TEST(LoadString, RefusesWhatIsNotOneWellFormedElement) {
    // A document type is refused even when it declares nothing, as the plain row shows, so the
    // entity rows do not depend on how far an expansion would go. The two nested rows put the
    // bound at exactly one million elements.
    const ParseCase cases[] = {
        {"well-formed", "<CPicture a=\"1\"><Source/></CPicture>", S_OK},
        {"declaration, comment and white space", "<?xml version=\"1.0\"?>\n<!-- c --><CPicture/>\n",
         S_OK},
        {"mismatched tags", "<CPicture><a></b></CPicture>", E_FAIL},
        {"truncated", "<CPicture><a>", E_FAIL},
        {"truncated tag", "<CPicture", E_FAIL},
        {"empty", "", E_FAIL},
        {"only white space", "  \n", E_FAIL},
        {"entity bomb", kBomb, E_FAIL},
        {"external entity",
         "<!DOCTYPE CPicture [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><CPicture a=\"&x;\"/>",
         E_FAIL},
        {"plain document type", "<!DOCTYPE CPicture><CPicture/>", E_FAIL},
        {"two top-level elements", "<A/><B/>", E_FAIL},
        {"text before the element", "abc<A/>", E_FAIL},
        {"text after the element", "<A/>abc", E_FAIL},
        {"CDATA beside the element", "<A/><![CDATA[x]]>", E_FAIL},
        {"duplicate attribute", "<A x=\"1\" y=\"2\" x=\"3\"/>", E_FAIL},
        {"forbidden character reference", "<A x=\"&#1;\"/>", E_FAIL},
        {"forbidden hexadecimal reference", "<A x=\"&#xFFFE;\"/>", E_FAIL},
        {"surrogate reference", "<A x=\"&#xD800;\"/>", E_FAIL},
        {"forbidden reference in text", "<A>&#0;</A>", E_FAIL},
        {"raw control character", "<A x=\"\x01\"/>", E_FAIL},
        {"undeclared entity in an attribute", "<A x=\"&b;\"/>", E_FAIL},
        {"undeclared entity in text", "<A>&b;</A>", E_FAIL},
        {"bare ampersand", "<A x=\"a & b\"/>", E_FAIL},
        {"'<' in an attribute", "<A x=\"a < b\"/>", E_FAIL},
        {"CDATA end in text", "<A>]]></A>", E_FAIL},
        {"escaped markup", "<A x=\"&lt;\">&lt;]]&gt;<![CDATA[<&]]></A>", S_OK},
        {"reference without digits", "<A x=\"&#;\"/>", E_FAIL},
        {"nested to the bound", Nested(1'000'000), S_OK},
        {"nested past the bound", Nested(1'000'001), E_FAIL},
    };
    for (const ParseCase& c : cases) {
        XMLHelper helper;
        EXPECT_EQ(c.expected, helper.LoadString(Wide(c.text).c_str())) << c.what;
        // A failed load leaves no element behind; a good one has no CPicture root unless named.
        const bool hasRoot = helper.SelectSingleNode("CPicture") != nullptr;
        // The root is expected only if the load succeeded and the text has a CPicture tag. The
        // escaped markup and nested rows load well but have other roots, so there the lookup must
        // find nothing.
        EXPECT_EQ(c.expected == S_OK && c.text.find("<CPicture") != std::string::npos, hasRoot)
            << c.what;
    }
}

// The lookup matches the top-level element only; a CPicture one level down is not taken for the
// root.
TEST(LoadString, AnotherRootLoadsButTheRootLookupFindsNothing) {
    XMLHelper helper;
    ASSERT_EQ(S_OK, helper.LoadString(u"<Other><CPicture/></Other>"));
    EXPECT_EQ(nullptr, helper.SelectSingleNode("CPicture"));
    EXPECT_NE(nullptr, helper.SelectSingleNode("Other"));
}

TEST(LoadString, ReferencesAndLineEndsReadAsXmlDefines) {
    XMLHelper helper;
    ASSERT_EQ(S_OK,
              helper.LoadString(
                  u"<A r=\"&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#x1F600;\" t=\"&#9;&#10;&#13;\" "
                  u"raw=\"a\tb\nc\" e=\"&amp;lt;\"/>"));
    const xml::NodeRef a = helper.SelectSingleNode("A");
    ASSERT_EQ(S_OK, helper.SelectAttributes(a.get()));
    // The buffer starts zeroed, so a failed read gives an empty string and the comparison fails
    // cleanly. The count is set anew in each call because the reader overwrites it.
    const auto read = [&](const char* name) {
        WCHAR text[32] = {};
        uint32_t count = 32;
        EXPECT_EQ(S_OK, helper.GetAttribute(name, text, &count)) << name;
        return std::u16string(text);
    };
    EXPECT_EQ(u"<&>\"'AB\U0001F600", read("r"));
    // White space written as references survives as tab, line feed and carriage return; only the
    // literal characters in "raw" turn into spaces.
    EXPECT_EQ(u"\t\n\r", read("t"));
    EXPECT_EQ(u"a b c", read("raw"));  // white space in an attribute is normalised to spaces
    EXPECT_EQ(u"&lt;", read("e"));     // decoded once
}

// A saved document handed back as text, as the save-to-buffer operation gives it: without
// its order mark.
TEST(LoadString, ReadsASavedDocumentAndAnOrderMark) {
    XMLHelper helper;
    EXPECT_EQ(S_OK, helper.LoadString((kDeclaration + u"<CPicture/>").c_str()));
    EXPECT_NE(nullptr, helper.SelectSingleNode("CPicture"));
    // The mark is skipped and not taken for text before the element, which would fail the load.
    // The helper still holds the first document, and the new load replaces it.
    EXPECT_EQ(S_OK, helper.LoadString(u"\uFEFF<CPicture/>"));
    EXPECT_NE(nullptr, helper.SelectSingleNode("CPicture"));
}

// 32 Mi units, the wide form of 64 MiB, cannot be a saved document: it would not leave room
// for the order mark.
TEST(LoadString, TextsAreBoundedBeforeParsing) {
    std::u16string text = u"<A/>";
    // The length counts the element too: 33554431 units in all, one below 32 Mi. With an order
    // mark that is exactly 64 MiB, the most that is accepted.
    text.resize((size_t{32} << 20) - 1, u' ');
    XMLHelper helper;
    EXPECT_EQ(S_OK, helper.LoadString(text.c_str()));
    text.push_back(u' ');
    EXPECT_EQ(E_FAIL, helper.LoadString(text.c_str()));
    // The helper had loaded this element just before, so the refused text must also have cleared
    // the earlier document.
    EXPECT_EQ(nullptr, helper.SelectSingleNode("A"));
    EXPECT_EQ(E_FAIL, helper.LoadString(nullptr));
}

}  // namespace
