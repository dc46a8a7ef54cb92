// The preload thread against the host's calls: it decodes the selected frames into their
// slots without touching the engine's records, stops for a new list, a host load or the
// engine's end, and starts only for an image-sequence source with preloading enabled. The
// decoder holds a chosen frame so that the host acts while the thread is in its middle.
// Built also under ThreadSanitizer (VOM_TSAN).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "tests/engine/sequence/SequenceEngine.h"
#include "tests/support/ByteCompare.h"

namespace {

using Names = std::vector<std::u16string>;

class Preload : public ::testing::Test, protected SequenceEngine {
protected:
    // The preload is let run to its end.
    void WaitForPreloadEnd() { p->PreloadThread.Join(); }
    // Spins until the host's side has asked the preload to stop, so that the held frame is
    // let go only once the stop request can be seen.
    void WaitForStopRequest() const {
        while (!p->PreloadStop) std::this_thread::yield();
    }
};

TEST_F(Preload, DecodesEveryFrameIntoItsSlotLeavingTheEngineRecordsAlone) {
    p->MainView.SourceBuffer.SourceFrameValid = 1;
    MetaSource before{};
    ASSERT_EQ(engine->GetSource(&before), S_OK);
    p->StartPreloadIfNeeded();
    WaitForPreloadEnd();
    EXPECT_EQ(p->PreloadRunning.load(), 0u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotColour(i), FrameColour(i)) << "slot " << i;
    MetaSource after{};
    ASSERT_EQ(engine->GetSource(&after), S_OK);
    EXPECT_TRUE(EqualBytes(before, after));
    EXPECT_EQ(p->DecodedWidth, 0);
    EXPECT_EQ(p->SourceDecoded, 0u);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
}

TEST_F(Preload, ABadFileInTheMiddleKeepsLaterFramesAtTheirIndices) {
    decoder.FailToOpen(FrameName(1));
    p->StartPreloadIfNeeded();
    WaitForPreloadEnd();
    EXPECT_EQ(SlotColour(1), 0u);
    EXPECT_EQ(SlotColour(2), FrameColour(2));
    // 4 frames over 15000 ms: t = 0.5 is frame 2, served from its slot without a decode.
    const size_t opens = decoder.Opened().size();
    int32_t w = 0, h = 0, pitch = 0;
    ASSERT_EQ(engine->GetAnimationFrame(0.5f, nullptr, &w, &h, &pitch), S_OK);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    ASSERT_EQ(
        engine->GetAnimationFrame(0.5f, reinterpret_cast<BYTE*>(pixels.data()), &w, &h, &pitch),
        S_OK);
    EXPECT_EQ(pixels[0], FrameColour(2));
    EXPECT_EQ(decoder.Opened().size(), opens);
}

TEST_F(Preload, AListChangeWhilePreloadingNeverServesTheOldList) {
    decoder.HoldDecodeOf(FrameName(1));
    p->StartPreloadIfNeeded();
    decoder.WaitUntilHeld();
    ASSERT_EQ(SetImageList(engine.get(), {FrameName(10), FrameName(11)}), S_OK);
    EXPECT_TRUE(p->DecodedFrames.empty());
    decoder.LetGo();
    WaitForPreloadEnd();
    EXPECT_TRUE(p->DecodedFrames.empty());
    EXPECT_EQ(decoder.Opened(), (Names{FrameName(0), FrameName(1)}));
    int32_t w = 4, h = 2, pitch = 16;
    uint32_t pixels[8] = {};
    ASSERT_EQ(engine->GetAnimationFrame(0.0f, reinterpret_cast<BYTE*>(pixels), &w, &h, &pitch),
              S_OK);
    EXPECT_EQ(pixels[0], FrameColour(10));
}

TEST_F(Preload, TheHostsLoadStopsTheRunningPreloadFirst) {
    decoder.HoldDecodeOf(FrameName(1));
    p->StartPreloadIfNeeded();
    decoder.WaitUntilHeld();
    HRESULT loaded = E_FAIL;
    std::thread host([&] { loaded = engine->LoadAnimationFrames(); });
    WaitForStopRequest();
    decoder.LetGo();
    host.join();
    EXPECT_EQ(loaded, S_OK);
    EXPECT_FALSE(p->PreloadThread.Started());
    EXPECT_EQ(decoder.Opened(), (Names{FrameName(0), FrameName(1), FrameName(0), FrameName(1),
                                       FrameName(2), FrameName(3)}));
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotColour(i), FrameColour(i)) << "slot " << i;
}

TEST_F(Preload, AStartWhilePreloadingTheSameListWaitsForTheRunningThread) {
    decoder.HoldDecodeOf(FrameName(1));
    p->StartPreloadIfNeeded();
    decoder.WaitUntilHeld();
    std::thread host([&] { p->StartPreloadIfNeeded(); });
    decoder.LetGo();
    host.join();
    WaitForPreloadEnd();
    const Names once = FrameNames(4);
    Names twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(decoder.Opened(), twice);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotColour(i), FrameColour(i)) << "slot " << i;
}

TEST(PreloadEnd, DestroyingTheEngineMidPreloadWaitsForTheThread) {
    NamedFrameDecoder decoder;
    auto engine = std::make_unique<EngineHandle>();
    CPicture* p = engine->picture();
    decoder.InstallIn(p);
    SetSequenceSource(engine->get(), 15000);
    ASSERT_EQ(SetImageList(engine->get(), FrameNames(4)), S_OK);
    decoder.HoldDecodeOf(FrameName(1));
    p->StartPreloadIfNeeded();
    decoder.WaitUntilHeld();
    std::thread host([&] { engine.reset(); });
    // The engine is alive until its preload thread has ended, and that waits for LetGo.
    while (!p->PreloadStop) std::this_thread::yield();
    decoder.LetGo();
    host.join();
    EXPECT_EQ(decoder.Opened(), (Names{FrameName(0), FrameName(1)}));
}

struct NoThreadCase {
    const char* name;
    int32_t sourceType;
    BOOL preload;
};

std::ostream& operator<<(std::ostream& os, const NoThreadCase& c) { return os << c.name; }

class PreloadNotStarted : public Preload, public ::testing::WithParamInterface<NoThreadCase> {};

TEST_P(PreloadNotStarted, StartsNoThread) {
    const NoThreadCase& c = GetParam();
    MetaSource source{};
    ASSERT_EQ(engine->GetSource(&source), S_OK);
    source.Type = c.sourceType;
    ASSERT_EQ(engine->SetSource(&source), S_OK);
    engine->SetAnimationPreload(c.preload);
    p->StartPreloadIfNeeded();
    EXPECT_FALSE(p->PreloadThread.Started());
    EXPECT_EQ(p->PreloadRunning.load(), 0u);
    EXPECT_TRUE(decoder.Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PreloadNotStarted,
                         ::testing::Values(NoThreadCase{"preload_disabled", 4, 0},
                                           NoThreadCase{"picture_file_source", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreloadThreadProc, RefusesAMissingObject) {
    CPicture* none = nullptr;
    EXPECT_EQ(CPicture::PreloadThreadProc(nullptr), static_cast<uint32_t>(E_POINTER));
    EXPECT_EQ(CPicture::PreloadThreadProc(&none), static_cast<uint32_t>(E_POINTER));
}

}  // namespace
