// Documents a fuzzer found breaking a promise of the document loader, one row each, cut
// down by hand to what shows the fault. Every row loads; its state then survives save, load,
// save: the working lists come back as the first save wrote them, and from the second save
// on the whole text holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadSupport.h"
#include "support/TempFolder.h"

namespace {

struct FoundDocument {
    const char* Name;
    std::string Text;
    // The legacy position type a save writes once the state has been through one save.
    const char* SettledPosType;
};

// The element `name` of a saved text, from its opening tag to its end.
std::string Element(const std::string& text, const std::string& name) {
    const size_t open = text.find("<" + name + ">");
    if (open == std::string::npos) return {};
    const std::string close = "</" + name + ">";
    const size_t end = text.find(close, open);
    return end == std::string::npos ? std::string() : text.substr(open, end + close.size() - open);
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
    // A corner a float's last bit off the unit square: the first save writes the corners at
    // six decimals, so the saved corners are the unit square whatever the legacy type
    // derived from the value before rounding.
    static const std::vector<FoundDocument> rows = {
        {"corner within the rounding of the unit square",
         WholeDocument("Version=\"10.000000\" PosType=\"2\"",
                       "<PositionList><MetaPosition X1=\"0\" Y1=\"0\" X2=\"1.0000002\" Y2=\"0\" "
                       "X3=\"1\" Y3=\"1\" X4=\"0\" Y4=\"1\" Width=\"0.5\" Height=\"0.5\" "
                       "CenterX=\"0.5\" CenterY=\"0.5\"/></PositionList>"),
         "0"},
    };
    return rows;
}

TEST(FoundDocuments, LoadAndSettleAfterOneSave) {
    for (const FoundDocument& row : FoundDocuments()) {
        SCOPED_TRACE(row.Name);
        TempFolder folder;
        EngineHandle engine;
        ASSERT_EQ(S_OK, LoadText(engine.get(), row.Text));
        const std::string first = SavedFileText(engine.get(), folder, "first.xml");
        ASSERT_FALSE(first.empty());
        const std::string second = ReloadedAndSaved(first, folder, "second.xml");
        ASSERT_FALSE(second.empty());
        for (const char* list : {"PositionList", "MotionList"})
            EXPECT_EQ(Element(first, list), Element(second, list)) << list;
        EXPECT_EQ(1u, Occurrences(second, std::string("PosType=\"") + row.SettledPosType + "\""));
        EXPECT_EQ(second, ReloadedAndSaved(second, folder, "third.xml"));
    }
}

}  // namespace
