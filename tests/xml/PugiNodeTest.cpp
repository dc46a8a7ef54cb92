/*
 * Checks that XMLHelper can write into and read from a pugixml document that belongs to the host.
 * PugiNode::Wrap puts a node interface around a pugi::xml_node, the helper works through that
 * interface, and the results are compared with what pugixml itself holds. Attribute calls act on
 * the node last given to SelectAttributes, so that call has to come first. The last test talks to
 * the node directly, for its name, its attribute visitor and the wrapping of an empty node.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "VOM_PugiNode.h"
#include "XmlTestSupport.h"

namespace {

// The export road: the engine appends its elements under a node of the host's document.
TEST(PugiNode, AHostDocumentReceivesElementsItReadsWithPugixml) {
    // A pugi::xml_node is only a handle into its document, so the document is declared first and
    // destroyed after the wrappers.
    pugi::xml_document host;
    pugi::xml_node project = host.append_child("Project");
    xml::NodeRef wrapped(vom::PugiNode::Wrap(project));
    ASSERT_TRUE(wrapped);

    XMLHelper helper;
    const xml::NodeRef picture = helper.AppendElement(wrapped.get(), "CPicture");
    ASSERT_TRUE(picture);
    ASSERT_EQ(S_OK, helper.SelectAttributes(picture.get()));
    ASSERT_EQ(S_OK, helper.SetAttribute("Version", 3));
    ASSERT_EQ(S_OK, helper.SetAttribute("Opacity", 0.8f));
    ASSERT_EQ(S_OK, helper.SetAttribute("File", u"\u00E9.png"));
    // Setting a name again replaces its value: four calls leave the three attributes counted
    // below, with Version at 4.
    ASSERT_EQ(S_OK, helper.SetAttribute("Version", 4));
    const xml::NodeRef key = helper.AppendElement(picture.get(), "Key");
    ASSERT_TRUE(key);

    const pugi::xml_node element = host.child("Project").child("CPicture");
    ASSERT_TRUE(element);
    EXPECT_EQ(4, element.attribute("Version").as_int());
    EXPECT_STREQ("0.800000", element.attribute("Opacity").value());
    // The UTF-16 file name arrives as UTF-8, where U+00E9 takes the two bytes C3 A9.
    EXPECT_STREQ("\xC3\xA9.png", element.attribute("File").value());
    EXPECT_EQ(3, std::distance(element.attributes_begin(), element.attributes_end()));
    EXPECT_TRUE(element.child("Key"));
    // Nothing went into the engine's own document.
    EXPECT_EQ(kDeclaration, SaveText(helper));
}

// The import road: lookups find child elements by name only, in document order.
TEST(PugiNode, LookupsWalkTheChildElementsOfOneName) {
    pugi::xml_document host;
    ASSERT_TRUE(host.load_string(
        "<Project><CPicture><Key t='1'/><Other/><Key t='2'/><!--Key--><Key t='3'><Key t='9'/></Key>"
        "</CPicture></Project>"));
    xml::NodeRef project(vom::PugiNode::Wrap(host.child("Project")));
    XMLHelper helper;
    const xml::NodeRef picture = helper.SelectChild(project.get(), "CPicture");
    ASSERT_TRUE(picture);
    // Key is a grandchild of Project, and a lookup does not descend past direct children. For the
    // same reason the nested key with t 9 is missing from the times below.
    EXPECT_EQ(nullptr, helper.SelectChild(project.get(), "Key"));
    std::vector<int> times;
    for (IXMLDOMNode* key : helper.SelectNodes(picture.get(), "Key")) {
        ASSERT_EQ(S_OK, helper.SelectAttributes(key));
        int t = 0;
        EXPECT_EQ(S_OK, helper.GetAttribute("t", &t));
        times.push_back(t);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), times);
    // A null parent gives an empty range, so callers can loop over the result without a check.
    EXPECT_EQ(helper.SelectNodes(nullptr, "Key").begin(), helper.SelectNodes(nullptr, "Key").end());
}

class Collect final : public IXMLAttributeVisitor {
public:
    HRESULT Visit(const char* name, const char* value) override {
        seen.emplace_back(name, value);
        // The count already includes the current attribute, so stopAfter 1 aborts on the first
        // visit with one pair stored.
        return seen.size() < stopAfter ? S_OK : E_ABORT;
    }
    std::vector<std::pair<std::string, std::string>> seen;
    size_t stopAfter = 100;
};

TEST(PugiNode, NamesAndAttributesFollowTheTwoCallProtocol) {
    pugi::xml_document host;
    ASSERT_TRUE(host.load_string("<Element a='1' b='two' c=''/>"));
    xml::NodeRef node(vom::PugiNode::Wrap(host.first_child()));
    uint32_t bytes = 0;
    EXPECT_EQ(S_OK, node->GetName(nullptr, &bytes));
    // The reported length leaves out the terminator: Element has 7 characters, so the buffer must
    // hold 8. A capacity of 7 is refused, and the name is then left as an empty string.
    EXPECT_EQ(7u, bytes);
    char name[8];
    bytes = 7;
    EXPECT_EQ(E_INVALIDARG, node->GetName(name, &bytes));
    EXPECT_STREQ("", name);
    bytes = 8;
    EXPECT_EQ(S_OK, node->GetName(name, &bytes));
    EXPECT_STREQ("Element", name);

    Collect all;
    EXPECT_EQ(S_OK, node->EnumerateAttributes(&all));
    EXPECT_EQ(
        (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "two"}, {"c", ""}}),
        all.seen);
    Collect first;
    first.stopAfter = 1;
    // The visitor's failure code ends the walk and is handed back unchanged to the caller.
    EXPECT_EQ(E_ABORT, node->EnumerateAttributes(&first));
    EXPECT_EQ(1u, first.seen.size());
    EXPECT_EQ(E_INVALIDARG, node->EnumerateAttributes(nullptr));
    EXPECT_EQ(nullptr, vom::PugiNode::Wrap(pugi::xml_node()));
}

}  // namespace
