// Documents a fuzzer found breaking a promise of the document loader, one row each, cut
// down by hand to what shows the fault. Every row loads; its state then survives save, load,
// save: the lists that are state of their own come back as the first save wrote them, a
// value the save derives from values it rounds settles after one save, and from the second
// save on the whole text holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "LoadSupport.h"
#include "support/TempFolder.h"

namespace {

struct FoundDocument {
    const char* Name;
    std::string Text;
    std::vector<const char*> KeptLists;  // compared between the first and the second save
    // A value the save derives: the attribute of the element that starts with `Element`, as
    // the first save and every later save write it.
    const char* Element;
    const char* Attribute;
    double First;
    double Settled;
};

// The element `name` of a saved text, from its opening tag to its end.
std::string Element(const std::string& text, const std::string& name) {
    const size_t open = text.find("<" + name + ">");
    if (open == std::string::npos) return {};
    const std::string close = "</" + name + ">";
    const size_t end = text.find(close, open);
    return end == std::string::npos ? std::string() : text.substr(open, end + close.size() - open);
}

// The number in `attribute` of the element starting with `element`; NaN when there is none.
double AttributeValue(const std::string& text, const std::string& element,
                      const std::string& attribute) {
    const size_t open = text.find(element);
    if (open == std::string::npos) return NAN;
    const size_t at = text.find(" " + attribute + "=\"", open);
    if (at == std::string::npos || at > text.find('>', open)) return NAN;
    return std::strtod(text.c_str() + at + attribute.size() + 3, nullptr);
}

// The file save, which derives the legacy position records first, read back as text.
std::string SavedFileText(IVOM_Picture* p, const TempFolder& folder, const char* name) {
    if (p->SaveXmlFile(folder.Child16(name).c_str()) != S_OK) return {};
    return DocumentText(ReadBytes(folder.Child(name)));
}

// Loads `text` into a fresh engine and saves it to `name`.
std::string ReloadedAndSaved(const std::string& text, const TempFolder& folder, const char* name) {
    EngineHandle engine;
    if (LoadText(engine.get(), text) != S_OK) return {};
    return SavedFileText(engine.get(), folder, name);
}

const std::vector<FoundDocument>& FoundDocuments() {
    static const std::vector<FoundDocument> rows = {
        // A corner a float's last bit off the unit square: the legacy type is derived from
        // the value before rounding (free corners), the corners are written at six decimals
        // on the unit square, which loads back as centred.
        {"corner within the rounding of the unit square",
         WholeDocument("Version=\"10.000000\" PosType=\"2\"",
                       "<PositionList><MetaPosition X1=\"0\" Y1=\"0\" X2=\"1.0000002\" Y2=\"0\" "
                       "X3=\"1\" Y3=\"1\" X4=\"0\" Y4=\"1\" Width=\"0.5\" Height=\"0.5\" "
                       "CenterX=\"0.5\" CenterY=\"0.5\"/></PositionList>"),
         {"PositionList"},
         "<MetaPicture ",
         "PosType",
         1.0,
         0.0},
        // An older document's whole-motion keys are split into the tracks; the save rebuilds
        // the whole-motion key at 0.25 from a turn between 0 at 0.0000333 and 90 at 1, so it
        // turns 90 (0.25 - t0) / (1 - t0), first with t0 as read, then with t0 as written
        // (0.000033).
        {"key time below the six decimals of a save",
         "<CPicture Version=\"6.000000\"><PictureList><MetaPicture Version=\"6.000000\" "
         "PosType=\"0\" Interpolation=\"0\"><MotionList><MetaMotion Index=\"1\" "
         "Keyframe=\"0.0000333\" Degree=\"0\"/><MetaMotion Index=\"2\" Keyframe=\"1\" "
         "Degree=\"90\"/></MotionList><MotionPosList><MetaMotionPos Index=\"1\" "
         "Keyframe=\"0.25\"/></MotionPosList></MetaPicture></PictureList></CPicture>",
         {"MotionPosList", "MotionDegreeList"},
         "<MetaMotion Index=\"2\"",
         "Degree",
         90.0 * (0.25 - 0.0000333) / (1.0 - 0.0000333),
         90.0 * (0.25 - 0.000033) / (1.0 - 0.000033)},
    };
    return rows;
}

TEST(FoundDocuments, LoadAndSettleAfterOneSave) {
    // Float arithmetic in the engine, six decimals in the text.
    constexpr double kTolerance = 4e-6;
    for (const FoundDocument& row : FoundDocuments()) {
        SCOPED_TRACE(row.Name);
        TempFolder folder;
        EngineHandle engine;
        ASSERT_EQ(S_OK, LoadText(engine.get(), row.Text));
        const std::string first = SavedFileText(engine.get(), folder, "first.xml");
        ASSERT_FALSE(first.empty());
        const std::string second = ReloadedAndSaved(first, folder, "second.xml");
        ASSERT_FALSE(second.empty());
        for (const char* list : row.KeptLists) {
            EXPECT_FALSE(Element(first, list).empty()) << list;
            EXPECT_EQ(Element(first, list), Element(second, list)) << list;
        }
        EXPECT_NEAR(row.First, AttributeValue(first, row.Element, row.Attribute), kTolerance);
        EXPECT_NEAR(row.Settled, AttributeValue(second, row.Element, row.Attribute), kTolerance);
        EXPECT_EQ(second, ReloadedAndSaved(second, folder, "third.xml"));
    }
}

}  // namespace
