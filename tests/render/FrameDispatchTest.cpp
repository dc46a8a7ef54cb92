// The views one frame is drawn as, per source layout and output mode: which renders run,
// for which eye and half, where in the frame, and what the host gets back when a view
// fails or a layout does not fit the frame or the host buffer.
#include <gtest/gtest.h>

#include <vector>

#include "render/compose/FrameDispatch.h"
#include "tests/render/RecordingViews.h"

namespace {

constexpr int32_t kWidth = 320;

FrameLayout Layout(int32_t l, int32_t m) { return {l, m, kWidth, 8 * kWidth, 0, 320, 8 * 320}; }

struct Cell {
    int32_t L, M;
    const char* Calls;
};

// Eye 1 fills the left half of a side-by-side frame, eye 0 the right half 4 x 320 bytes in.
const Cell kTable[] = {
    {0, 0, "P0@0"},   {0, 1, "V1.0@0"}, {0, 2, "V0.0@0"}, {0, 3, "V1.0@0 V0.0@1280"},
    {1, 0, "V1.1@0"}, {1, 1, "V1.1@0"}, {1, 2, "P2@0"},   {1, 3, "V1.1@0 P2@1280"},
    {2, 0, "P1@0"},   {2, 1, "P1@0"},   {2, 2, "V0.2@0"}, {2, 3, "P1@0 V0.2@1280"},
    {3, 0, "V1.1@0"}, {3, 1, "V1.1@0"}, {3, 2, "V0.2@0"}, {3, 3, "V1.1@0 V0.2@1280"},
    {0, 4, ""},       {1, 4, ""},       {2, 4, ""},       {3, 4, ""},
    {5, 0, ""},       {5, 1, ""},       {5, 2, ""},       {5, 3, ""},
    {5, 4, ""},
};

TEST(FrameDispatch, EachCellDrawsItsViews) {
    std::vector<BYTE> frame(16);
    for (const Cell& c : kTable) {
        RecordingViews views(frame.data());
        uint32_t valid = 1;
        EXPECT_EQ(DispatchFrame(kMainPictureFrames, Layout(c.L, c.M), nullptr, frame.data(), S_OK,
                                views, &valid),
                  S_OK)
            << c.L << "," << c.M;
        EXPECT_EQ(views.calls, c.Calls) << c.L << "," << c.M;
        EXPECT_EQ(valid, 1u);
    }
}

TEST(FrameDispatch, OneViewCellReturnsItsResult) {
    std::vector<BYTE> frame(16);
    for (HRESULT r : {S_FALSE, E_OUTOFMEMORY}) {
        RecordingViews views(frame.data());
        views.results = {r};
        uint32_t valid = 1;
        EXPECT_EQ(DispatchFrame(kMainPictureFrames, Layout(1, 0), nullptr, frame.data(), S_OK,
                                views, &valid),
                  r);
        EXPECT_EQ(valid, FAILED(r) ? 0u : 1u);
    }
}

TEST(FrameDispatch, TwoViewCellDrawsBothAndFailsWhenEitherFails) {
    std::vector<BYTE> frame(16);
    const std::vector<HRESULT> answers[] = {{E_FAIL, S_OK}, {S_OK, E_INVALIDARG}};
    for (const auto& results : answers) {
        RecordingViews views(frame.data());
        views.results = results;
        uint32_t valid = 1;
        EXPECT_EQ(DispatchFrame(kMainPictureFrames, Layout(2, 3), nullptr, frame.data(), S_OK,
                                views, &valid),
                  E_FAIL);
        EXPECT_EQ(views.calls, "P1@0 V0.2@1280");
        EXPECT_EQ(valid, 0u);
    }
    // Both drawn: the result the caller passes for that case (a decode's S_FALSE).
    RecordingViews views(frame.data());
    views.results = {S_FALSE, S_FALSE};
    uint32_t valid = 1;
    EXPECT_EQ(DispatchFrame(kMainPictureFrames, Layout(3, 3), nullptr, frame.data(), S_FALSE, views,
                            &valid),
              S_FALSE);
    EXPECT_EQ(valid, 1u);
}

TEST(FrameDispatch, OutputTooNarrowForTwoViewsDrawsNothing) {
    std::vector<BYTE> frame(16);
    for (int32_t l = 0; l <= 3; ++l) {
        FrameLayout layout = Layout(l, 3);
        layout.OutputStride = 8 * kWidth - 4;
        RecordingViews views(frame.data());
        uint32_t valid = 1;
        EXPECT_EQ(
            DispatchFrame(kMainPictureFrames, layout, nullptr, frame.data(), S_OK, views, &valid),
            E_INVALIDARG)
            << l;
        EXPECT_EQ(views.calls, "") << l;
        EXPECT_EQ(valid, l >= 2 ? 0u : 1u) << l;
    }
}

TEST(FrameDispatch, SideBySideBufferTooNarrowForTwoViews) {
    std::vector<BYTE> frame(16);
    struct Row {
        int32_t L, M;
        int32_t Subtype;
        bool Refused;
        uint32_t ValidAfter;
    };
    const Row rows[] = {
        {1, 2, 3, true, 1}, {1, 3, 3, true, 1},  {2, 2, 3, true, 0},  {2, 3, 3, true, 0},
        {3, 2, 3, true, 0}, {2, 2, 0, false, 1}, {0, 2, 3, false, 1}, {1, 0, 3, false, 1},
    };
    for (const Row& r : rows) {
        FrameLayout layout = Layout(r.L, r.M);
        layout.Subtype = r.Subtype;
        layout.BufferStride = 8 * layout.BufferWidth - 4;
        RecordingViews views(frame.data());
        uint32_t valid = 1;
        const HRESULT hr =
            DispatchFrame(kMainPictureFrames, layout, nullptr, frame.data(), S_OK, views, &valid);
        EXPECT_EQ(hr, r.Refused ? E_INVALIDARG : S_OK) << r.L << "," << r.M;
        EXPECT_EQ(views.calls.empty(), r.Refused) << r.L << "," << r.M;
        EXPECT_EQ(valid, r.ValidAfter) << r.L << "," << r.M;
    }
}

TEST(FrameDispatch, EachRenderDrawsFromTheHostPixelsItsCellNames) {
    std::vector<BYTE> frame(16);
    const std::vector<BYTE> source(16);
    // The main picture's renders all start at the host frame's first pixel.
    RecordingViews main(frame.data(), source.data());
    uint32_t valid = 1;
    EXPECT_EQ(DispatchFrame(kMainPictureFrames, Layout(1, 3), source.data(), frame.data(), S_OK,
                            main, &valid),
              S_OK);
    EXPECT_EQ(main.calls, "V1.1@0<0 P2@1280<0");

    // A second table whose right view draws from the right half of the host frame, 4 x 320
    // bytes in.
    FrameTable table = kMainPictureFrames;
    table.Cells[0][3].Second.RightSource = true;
    RecordingViews split(frame.data(), source.data());
    EXPECT_EQ(DispatchFrame(table, Layout(0, 3), source.data(), frame.data(), S_OK, split, &valid),
              S_OK);
    EXPECT_EQ(split.calls, "V1.0@0<0 V0.0@1280<1280");
    // Without host pixels every render gets none.
    RecordingViews none(frame.data());
    EXPECT_EQ(DispatchFrame(table, Layout(0, 3), nullptr, frame.data(), S_OK, none, &valid), S_OK);
    EXPECT_EQ(none.calls, "V1.0@0 V0.0@1280");
    EXPECT_EQ(valid, 1u);
}

}  // namespace
