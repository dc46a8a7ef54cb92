/*
 * Checks how XMLHelper reads and writes typed attributes on the element chosen with
 * SelectAttributes. The fixture loads a single element from text for the reading tests; the others
 * build a document, write to it, and compare the saved text or read it back through a second
 * helper. Attribute calls need a selection, which lasts until an element is appended or the
 * selection is released. Results are preset to nonzero values before failing reads, because a
 * failed numeric or bool read must set its result to zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"

namespace {

// A loaded element "A" selected for reading.
class LoadedElement : public ::testing::Test {
protected:
    // The attributes are pasted in as raw markup, so a caller must escape them itself. A failed
    // ASSERT here leaves only Load, not the test that called it.
    void Load(const std::string& attributes) {
        ASSERT_EQ(S_OK, helper_.LoadString(Wide("<A " + attributes + "/>").c_str()));
        element_ = helper_.SelectSingleNode("A");
        ASSERT_TRUE(element_);
        ASSERT_EQ(S_OK, helper_.SelectAttributes(element_.get()));
    }

    XMLHelper helper_;
    // Held as a member so that the reference lasts beyond Load, for the rest of the test.
    xml::NodeRef element_;
};

// The limit is on the length of the text, not on the number. 253 zeros and "12" make 255 bytes and
// read as 12; one more zero makes 256 and is refused, though the value is the same.
TEST_F(LoadedElement, NumbersOfUpTo255BytesAreRead) {
    const std::string accepted = std::string(253, '0') + "12";
    const std::string refused = std::string(254, '0') + "12";
    Load("ok=\"" + accepted + "\" long=\"" + refused + "\" text=\"" + std::string(300, 'x') + "\"");
    int i = 7;
    EXPECT_EQ(S_OK, helper_.GetAttribute("ok", &i));
    EXPECT_EQ(12, i);
    double d = 7;
    EXPECT_EQ(S_OK, helper_.GetAttribute("ok", &d));
    EXPECT_EQ(12.0, d);

    i = 7;
    // A refused read still writes its result: the preset 7 becomes 0, so a caller never goes on
    // with an old value.
    EXPECT_EQ(E_INVALIDARG, helper_.GetAttribute("long", &i));
    EXPECT_EQ(0, i);
    unsigned u = 7;
    EXPECT_EQ(E_INVALIDARG, helper_.GetAttribute("long", &u));
    EXPECT_EQ(0u, u);
    float f = 7;
    EXPECT_EQ(E_INVALIDARG, helper_.GetAttribute("long", &f));
    EXPECT_EQ(0.0f, f);
    bool b = true;
    EXPECT_EQ(E_INVALIDARG, helper_.GetAttribute("text", &b));
    EXPECT_FALSE(b);
}

// Both cases give 0, so only the return code tells an empty attribute from a missing one.
TEST_F(LoadedElement, AnEmptyTextReadsAsZeroAndAMissingOneFails) {
    Load("empty=\"\"");
    int i = 7;
    EXPECT_EQ(S_OK, helper_.GetAttribute("empty", &i));
    EXPECT_EQ(0, i);

    i = 7;
    unsigned u = 7;
    bool b = true;
    double d = 7;
    float f = 7;
    EXPECT_EQ(E_FAIL, helper_.GetAttribute("none", &i));
    EXPECT_EQ(E_FAIL, helper_.GetAttribute("none", &u));
    EXPECT_EQ(E_FAIL, helper_.GetAttribute("none", &b));
    EXPECT_EQ(E_FAIL, helper_.GetAttribute("none", &d));
    EXPECT_EQ(E_FAIL, helper_.GetAttribute("none", &f));
    EXPECT_EQ(0, i);
    EXPECT_EQ(0u, u);
    EXPECT_FALSE(b);
    EXPECT_EQ(0.0, d);
    EXPECT_EQ(0.0f, f);

    // The text reader clears its results as well: the count becomes 0 and the buffer an empty
    // string, although it held "xyz".
    WCHAR buffer[8] = u"xyz";
    uint32_t count = 8;
    EXPECT_EQ(E_FAIL, helper_.GetAttribute("none", buffer, &count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(u'\0', buffer[0]);
}

// "a€😀" is 8 bytes of UTF-8 but 4 units of UTF-16, the unit the interface counts in.
TEST_F(LoadedElement, WideReaderCountsUtf16UnitsInTwoCalls) {
    Load("name=\"a\xE2\x82\xAC\xF0\x9F\x98\x80\"");
    const std::u16string expected = u"a\u20AC\U0001F600";
    uint32_t count = 0;
    // A null buffer asks for the length alone. The answer leaves out the closing NUL, so a caller
    // must provide one unit more.
    EXPECT_EQ(S_OK, helper_.GetAttribute("name", nullptr, &count));
    EXPECT_EQ(4u, count);

    // Four units hold the text but not its NUL, so the call is refused. The count still reports
    // the 4 units of text, and the buffer is made empty instead of being left with a cut text.
    WCHAR exact[4] = {u'x', u'x', u'x', u'x'};
    count = 4;
    EXPECT_EQ(E_INVALIDARG, helper_.GetAttribute("name", exact, &count));
    EXPECT_EQ(4u, count);
    EXPECT_EQ(u'\0', exact[0]);

    WCHAR larger[5] = {};
    count = 5;
    EXPECT_EQ(S_OK, helper_.GetAttribute("name", larger, &count));
    EXPECT_EQ(4u, count);
    EXPECT_EQ(expected, std::u16string(larger));

    // The count is required even when the buffer is large enough, as it carries the capacity in.
    EXPECT_EQ(E_INVALIDARG, helper_.GetAttribute("name", larger, nullptr));
}

// Without a selection, a number is still set to 0 on failure, but the text reader leaves the count
// at 3. A missing attribute on a selected element sets it to 0 instead.
TEST(AttributeSelection, ReadersAndWritersNeedASelectedElement) {
    XMLHelper helper;
    int i = 7;
    EXPECT_EQ(E_FAIL, helper.GetAttribute("X", &i));
    EXPECT_EQ(0, i);
    uint32_t count = 3;
    EXPECT_EQ(E_FAIL, helper.GetAttribute("X", nullptr, &count));
    EXPECT_EQ(3u, count);
    EXPECT_EQ(E_FAIL, helper.SetAttribute("X", 1));
    EXPECT_EQ(E_FAIL, helper.SetAttribute("X", u"text"));
}

// A failed selection of null leaves the root selected, so Version is written to the root.
// Appending a child drops the selection without moving it to the child, so the child must be
// selected before its first attribute.
TEST(AttributeSelection, NullKeepsTheSelectionAndAppendingEndsIt) {
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("CPicture");
    ASSERT_TRUE(root);
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    EXPECT_EQ(E_FAIL, helper.SelectAttributes(nullptr));
    EXPECT_EQ(S_OK, helper.SetAttribute("Version", 2));

    const xml::NodeRef child = helper.AppendElement(root.get(), "Source");
    ASSERT_TRUE(child);
    EXPECT_EQ(E_FAIL, helper.SetAttribute("Type", 1));
    ASSERT_EQ(S_OK, helper.SelectAttributes(child.get()));
    EXPECT_EQ(S_OK, helper.SetAttribute("Type", 1));
    EXPECT_EQ(S_OK, helper.ReleaseAttributes());
    // The write after the release must not reach the document, which is why the saved text below
    // still has Type 1.
    EXPECT_EQ(E_FAIL, helper.SetAttribute("Type", 2));

    EXPECT_EQ(kDeclaration + u"<CPicture Version=\"2\"><Source Type=\"1\"/></CPicture>",
              SaveText(helper));
}

// The second write replaces the value in place, since two attributes of one name would not be
// well-formed. Floats are written with six decimals, so 2.25 becomes 2.250000.
TEST(AttributeSelection, WritingANameTwiceLeavesOneAttributeWithTheSecondValue) {
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("Pos");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    EXPECT_EQ(S_OK, helper.SetAttribute("Y4", 1.5f));
    EXPECT_EQ(S_OK, helper.SetAttribute("Y4", 2.25f));
    EXPECT_EQ(kDeclaration + u"<Pos Y4=\"2.250000\"/>", SaveText(helper));
}

// Every writer's text read back by its reader gives the value written.
TEST(AttributeSelection, EveryKindReadsBackWhatItWrote) {
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("R");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    ASSERT_EQ(S_OK, helper.SetAttribute("i", -123));
    // Above 2147483647, the largest int, so the value survives only if it is written and read as
    // unsigned.
    ASSERT_EQ(S_OK, helper.SetAttribute("u", 4000000000u));
    ASSERT_EQ(S_OK, helper.SetAttribute("b", true));
    ASSERT_EQ(S_OK, helper.SetAttribute("d", 0.1));
    ASSERT_EQ(S_OK, helper.SetAttribute("f", 0.8f));
    // Holds the characters that need escaping in an attribute and one outside ASCII, so escaping
    // and encoding must both be undone on reading.
    ASSERT_EQ(S_OK, helper.SetAttribute("w", u"caf\u00E9 <&>\""));
    ASSERT_EQ(S_OK, helper.SetAttribute("n", "narrow"));
    // A null text writes an empty attribute and does not skip it: the read below succeeds with a
    // count of 0, where a missing attribute would give E_FAIL.
    ASSERT_EQ(S_OK, helper.SetAttribute("none", static_cast<const char*>(nullptr)));

    std::vector<unsigned char> bytes;
    ASSERT_EQ(S_OK, helper.SaveToMemory(&bytes));
    XMLHelper reader;
    ASSERT_EQ(S_OK, reader.LoadString(SavedText(bytes).c_str()));
    const xml::NodeRef loaded = reader.SelectSingleNode("R");
    ASSERT_EQ(S_OK, reader.SelectAttributes(loaded.get()));
    int i = 0;
    unsigned u = 0;
    bool b = false;
    double d = 0;
    float f = 0;
    EXPECT_EQ(S_OK, reader.GetAttribute("i", &i));
    EXPECT_EQ(S_OK, reader.GetAttribute("u", &u));
    EXPECT_EQ(S_OK, reader.GetAttribute("b", &b));
    EXPECT_EQ(S_OK, reader.GetAttribute("d", &d));
    EXPECT_EQ(S_OK, reader.GetAttribute("f", &f));
    EXPECT_EQ(-123, i);
    EXPECT_EQ(4000000000u, u);
    EXPECT_TRUE(b);
    EXPECT_EQ(0.1, d);
    EXPECT_EQ(0.8f, f);
    WCHAR text[32];
    uint32_t count = 32;
    EXPECT_EQ(S_OK, reader.GetAttribute("w", text, &count));
    EXPECT_EQ(u"caf\u00E9 <&>\"", std::u16string(text));
    // The count is capacity on the way in and length on the way out, so it has to be set again
    // before each read.
    count = 32;
    EXPECT_EQ(S_OK, reader.GetAttribute("n", text, &count));
    EXPECT_EQ(u"narrow", std::u16string(text));
    count = 32;
    EXPECT_EQ(S_OK, reader.GetAttribute("none", text, &count));
    EXPECT_EQ(0u, count);
}

}  // namespace
