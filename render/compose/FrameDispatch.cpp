// The dispatch of one frame through a table of views per source layout and output mode.
// Side-by-side output holds eye 1 in the left half of each row and eye 0 in the right half,
// 4 x width bytes in.
#include "render/compose/FrameDispatch.h"

#include <cstdint>

#include "base/RecordValues.h"

namespace {

constexpr FrameDraw P(uint32_t half) { return {FrameDraw::kPlain, 0, half, false, false, false}; }
constexpr FrameDraw V(uint32_t eye, uint32_t half) {
    return {FrameDraw::kView, eye, half, false, false, false};
}
constexpr FrameDraw kNothing{FrameDraw::kNone, 0, 0, false, false, false};
// The same render from the right half of the host frame.
constexpr FrameDraw FromRight(FrameDraw draw) {
    draw.RightSource = true;
    return draw;
}
// The same render into the right half of the frame.
constexpr FrameDraw IntoRight(FrameDraw draw) {
    draw.RightFrame = true;
    return draw;
}
constexpr FrameDraw kFlatFromKept{FrameDraw::kPlain, 0, 0, false, false, true};

// Layouts and modes past the known ones share the table's last row and column.
int32_t CellIndex(int32_t value) { return value >= 0 && value <= 3 ? value : 4; }

HRESULT Render(const FrameDraw& draw, const FrameLayout& layout, const BYTE* src, BYTE* dst,
               FrameViews& views) {
    const BYTE* from = draw.NoSource             ? nullptr
                       : src && draw.RightSource ? src + 4 * int64_t{layout.BufferWidth}
                                                 : src;
    BYTE* into = draw.RightFrame ? dst + 4 * int64_t{layout.OutputWidth} : dst;
    return draw.What == FrameDraw::kPlain ? views.Plain(from, into, draw.Half)
                                          : views.View(from, into, draw.Eye, draw.Half);
}

}  // namespace

// The main picture cuts the halves of a stereoscopic source while preparing it, so every
// render starts at the host frame's first pixel.
// clang-format off
const FrameTable kMainPictureFrames = {{
    {{false, false, P(0), kNothing},    {false, false, V(1, 0), kNothing},
     {false, false, V(0, 0), kNothing}, {false, true, V(1, 0), IntoRight(V(0, 0))}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, P(2), kNothing},     {true, true, V(1, 1), IntoRight(P(2))}},
    {{false, false, P(1), kNothing},    {false, false, P(1), kNothing},
     {true, false, V(0, 2), kNothing},  {true, true, P(1), IntoRight(V(0, 2))}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, V(0, 2), kNothing},  {true, true, V(1, 1), IntoRight(V(0, 2))}},
}, true, false};

// An instance draws straight from the host pixels of the half a render shows. A plain
// picture in front of a stereoscopic half (layouts 1 and 2 in side-by-side output) is drawn
// after the view, from its own half, and only when the view could be drawn.
const FrameTable kInstanceFrames = {{
    {{false, false, P(0), kNothing},    {false, false, V(1, 0), kNothing},
     {false, false, V(0, 0), kNothing}, {false, true, V(1, 0), IntoRight(V(0, 0))},
     {false, false, P(0), kNothing}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, FromRight(P(2)), kNothing},
     {true, true, V(1, 1), IntoRight(FromRight(P(2))), true},
     {false, false, kFlatFromKept, kNothing}},
    {{false, false, P(0), kNothing},    {false, false, P(0), kNothing},
     {true, false, FromRight(V(0, 2)), kNothing},
     {true, true, IntoRight(FromRight(V(0, 2))), P(1), true},
     {false, false, kFlatFromKept, kNothing}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, FromRight(V(0, 2)), kNothing},
     {true, true, V(1, 1), IntoRight(FromRight(V(0, 2)))},
     {false, false, kFlatFromKept, kNothing}},
    {{false, false, kFlatFromKept, kNothing}, {false, false, kFlatFromKept, kNothing},
     {false, false, kFlatFromKept, kNothing}, {false, false, kFlatFromKept, kNothing},
     {false, false, kFlatFromKept, kNothing}},
}, false, true};
// clang-format on

HRESULT DispatchFrame(const FrameTable& table, const FrameLayout& layout, const BYTE* src,
                      BYTE* dst, HRESULT bothDrawn, FrameViews& views, uint32_t* sourceFrameValid) {
    const FrameCell& cell =
        table.Cells[CellIndex(layout.SourceLayout)][CellIndex(layout.OutputMode)];
    if (cell.First.What == FrameDraw::kNone) return S_OK;
    const bool bufferChecked =
        cell.CheckBuffer && (table.CheckEveryBuffer || layout.Subtype == SubtypeSideBySideBuffer);
    const bool bufferTooNarrow =
        bufferChecked && int64_t{layout.BufferStride} < 8 * int64_t{layout.BufferWidth};
    const bool outputTooNarrow =
        cell.CheckOutput && 8 * int64_t{layout.OutputWidth} > int64_t{layout.OutputStride};
    if (bufferTooNarrow || outputTooNarrow) {
        // Layouts 2 and 3 prepare their source afresh after a refusal; 0 and 1 keep it.
        if (table.FailureDropsSource && layout.SourceLayout >= 2) *sourceFrameValid = 0;
        return E_INVALIDARG;
    }
    const HRESULT first = Render(cell.First, layout, src, dst, views);
    if (cell.Second.What == FrameDraw::kNone) {
        if (FAILED(first) && table.FailureDropsSource) *sourceFrameValid = 0;
        return first;
    }
    if (cell.Then) {
        if (FAILED(first)) return E_FAIL;
        *sourceFrameValid = 0;
        return Render(cell.Second, layout, src, dst, views);
    }
    const HRESULT second = Render(cell.Second, layout, src, dst, views);
    if (FAILED(first) || FAILED(second)) {
        if (table.FailureDropsSource) *sourceFrameValid = 0;
        return E_FAIL;
    }
    return bothDrawn;
}
