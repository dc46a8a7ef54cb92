// The estimate for the settings of a state node: it describes the node's settings on this
// engine's frame, the source parts describe the source in force, and the engine keeps its
// saved state, position and placement byte for byte, with a node, without one, and when
// the node cannot be imported.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/estimate/MemoryEstimate.h"
#include "tests/engine/estimate/EstimateSetup.h"
#include "tests/support/EngineHandle.h"
#include "xml/HostNode.h"

namespace {

using estimate_test::Megabytes;
using estimate_test::PaddedBytes;

std::vector<BYTE> SavedText(IVOM_Picture* engine) {
    uint32_t size = 0;
    EXPECT_EQ(engine->SaveXmlToBuffer(nullptr, &size), S_OK);
    std::vector<BYTE> text(size);
    EXPECT_EQ(engine->SaveXmlToBuffer(text.data(), &size), S_OK);
    return text;
}

// What a call may change of the engine: its saved state, position and placement.
struct Snapshot {
    std::vector<BYTE> text;
    MetaPosition position;
    Placement placement;
};

Snapshot SnapshotOf(EngineHandle& engine) {
    return {SavedText(engine.get()), engine.picture()->MainView.Position,
            engine.picture()->MainView.Placement};
}

void ExpectUnchanged(EngineHandle& engine, const Snapshot& before, const char* what) {
    const Snapshot after = SnapshotOf(engine);
    EXPECT_EQ(after.text, before.text) << what;
    EXPECT_EQ(std::memcmp(&after.position, &before.position, sizeof(MetaPosition)), 0) << what;
    EXPECT_EQ(std::memcmp(&after.placement, &before.placement, sizeof(Placement)), 0) << what;
}

class StateNodeEstimate : public testing::Test {
protected:
    void SetUp() override {
        // The live engine: a 640 x 360 host buffer moving between two keys, evaluated between.
        UseHostPicture(live.get(), &livePixels, 640, 360);
        estimate_test::SetSquareOutput(live.get(), 640, 360);
        const MetaPosition small = SizedPosition(0.25f, 0.25f), large = SizedPosition(0.5f, 0.5f);
        ASSERT_EQ(live->AddMotionKeyframe(0.0f, &small, 0, nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(live->AddMotionKeyframe(1.0f, &large, 0, nullptr, nullptr, 0), S_OK);
        ASSERT_EQ(live->ApplyMotionAtTime(0.3f, 0, 0), S_OK);

        // The saved engine: another frame size, a bordered, blurred picture of its own.
        UseHostPicture(saved.get(), &savedPixels, 320, 180);
        estimate_test::SetSquareOutput(saved.get(), 1280, 720);
        SetPositionSize(saved.get(), 0.75f, 0.5f);
        EditRecord(saved.get(), &IVOM_Picture::GetBorder, &IVOM_Picture::SetBorder,
                   [](MetaBorder& b) {
                       b.Enable = 1;
                       b.Size = 6;
                   });
        EditRecord(saved.get(), &IVOM_Picture::GetFace, &IVOM_Picture::SetFace,
                   [](MetaFace& f) { f.BlurRadius = 4; });
        ASSERT_EQ(saved->ExportXmlNode(node.get()), S_OK);
        // The same settings on the live engine's frame: what the node's estimate describes.
        estimate_test::SetSquareOutput(saved.get(), 640, 360);
    }
    std::vector<uint32_t> livePixels = std::vector<uint32_t>(640 * 360, 0xFF102030u);
    std::vector<uint32_t> savedPixels = std::vector<uint32_t>(320 * 180, 0xFF405060u);
    EngineHandle live, saved;
    HostNode node;
};

TEST_F(StateNodeEstimate, DescribesTheNodesSettingsOnThisFrame) {
    RenderState sizes = InitialRenderState();
    const int64_t savedLayers =
        EstimateLayerBuffers(*saved.picture(), saved.picture()->MotionBlurVector, &sizes).bytes;
    ASSERT_GT(sizes.BorderLayer.Requested, 0);
    // The node's layers; the source in force stays the live 640 x 360 buffer, so only the
    // categories without the source agree with the saved engine's own.
    EXPECT_EQ(live->GetMemoryUsage(node.get(), 0), Megabytes(PaddedBytes(640, 360) + savedLayers));
    for (const uint32_t category : {3u, 7u, 8u})
        EXPECT_EQ(live->GetMemoryUsage(node.get(), category),
                  saved->GetMemoryUsage(nullptr, category))
            << "category " << category;
}

TEST_F(StateNodeEstimate, EngineKeepsItsStateWithAndWithoutANode) {
    const Snapshot before = SnapshotOf(live);
    const float ownEstimate = live->GetMemoryUsage(nullptr, 1);
    for (const uint32_t category : {0u, 1u, 3u, 5u, 6u, 7u}) {
        live->GetMemoryUsage(nullptr, category);
        ExpectUnchanged(live, before, "without a node");
        live->GetMemoryUsage(node.get(), category);
        ExpectUnchanged(live, before, "with a node");
    }
    EXPECT_EQ(live->GetMemoryUsage(nullptr, 1), ownEstimate);
}

TEST_F(StateNodeEstimate, NodeThatCannotBeImportedGivesZeroAndChangesNothing) {
    const Snapshot before = SnapshotOf(live);
    HostNode empty;  // no picture list
    for (const uint32_t category : {0u, 1u, 3u})
        EXPECT_EQ(live->GetMemoryUsage(empty.get(), category), 0.0f) << "category " << category;
    ExpectUnchanged(live, before, "failed import");
}

}  // namespace
