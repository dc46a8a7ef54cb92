// Releasing the buffers on one thread while a render instance is drawn on another: the
// release sees the instance busy and refuses, keeping the instances and the mask they share,
// and frees only what the instance's drawing does not read; once the render has returned it
// succeeds.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "tests/render/RecordingViews.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"

TEST(InstanceReleaseThread, ReleaseDuringARenderRefusesAndAfterItSucceeds) {
    EngineHandle engine;
    CPicture& p = *engine.picture();
    SetFrameSize(engine.get(), 64, 32);
    std::vector<uint32_t> host(size_t(16) * 8, 0xFFFF0000u);
    UseHostPicture(engine.get(), &host, 16, 8);
    ASSERT_EQ(engine->SetInstanceCount(2), S_OK);
    p.MaskImage.Base = platform::VirtualBlock::Allocate(4096);
    p.MaskLoaded = 1;

    std::vector<BYTE> frame(size_t(64) * 4 * 32);
    std::promise<void> entered;
    std::promise<void> leave;
    std::shared_future<void> mayLeave = leave.get_future().share();
    RecordingViews views(frame.data());
    // The render draws the instance while the release runs, then holds inside its view until
    // the release has been tried.
    const BYTE* src = reinterpret_cast<const BYTE*>(host.data());
    HRESULT drawn = E_FAIL;
    views.during = [&] {
        entered.set_value();
        drawn = p.DrawInstance(p.Instances[1], src, frame.data(), 0.5f, 0, nullptr);
        mayLeave.wait();
    };
    HRESULT rendered = E_FAIL;
    std::thread render(
        [&] { rendered = p.DispatchInstanceFrame(src, frame.data(), 0.5f, 1, views); });
    entered.get_future().wait();
    EXPECT_EQ(engine->ReleaseBuffers(), E_FAIL);
    EXPECT_EQ(p.Instances.size(), 2u);
    EXPECT_NE(p.MaskImage.Base.Get(), nullptr);
    leave.set_value();
    render.join();

    EXPECT_EQ(rendered, S_OK);
    EXPECT_EQ(drawn, S_OK);
    EXPECT_EQ(p.Instances[1].Busy, 0u);
    EXPECT_EQ(engine->ReleaseBuffers(), S_OK);
    EXPECT_TRUE(p.Instances.empty());
    EXPECT_EQ(p.MaskImage.Base.Get(), nullptr);
}
