// The placeholder of an image sequence against the preload thread. The render side holds the
// frame cache while it decodes a placeholder, so it takes the frame-cache lock before the
// decoder lock; the preload thread must never take them the other way round, or the two
// would wait for each other for ever. Built also under ThreadSanitizer (VOM_TSAN), which
// reports a lock-order inversion even on a run where the threads happen not to deadlock.
#include <gtest/gtest.h>

#include <thread>

#include "tests/engine/sequence/SequenceEngine.h"
#include "tests/support/VelmoraStub.h"

namespace {

// Only what an import of a decoded picture asks of the image library, so that the test
// needs no sibling module: the border it would build is not looked at.
class EdgesOnlyVelmora final : public VelmoraStub {
public:
    HRESULT PrepareEdges(BYTE*, int32_t, int32_t, int32_t, BYTE*, uint32_t, uint32_t) override {
        return S_OK;
    }
};

class SequenceLockOrder : public ::testing::Test, protected SequenceEngine {
protected:
    SequenceLockOrder() : real_(p->Velmora) { p->Velmora = &velmora_; }
    ~SequenceLockOrder() override {
        p->PreloadThread.Join();
        p->Velmora = real_;
    }
    uint32_t ImportedColour() const { return PaddedAt(p->MainView.SourceBuffer, 1, 1); }

private:
    EdgesOnlyVelmora velmora_;
    ::Velmora* real_;
};

TEST_F(SequenceLockOrder, PlaceholdersAreDecodedWhileThePreloadAppendsFrames) {
    const std::u16string placeholder = FrameName(9);
    p->MainView.Source.FileName[placeholder.copy(p->MainView.Source.FileName, placeholder.size())] =
        0;
    // Frame 3 never decodes, so its time shows the placeholder however the threads run.
    decoder.FailToOpen(FrameName(3));
    decoder.HoldDecodeOf(FrameName(2));
    p->StartPreloadIfNeeded();
    decoder.WaitUntilHeld();

    // The preload is inside the decoder lock: a frame it has appended is still drawn.
    p->CurrentFrameIndex = 1;
    ASSERT_EQ(p->PrepareMainSource(0), S_OK);
    EXPECT_EQ(ImportedColour(), FrameColour(1));

    // The render side takes the frame cache and waits for the decoder, which the preload
    // gives up only to take the frame cache next.
    p->CurrentFrameIndex = 3;
    HRESULT rendered = E_FAIL;
    std::thread render([&] { rendered = p->PrepareMainSource(0); });
    decoder.LetGo();
    render.join();
    p->PreloadThread.Join();
    EXPECT_EQ(rendered, S_OK);
    EXPECT_EQ(ImportedColour(), FrameColour(9));
    EXPECT_EQ(SlotColour(2), FrameColour(2));

    p->CurrentFrameIndex = 2;
    ASSERT_EQ(p->PrepareMainSource(0), S_OK);
    EXPECT_EQ(ImportedColour(), FrameColour(2));
}

}  // namespace
