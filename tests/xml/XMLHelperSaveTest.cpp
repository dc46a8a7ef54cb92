/*
 * Builds documents with XMLHelper, saves them through SaveToMemory and compares the bytes with
 * texts written out by hand. Calls that must fail get a vector holding kUntouched, so equality
 * afterwards shows that a refused save leaves the caller's bytes alone. The round trip is read by
 * libxml2 as well as by a second helper, so a mistake shared by saving and loading would still
 * show. The last tests sit on both sides of the size bounds that loading also keeps.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"

namespace {

const std::vector<unsigned char> kUntouched{'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'};

TEST(SaveToMemory, AFreshHelperGivesTheMarkAndTheDeclaration) {
    XMLHelper helper;
    std::vector<unsigned char> bytes;
    ASSERT_EQ(S_OK, helper.SaveToMemory(&bytes));
    EXPECT_EQ(Utf16LeWithMark(kDeclaration), bytes);
    EXPECT_EQ(E_FAIL, helper.SaveToMemory(nullptr));
}

TEST(SaveToMemory, ElementsFollowTheDeclarationWithoutAddedWhiteSpace) {
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("CPicture");
    ASSERT_TRUE(root);
    // The refused second root must leave the first in place: the text expected below has no trace
    // of it.
    EXPECT_EQ(nullptr, helper.CreateRootElement("Second"));
    const xml::NodeRef a = helper.AppendElement(root.get(), "A");
    const xml::NodeRef b = helper.AppendElement(root.get(), "B");
    // SetAttribute has no element parameter and works on the element selected last, so X must land
    // on B and not on A or the root.
    ASSERT_EQ(S_OK, helper.SelectAttributes(b.get()));
    ASSERT_EQ(S_OK, helper.SetAttribute("X", 255));
    std::vector<unsigned char> bytes;
    ASSERT_EQ(S_OK, helper.SaveToMemory(&bytes));
    EXPECT_EQ(Utf16LeWithMark(kDeclaration + u"<CPicture><A/><B X=\"255\"/></CPicture>"), bytes);
}

// libxml2 checks the saved bytes as XML 1.0 on its own and gives the attribute's value.
std::string ValueSeenByLibxml2(const std::vector<unsigned char>& bytes, const char* element,
                               const char* attribute) {
    // No encoding is passed, so libxml2 has to find UTF-16 from the order mark and the
    // declaration, as a foreign reader would.
    xmlDocPtr doc =
        xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                      nullptr, nullptr, XML_PARSE_NONET);
    if (doc == nullptr) return "<not well-formed>";
    // Stays the result when the root has another name or lacks the attribute, so each kind of
    // failure reads differently in the test output.
    std::string value = "<missing>";
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (root != nullptr && xmlStrcmp(root->name, BAD_CAST element) == 0) {
        // xmlGetProp returns a copy in UTF-8 that the caller must free, apart from the document.
        if (xmlChar* text = xmlGetProp(root, BAD_CAST attribute)) {
            value = reinterpret_cast<const char*>(text);
            xmlFree(text);
        }
    }
    xmlFreeDoc(doc);
    return value;
}

TEST(SaveToMemory, TabLineFeedAndCarriageReturnSurviveTheRoundTrip) {
    // A parser turns a raw tab, line feed or carriage return in an attribute into a space, so
    // these survive only as character references. The last character takes two UTF-16 units.
    const std::u16string value = u"a\tb\nc\rd \u00E9\U0001F600";
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("A");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    ASSERT_EQ(S_OK, helper.SetAttribute("t", value.c_str()));
    std::vector<unsigned char> bytes;
    ASSERT_EQ(S_OK, helper.SaveToMemory(&bytes));
    EXPECT_EQ(platform::Utf16ToUtf8(value), ValueSeenByLibxml2(bytes, "A", "t"));

    XMLHelper reader;
    ASSERT_EQ(S_OK, reader.LoadString(SavedText(bytes).c_str()));
    const xml::NodeRef loaded = reader.SelectSingleNode("A");
    ASSERT_EQ(S_OK, reader.SelectAttributes(loaded.get()));
    WCHAR text[32];
    // Goes in as the room in the buffer and comes back as the length, here 11 units, which the
    // comparison below relies on.
    uint32_t count = 32;
    ASSERT_EQ(S_OK, reader.GetAttribute("t", text, &count));
    EXPECT_EQ(value, std::u16string(text, count));
}

TEST(SaveToMemory, ForbiddenCharactersAreRefused) {
    const std::u16string refused[] = {u"a\u0001b",
                                      std::u16string(1, u'\xD800'),
                                      std::u16string(u"x") + u'\xDC00',
                                      u"\uFFFE",
                                      u"\uFFFF",
                                      u"\u001F"};
    for (const std::u16string& text : refused) {
        XMLHelper helper;
        const xml::NodeRef root = helper.CreateRootElement("A");
        ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
        EXPECT_EQ(E_INVALIDARG, helper.SetAttribute("t", text.c_str()));
        // The refused value must not leave an empty attribute behind, and the document must still
        // save.
        EXPECT_EQ(kDeclaration + u"<A/>", SaveText(helper));
    }
    // Narrow text reaches the document unchecked, so the save itself refuses it.
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("A");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    ASSERT_EQ(S_OK, helper.SetAttribute("t", "a\x01"));
    std::vector<unsigned char> bytes = kUntouched;
    EXPECT_EQ(E_INVALIDARG, helper.SaveToMemory(&bytes));
    EXPECT_EQ(kUntouched, bytes);
}

// Built nested, so that saving and loading show they need no stack per level.
TEST(SaveToMemory, TheElementBoundOfLoadingHoldsForSaving) {
    XMLHelper helper;
    xml::NodeRef node = helper.CreateRootElement("a");
    // The root is element 1, so the loop adds 999,999 more and ends exactly at the bound of
    // 1,000,000.
    for (size_t depth = 1; depth < 1'000'000; ++depth) node = helper.AppendElement(node.get(), "a");
    std::vector<unsigned char> bytes;
    ASSERT_EQ(S_OK, helper.SaveToMemory(&bytes));
    XMLHelper reader;
    EXPECT_EQ(S_OK, reader.LoadString(SavedText(bytes).c_str()));

    // Appending element 1,000,001 still succeeds: the bound is applied by the save, not while the
    // tree is built.
    ASSERT_TRUE(helper.AppendElement(node.get(), "a"));
    bytes = kUntouched;
    EXPECT_EQ(E_FAIL, helper.SaveToMemory(&bytes));
    EXPECT_EQ(kUntouched, bytes);
}

TEST(SaveToMemory, TheByteBoundOfLoadingHoldsForSaving) {
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("A");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    // 32 Mi characters take 64 MiB in UTF-16, past the bound once the markup is added.
    ASSERT_EQ(S_OK, helper.SetAttribute("t", std::string(size_t{32} << 20, 'x').c_str()));
    std::vector<unsigned char> bytes = kUntouched;
    // Too much output gives E_FAIL, while a forbidden character gives E_INVALIDARG.
    EXPECT_EQ(E_FAIL, helper.SaveToMemory(&bytes));
    EXPECT_EQ(kUntouched, bytes);
}

}  // namespace
