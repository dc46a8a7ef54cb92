// Exporting the picture list under a node of the host's own document.
#include <gtest/gtest.h>

#include "HostNode.h"
#include "StateDocumentChecker.h"
#include "StateSaveSupport.h"
#include "engine/CPicture.h"
#include "support/ByteCompare.h"
#include "support/EngineHandle.h"

namespace {

// Adds two keys, at 0.25 and 0.75, with different track flags and a different X2. It returns void
// because ASSERT_EQ needs that; a failed assertion leaves only this helper, and the calling test
// goes on.
void KeyState(IVOM_Picture* p) {
    MetaPosition pos = UnitPosition();
    ASSERT_EQ(S_OK, AddKey(p, 0.25f, pos, PosTrackFlag));
    pos.X2 = 0.9f;
    ASSERT_EQ(S_OK, AddKey(p, 0.75f, pos, ShapeTrackFlag));
}

// A host element that takes no children.
class RefusingNode final : public IXMLDOMNode {
public:
    HRESULT GetName(char*, uint32_t*) override { return E_FAIL; }
    IXMLDOMNode* FirstChild(const char*) override { return nullptr; }
    IXMLDOMNode* NextSibling(const char*) override { return nullptr; }
    // The null result tells the exporter that no child element was created, so there is nothing
    // for it to write into.
    IXMLDOMNode* AppendChild(const char*) override { return nullptr; }
    HRESULT GetAttribute(const char*, char*, uint32_t*) override { return E_FAIL; }
    HRESULT SetAttribute(const char*, const char*) override { return E_FAIL; }
    HRESULT EnumerateAttributes(IXMLAttributeVisitor*) override { return E_FAIL; }
    void Release() override {}
};

}  // namespace

// The engine has no keys here, so the refusal must surface as E_FAIL even when nothing has been
// keyed.
TEST(ExportNode, ANodeThatTakesNothingFailsTheExport) {
    EngineHandle engine;
    RefusingNode node;
    EXPECT_EQ(E_FAIL, engine->ExportXmlNode(&node));
    EXPECT_EQ(E_FAIL, engine->ExportXmlNodeEx(&node, 1));
}

TEST(ExportNode, HostNodeGetsOnePictureList) {
    EngineHandle engine;
    KeyState(engine.get());
    // Each export gets its own host node, so the texts can be compared and the count of one
    // PictureList holds.
    HostNode plain, skipped;
    ASSERT_EQ(S_OK, engine->ExportXmlNode(plain.get()));
    ASSERT_EQ(S_OK, engine->ExportXmlNodeEx(skipped.get(), 1));
    EXPECT_TRUE(IsPictureListDocument(plain.Text()));
    EXPECT_EQ(1u, Occurrences(plain.Text(), "<PictureList>"));
    EXPECT_EQ(0u, Occurrences(plain.Text(), "State"));
    // ExportXmlNode must write the same text as ExportXmlNodeEx with 1 as its second argument.
    EXPECT_EQ(plain.Text(), skipped.Text());

    HostNode synced;
    ASSERT_EQ(S_OK, engine->ExportXmlNodeEx(synced.get(), 0));
    EXPECT_TRUE(IsPictureListDocument(synced.Text()));
    // With 0 as the second argument the text holds two MetaMotion2 elements, as many as the keys
    // KeyState added.
    EXPECT_EQ(2u, Occurrences(synced.Text(), "<MetaMotion2 "));
}

TEST(ExportNode, NullNodeChangesNothing) {
    EngineHandle engine;
    KeyState(engine.get());
    CPicture* p = engine.picture();
    // Copies taken before the calls, for the byte comparison afterwards.
    const MetaPosition1 position1 = p->MainView.Position1;
    const MetaPosition2 position2 = p->MainView.Position2;
    EXPECT_EQ(E_POINTER, engine->ExportXmlNode(nullptr));
    EXPECT_EQ(E_POINTER, engine->ExportXmlNodeEx(nullptr, 0));
    EXPECT_TRUE(EqualBytes(position1, p->MainView.Position1));
    EXPECT_TRUE(EqualBytes(position2, p->MainView.Position2));
    // The keys from KeyState do not show up in these three lists, and a rejected export must not
    // fill them either.
    EXPECT_TRUE(p->Motion1Keys.Keys.empty());
    EXPECT_TRUE(p->Motion2Keys.Keys.empty());
    EXPECT_TRUE(p->MotionKeys.Keys.empty());
}

TEST(ExportNode, SavesLeaveTheHostsEnumerationWhereItWas) {
    EngineHandle engine;
    const MetaSourceRegion first{0, 0, 10, 10, 0.0f}, second{5, 5, 20, 20, 1.0f};
    ASSERT_EQ(S_OK, engine->AddSourceRegionKeyframe(0.2f, &first));
    ASSERT_EQ(S_OK, engine->AddSourceRegionKeyframe(0.8f, &second));
    float t = 0.0f;
    MetaSourceRegion region{};
    // Places the engine's enumeration on the key at 0.2. The two saves that follow, to a node and
    // to a buffer, must not move it, or GetNextSourceRegionKeyframe would no longer deliver the
    // key at 0.8.
    ASSERT_EQ(S_OK, engine->GetFirstSourceRegionKeyframe(&t, &region));
    HostNode host;
    ASSERT_EQ(S_OK, engine->ExportXmlNode(host.get()));
    EXPECT_FALSE(BufferText(engine.get()).empty());
    ASSERT_EQ(S_OK, engine->GetNextSourceRegionKeyframe(&t, &region));
    EXPECT_EQ(0.8f, t);
    EXPECT_TRUE(EqualBytes(second, region));
}
