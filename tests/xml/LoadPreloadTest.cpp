// The preload thread across loads of an image-sequence state: a load stops the running
// thread before it resets anything and starts a fresh one when it is done; a load that is
// refused leaves the running thread and its frames alone. The decoder holds a chosen frame
// so that a load comes while the thread is in its middle. Built also under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "LoadSupport.h"
#include "engine/sequence/SequenceEngine.h"

namespace {

class LoadPreload : public ::testing::Test, protected SequenceEngine {
protected:
    LoadPreload() : SequenceEngine(0) {}
    // A sequence of the frames f0 .. f3.
    static std::string SequenceState() {
        return CurrentPicture(
            "<SourceList><MetaSource Type=\"4\" AnimationDuration=\"4000\" "
            "AnimationImgCount=\"4\" "
            "AnimationImgList=\"f0.png, f1.png, f2.png, f3.png, \"/>"
            "</SourceList>");
    }
    void WaitForStopRequest() const {
        while (!p->PreloadStop) std::this_thread::yield();
    }
    void ExpectEveryFrameDecoded() const {
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(SlotColour(i), FrameColour(i)) << "slot " << i;
    }
};

TEST_F(LoadPreload, ASecondLoadStopsTheFirstThreadAndStartsItsOwn) {
    decoder.HoldDecodeOf(FrameName(1));
    ASSERT_EQ(S_OK, LoadText(engine.get(), SequenceState()));
    decoder.WaitUntilHeld();
    HRESULT second = E_FAIL;
    std::thread host([&] { second = LoadText(engine.get(), SequenceState()); });
    WaitForStopRequest();
    decoder.LetGo();
    host.join();
    EXPECT_EQ(S_OK, second);
    p->PreloadThread.Join();
    EXPECT_EQ(0u, p->PreloadRunning.load());
    // The first run stopped after the held frame; the second decoded the whole list.
    EXPECT_EQ(decoder.Opened(),
              (std::vector<std::u16string>{FrameName(0), FrameName(1), FrameName(0), FrameName(1),
                                           FrameName(2), FrameName(3)}));
    ExpectEveryFrameDecoded();
}

TEST_F(LoadPreload, RefusedLoadsLeaveTheRunningThreadAlone) {
    ASSERT_EQ(S_OK, LoadText(engine.get(), SequenceState()));
    p->PreloadThread.Join();
    decoder.HoldDecodeOf(FrameName(2));
    ASSERT_EQ(S_OK, LoadText(engine.get(), SequenceState()));
    decoder.WaitUntilHeld();
    EXPECT_EQ(E_FAIL, LoadText(engine.get(), "no state"));
    EXPECT_EQ(E_INVALIDARG, engine->LoadXml(nullptr));
    EXPECT_EQ(E_FAIL, engine->LoadXmlFile(u"/no/such/state.xml"));
    EXPECT_EQ(0u, p->PreloadStop.load());
    EXPECT_EQ(1u, p->PreloadRunning.load());
    decoder.LetGo();
    p->PreloadThread.Join();
    ExpectEveryFrameDecoded();
}

}  // namespace
