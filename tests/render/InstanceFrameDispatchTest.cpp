// The views one frame of a render instance is drawn as, per source layout and output mode:
// which renders run, from which half of the host frame and into which half of the frame,
// what a failing view gives back, and the checks made before anything is read or drawn,
// with the instance marked busy exactly while its renders run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "render/compose/FrameDispatch.h"
#include "tests/render/RecordingViews.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"

namespace {

// Feeds layouts and whole requests to the frame dispatch with a recorder in place of the real
// renders, and compares the text log of the calls, the result and the valid flag. The first tests
// call DispatchFrame directly with a table and a layout. The InstanceRequest tests go through an
// engine and its picture, where the output settings, the instance index and the busy mark come
// into play as well. Most of them use the recorder's callback to look at the instance from inside
// a render.
constexpr int32_t kWidth = 320;

// Both strides are 8 x 320 = 2560 bytes, exactly two views of 320 four-byte pixels. The right half
// of either buffer therefore starts at byte 1280, the offset seen in the expected calls.
FrameLayout Layout(int32_t l, int32_t m) {
    return {l, m, kWidth, 8 * kWidth, 0, kWidth, 8 * kWidth};
}

// Calls lists the renders in the order they run, separated by spaces. The order is part of the
// check: layout 2 in mode 3 draws the right half of the frame before the left.
struct Cell {
    int32_t L, M;
    const char* Calls;
};

// "<1280": from the right half of the host frame, 4 x 320 bytes in; "@1280": into the right
// half of the frame. A render without "<" is given no host pixels.
const Cell kInstanceCells[] = {
    {0, 0, "P0@0<0"},
    {0, 1, "V1.0@0<0"},
    {0, 2, "V0.0@0<0"},
    {0, 3, "V1.0@0<0 V0.0@1280<0"},
    {0, 4, "P0@0<0"},
    {1, 0, "V1.1@0<0"},
    {1, 1, "V1.1@0<0"},
    {1, 2, "P2@0<1280"},
    {1, 3, "V1.1@0<0 P2@1280<1280"},
    {1, 4, "P0@0"},
    {2, 0, "P0@0<0"},
    {2, 1, "P0@0<0"},
    {2, 2, "V0.2@0<1280"},
    {2, 3, "V0.2@1280<1280 P1@0<0"},
    {2, 4, "P0@0"},
    {3, 0, "V1.1@0<0"},
    {3, 1, "V1.1@0<0"},
    {3, 2, "V0.2@0<1280"},
    {3, 3, "V1.1@0<0 V0.2@1280<1280"},
    {3, -1, "P0@0"},
    {4, 0, "P0@0"},
    {-1, 3, "P0@0"},
    {7, 7, "P0@0"},
};

TEST(InstanceFrameDispatch, EachCellDrawsItsViewsFromItsHalves) {
    // Sixteen bytes are enough because the recorder notes offsets from these addresses and draws
    // no pixels.
    std::vector<BYTE> frame(16);
    const std::vector<BYTE> source(16);
    for (const Cell& c : kInstanceCells) {
        RecordingViews views(frame.data(), source.data());
        uint32_t valid = 1;
        EXPECT_EQ(DispatchFrame(kInstanceFrames, Layout(c.L, c.M), source.data(), frame.data(),
                                S_OK, views, &valid),
                  S_OK)
            << c.L << "," << c.M;
        EXPECT_EQ(views.calls, c.Calls) << c.L << "," << c.M;
    }
}

// A single render's result is passed on unchanged. In a "then" cell a failed view gives E_FAIL and
// the flat render is not run; otherwise the flat render's own result counts. In an "and" cell both
// views run even if the first fails, and the result is only S_OK or E_FAIL.
TEST(InstanceFrameDispatch, ResultsOfOneThenAndAndCells) {
    std::vector<BYTE> frame(16);
    const std::vector<BYTE> source(16);
    struct Row {
        const char* Name;
        int32_t L, M;
        std::vector<HRESULT> Answers;
        HRESULT Result;
        const char* Calls;
        uint32_t ValidAfter;
    };
    // The valid flag starts at 1 and drops to 0 only in "then" cells whose view succeeded, whether
    // or not the flat render then fails. With answers S_OK and S_FALSE, layout 1 in mode 3 returns
    // S_FALSE and leaves 0; with E_INVALIDARG first it returns E_FAIL and leaves 1.
    const Row rows[] = {
        {"one view", 1, 0, {E_OUTOFMEMORY}, E_OUTOFMEMORY, "V1.1@0<0", 1},
        {"one flat", 0, 0, {S_FALSE}, S_FALSE, "P0@0<0", 1},
        {"then: view fails", 1, 3, {E_INVALIDARG}, E_FAIL, "V1.1@0<0", 1},
        {"then: flat answers", 1, 3, {S_OK, S_FALSE}, S_FALSE, "V1.1@0<0 P2@1280<1280", 0},
        {"then: flat fails",
         2,
         3,
         {S_OK, E_OUTOFMEMORY},
         E_OUTOFMEMORY,
         "V0.2@1280<1280 P1@0<0",
         0},
        {"and: first fails", 0, 3, {E_FAIL, S_OK}, E_FAIL, "V1.0@0<0 V0.0@1280<0", 1},
        {"and: second fails", 3, 3, {S_OK, E_INVALIDARG}, E_FAIL, "V1.1@0<0 V0.2@1280<1280", 1},
        {"and: both drawn", 3, 3, {S_FALSE, S_FALSE}, S_OK, "V1.1@0<0 V0.2@1280<1280", 1},
    };
    for (const Row& r : rows) {
        RecordingViews views(frame.data(), source.data());
        views.results = r.Answers;
        uint32_t valid = 1;
        EXPECT_EQ(DispatchFrame(kInstanceFrames, Layout(r.L, r.M), source.data(), frame.data(),
                                S_OK, views, &valid),
                  r.Result)
            << r.Name;
        EXPECT_EQ(views.calls, r.Calls) << r.Name;
        EXPECT_EQ(valid, r.ValidAfter) << r.Name;
    }
}

TEST(InstanceFrameDispatch, HalvesAndViewsMustFitTheirRows) {
    std::vector<BYTE> frame(16);
    const std::vector<BYTE> source(16);
    struct Row {
        int32_t L, M;
        bool NarrowBuffer, NarrowOutput;
        bool Refused;
    };
    // Every host buffer is checked, whatever its subtype says.
    const Row rows[] = {
        {1, 2, true, false, true},  {2, 2, true, false, true}, {3, 2, true, false, true},
        {1, 3, true, false, true},  {3, 3, false, true, true}, {0, 3, false, true, true},
        {0, 3, true, false, false}, {1, 0, true, true, false}, {2, 1, true, true, false},
        {0, 2, true, false, false}, {1, 4, true, true, false},
    };
    for (const Row& r : rows) {
        FrameLayout layout = Layout(r.L, r.M);
        // 8 x 320 - 4 = 2556 bytes is one pixel short of two views. It matters only to cells that
        // use the right half of that buffer: layout 0 in mode 3 reads both views from offset 0, so
        // a narrow host buffer is accepted there, but a narrow output is not.
        if (r.NarrowBuffer) layout.BufferStride = 8 * layout.BufferWidth - 4;
        if (r.NarrowOutput) layout.OutputStride = 8 * layout.OutputWidth - 4;
        RecordingViews views(frame.data(), source.data());
        uint32_t valid = 1;
        const HRESULT hr = DispatchFrame(kInstanceFrames, layout, source.data(), frame.data(), S_OK,
                                         views, &valid);
        EXPECT_EQ(hr, r.Refused ? E_INVALIDARG : S_OK) << r.L << "," << r.M;
        // A refusal comes before the first render, so a cell whose left view would fit draws
        // nothing either.
        EXPECT_EQ(views.calls.empty(), r.Refused) << r.L << "," << r.M;
        EXPECT_EQ(valid, 1u) << r.L << "," << r.M;
    }
}

// An engine with two instances of a 16 x 8 host picture and a 64 x 32 frame.
class InstanceRequest : public testing::Test {
protected:
    static constexpr int32_t kHostW = 16, kHostH = 8, kFrameW = 64, kFrameH = 32;
    void SetUp() override {
        SetFrameSize(engine.get(), kFrameW, kFrameH);
        UseHostPicture(engine.get(), &host, kHostW, kHostH);
        ASSERT_EQ(engine->SetInstanceCount(2), S_OK);
    }
    // Looks at every instance, not just the one drawn, so a mark left on the wrong one shows too.
    bool NoneBusy() {
        for (const RenderInstance& instance : p.Instances)
            if (instance.Busy != 0) return false;
        return true;
    }
    // Every render notes whether instance 1 was busy while it ran.
    RecordingViews Views() {
        RecordingViews views(frame.data(), source.data());
        // The callback captures the fixture and not the local recorder, so it stays valid when the
        // recorder is returned. Only instance 1 is watched; a test that reads busyDuring has to
        // draw index 1.
        views.during = [this] { busyDuring += p.Instances[1].Busy != 0 ? "1" : "0"; };
        return views;
    }

    EngineHandle engine;
    // Bound through engine, which must therefore be declared before it.
    CPicture& p = *engine.picture();
    std::vector<uint32_t> host = std::vector<uint32_t>(size_t(kHostW) * kHostH, 0xFFFF0000u);
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kFrameW) * 4 * kFrameH);
    std::vector<BYTE> source = std::vector<BYTE>(size_t(kHostW) * 4 * kHostH);
    std::string busyDuring;
};

TEST_F(InstanceRequest, BusyExactlyWhileTheRendersRun) {
    const HRESULT answers[] = {S_OK, S_FALSE, E_FAIL, E_OUTOFMEMORY};
    for (int32_t m : {0, 3}) {
        p.Output.StereoOutputMode = m;
        // Mode 3 puts two views side by side and needs 8 x 64 = 512 bytes a row; the single view
        // of mode 0 needs 256.
        p.Output.Stride = m == 3 ? 8 * kFrameW : 4 * kFrameW;
        for (HRESULT answer : answers) {
            busyDuring.clear();
            RecordingViews views = Views();
            views.results = {answer, answer};
            const HRESULT hr = p.DispatchInstanceFrame(source.data(), frame.data(), 0.5f, 1, views);
            // Two views drawn give S_OK, either failing E_FAIL.
            const HRESULT both = FAILED(answer) ? E_FAIL : S_OK;
            EXPECT_EQ(hr, m == 3 ? both : answer) << m;
            // One digit per render: "11" means the mark was still set during the second view, even
            // after the first had failed.
            EXPECT_EQ(busyDuring, m == 3 ? "11" : "1") << m;
            EXPECT_TRUE(NoneBusy()) << m;
        }
    }
}

TEST_F(InstanceRequest, AllocationFailureInARenderLeavesTheInstanceIdle) {
    RecordingViews views = Views();
    // The exception leaves through DispatchInstanceFrame, so the busy mark has to be cleared while
    // the stack unwinds. An instance left marked would make every later ReleaseBuffers refuse.
    views.during = [this] {
        busyDuring += p.Instances[1].Busy != 0 ? "1" : "0";
        throw std::bad_alloc();
    };
    EXPECT_THROW(p.DispatchInstanceFrame(source.data(), frame.data(), 0.5f, 1, views),
                 std::bad_alloc);
    EXPECT_EQ(busyDuring, "1");
    EXPECT_TRUE(NoneBusy());
}

TEST_F(InstanceRequest, RefusedBeforeAnyRender) {
    struct Case {
        const char* Name;
        const BYTE* Src;
        BYTE* Dst;
        int32_t Index;
        HRESULT Result;
    };
    // Two instances exist, so indexes 0 and 1 are valid and 2 is the first one past the end.
    const Case cases[] = {
        {"no host pixels", nullptr, frame.data(), 0, E_POINTER},
        {"no frame", source.data(), nullptr, 0, E_POINTER},
        {"index -1", source.data(), frame.data(), -1, E_INVALIDARG},
        {"index = count", source.data(), frame.data(), 2, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        RecordingViews views = Views();
        EXPECT_EQ(p.DispatchInstanceFrame(c.Src, c.Dst, 0.5f, c.Index, views), c.Result) << c.Name;
        EXPECT_EQ(views.calls, "") << c.Name;
        EXPECT_TRUE(NoneBusy()) << c.Name;
    }
    // A source that is not the host's buffer.
    p.MainView.Source.Type = 1;
    RecordingViews views = Views();
    EXPECT_EQ(p.DispatchInstanceFrame(source.data(), frame.data(), 0.5f, 0, views), E_INVALIDARG);
    EXPECT_EQ(views.calls, "");
    EXPECT_TRUE(NoneBusy());
}

// The host buffer as the host describes it, allocated to exactly the bytes it claims, so a
// read past it is caught by the address sanitizer.
TEST_F(InstanceRequest, HostBufferOutsideItsBoundsIsNeverRead) {
    struct Case {
        const char* Name;
        int32_t Width, Height, Stride;
    };
    // The last case has a stride of exactly 4 x 40000, so only the limit on the picture's size can
    // refuse it.
    const Case cases[] = {
        {"stride below 4 x width", 16, 8, 60},
        {"width 0", 0, 8, 64},
        {"height 0", 16, 0, 64},
        {"negative width", -4, 8, 64},
        {"negative stride", 16, 8, -64},
        {"beyond the picture bound", 40000, 1, 160000},
    };
    for (const Case& c : cases) {
        RenderInstance& instance = p.Instances[0];
        instance.View.BufferSource.Width = c.Width;
        instance.View.BufferSource.Height = c.Height;
        instance.View.BufferSource.Stride = c.Stride;
        // The lower limit of 1 keeps zero and negative values out of the size: stride 60 and
        // height 8 give 480 bytes, stride -64 gives 1 x 8.
        const size_t bytes = size_t(std::max(c.Stride, 1)) * std::max(c.Height, 1);
        std::vector<BYTE> exact(bytes, 0x80);
        // The frame is filled with 0x11 and the source with 0x80, so counting the 0x11 bytes
        // afterwards shows whether anything was written.
        std::fill(frame.begin(), frame.end(), BYTE{0x11});
        EXPECT_EQ(engine->RenderInstanceFrame(exact.data(), frame.data(), 0.5f, 0), E_INVALIDARG)
            << c.Name;
        EXPECT_EQ(instance.View.SourceBuffer.SourceFrameValid, 0u) << c.Name;
        EXPECT_EQ(std::count(frame.begin(), frame.end(), BYTE{0x11}), ptrdiff_t(frame.size()))
            << c.Name;
        EXPECT_TRUE(NoneBusy()) << c.Name;
    }
}

TEST_F(InstanceRequest, FrameIsCheckedAsTheMainRenderChecksIt) {
    struct Case {
        const char* Name;
        int32_t Width, Height, Stride;
        float T;
    };
    // NaN compares false with everything, so a plain test for a time below or above a limit would
    // let it through.
    const Case cases[] = {
        {"width 0", 0, kFrameH, 4 * kFrameW, 0.5f},
        {"height 0", kFrameW, 0, 4 * kFrameW, 0.5f},
        {"stride below 4 x width", kFrameW, kFrameH, 4 * kFrameW - 4, 0.5f},
        {"NaN time", kFrameW, kFrameH, 4 * kFrameW, std::nanf("")},
    };
    for (const Case& c : cases) {
        p.Output.Width = c.Width;
        p.Output.Height = c.Height;
        p.Output.Stride = c.Stride;
        RecordingViews views = Views();
        EXPECT_EQ(p.DispatchInstanceFrame(source.data(), frame.data(), c.T, 0, views), E_INVALIDARG)
            << c.Name;
        EXPECT_EQ(views.calls, "") << c.Name;
    }
}

}  // namespace
