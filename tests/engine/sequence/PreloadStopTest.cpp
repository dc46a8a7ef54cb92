// Several host threads against the preload: a stop asked for while another thread is
// starting a preload is latched, not lost; and host threads changing the list and the
// preload setting while preloads start and stop, then the engine's end, share nothing
// unguarded. Built also under ThreadSanitizer (VOM_TSAN), which checks the second claim;
// every wait is on an observed state, never on time.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "tests/engine/sequence/SequenceEngine.h"

namespace {

using Names = std::vector<std::u16string>;

class PreloadStops : public ::testing::Test, protected SequenceEngine {
protected:
    // Spins until another thread holds the lock under which a start joins the old thread.
    void WaitUntilAStartHoldsTheThreadLock() {
        while (p->PreloadThreadLock.TryEnter()) {
            p->PreloadThreadLock.Leave();
            std::this_thread::yield();
        }
    }
    void WaitUntilStopsPending(uint32_t count) {
        for (;;) {
            CAutoLock state(&p->PreloadStateLock);
            if (p->PendingPreloadStops == count && p->PreloadStop) return;
        }
    }
};

// One or two host threads ask for a stop while a second start waits for the running preload
// with the thread lock held.
class StopsDuringAStart : public PreloadStops, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(StopsDuringAStart, AreLatchedAndAllMet) {
    const uint32_t stops = GetParam();
    decoder.HoldDecodeOf(FrameName(1));
    p->StartPreloadIfNeeded();
    decoder.WaitUntilHeld();
    std::thread starter([&] { p->StartPreloadIfNeeded(); });
    WaitUntilAStartHoldsTheThreadLock();
    std::vector<std::thread> stoppers;
    for (uint32_t i = 0; i < stops; ++i) stoppers.emplace_back([&] { p->StopPreload(); });
    WaitUntilStopsPending(stops);
    decoder.LetGo();
    starter.join();
    for (std::thread& stopper : stoppers) stopper.join();
    // The running preload stopped after its held frame and the start began no other.
    EXPECT_EQ(decoder.Opened(), (Names{FrameName(0), FrameName(1)}));
    EXPECT_FALSE(p->PreloadThread.Started());
    EXPECT_EQ(p->PreloadRunning.load(), 0u);
    // Once every stop has been met, loads run again.
    EXPECT_EQ(p->PreloadStop.load(), 0u);
    EXPECT_EQ(p->PendingPreloadStops, 0u);
    ASSERT_EQ(engine->LoadAnimationFrames(), S_OK);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotColour(i), FrameColour(i)) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, StopsDuringAStart, ::testing::Values(1u, 2u));

// The frames of list n: f<10n> .. f<10n + 3>.
Names ListOf(uint32_t n) {
    Names names;
    for (uint32_t i = 0; i < 4; ++i) names.push_back(FrameName(10 * n + i));
    return names;
}

TEST(PreloadHostThreads, ListAndPreloadChangesFromTwoThreadsThenTheEndShareNothingUnguarded) {
    NamedFrameDecoder decoder;
    auto engine = std::make_unique<EngineHandle>();
    CPicture* p = engine->picture();
    decoder.InstallIn(p);
    SetSequenceSource(engine->get(), 15000);
    ASSERT_EQ(SetImageList(engine->get(), ListOf(0)), S_OK);

    constexpr uint32_t kRounds = 20;
    std::thread lists([&] {
        for (uint32_t i = 1; i <= kRounds; ++i) {
            EXPECT_EQ(SetImageList(engine->get(), ListOf(i % 3)), S_OK);
            engine->get()->SetAnimationPreload(i % 2);
        }
    });
    std::thread starts([&] {
        for (uint32_t i = 0; i < kRounds; ++i) {
            engine->get()->SetAnimationPreload(1);
            p->StartPreloadIfNeeded();
        }
    });
    lists.join();
    starts.join();

    // Whatever ran, no slot holds a frame of another list than the last one.
    const Names last = ListOf(kRounds % 3);
    EXPECT_EQ(p->SequenceFiles, last);
    p->StartPreloadIfNeeded();
    {
        CAutoLock hold(&p->FrameCacheLock);
        for (size_t i = 0; i < p->DecodedFrames.size(); ++i) {
            if (!p->DecodedFrames[i]) continue;
            uint32_t v = 0;
            std::memcpy(&v, p->DecodedFrames[i]->Bits, 4);
            EXPECT_EQ(v, FrameColour(10 * (kRounds % 3) + static_cast<uint32_t>(i))) << i;
        }
    }
    // The end comes while a preload may still run, from yet another thread.
    std::thread end([&] { engine.reset(); });
    end.join();
}

}  // namespace
