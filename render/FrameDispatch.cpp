// The dispatch of one frame through a table of views per source layout and output mode.
// Side-by-side output holds eye 1 in the left half of each row and eye 0 in the right half,
// 4 x width bytes in.
#include "render/FrameDispatch.h"

#include <cstdint>

#include "base/RecordValues.h"

namespace {

constexpr FrameDraw P(uint32_t half) { return {FrameDraw::kPlain, 0, half, false}; }
constexpr FrameDraw V(uint32_t eye, uint32_t half) { return {FrameDraw::kView, eye, half, false}; }
constexpr FrameDraw kNothing{FrameDraw::kNone, 0, 0, false};

HRESULT Render(const FrameDraw& draw, const FrameLayout& layout, const BYTE* src, BYTE* dst,
               FrameViews& views) {
    const BYTE* from = src && draw.RightSource ? src + 4 * int64_t{layout.BufferWidth} : src;
    return draw.What == FrameDraw::kPlain ? views.Plain(from, dst, draw.Half)
                                          : views.View(from, dst, draw.Eye, draw.Half);
}

}  // namespace

// The main picture cuts the halves of a stereoscopic source while preparing it, so every
// render starts at the host frame's first pixel.
// clang-format off
const FrameTable kMainPictureFrames = {{
    {{false, false, P(0), kNothing},    {false, false, V(1, 0), kNothing},
     {false, false, V(0, 0), kNothing}, {false, true, V(1, 0), V(0, 0)}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, P(2), kNothing},     {true, true, V(1, 1), P(2)}},
    {{false, false, P(1), kNothing},    {false, false, P(1), kNothing},
     {true, false, V(0, 2), kNothing},  {true, true, P(1), V(0, 2)}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, V(0, 2), kNothing},  {true, true, V(1, 1), V(0, 2)}},
}};
// clang-format on

HRESULT DispatchFrame(const FrameTable& table, const FrameLayout& layout, const BYTE* src,
                      BYTE* dst, HRESULT bothDrawn, FrameViews& views, uint32_t* sourceFrameValid) {
    if (layout.SourceLayout < 0 || layout.SourceLayout > 3 || layout.OutputMode < 0 ||
        layout.OutputMode > 3)
        return S_OK;
    const FrameCell& cell = table.Cells[layout.SourceLayout][layout.OutputMode];
    const bool bufferTooNarrow = cell.CheckBuffer && layout.Subtype == SubtypeSideBySideBuffer &&
                                 int64_t{layout.BufferStride} < 8 * int64_t{layout.BufferWidth};
    const bool outputTooNarrow =
        cell.CheckOutput && 8 * int64_t{layout.OutputWidth} > int64_t{layout.OutputStride};
    if (bufferTooNarrow || outputTooNarrow) {
        // Layouts 2 and 3 prepare their source afresh after a refusal; 0 and 1 keep it.
        if (layout.SourceLayout >= 2) *sourceFrameValid = 0;
        return E_INVALIDARG;
    }
    const HRESULT first = Render(cell.First, layout, src, dst, views);
    if (cell.Second.What == FrameDraw::kNone) {
        if (FAILED(first)) *sourceFrameValid = 0;
        return first;
    }
    const HRESULT second =
        Render(cell.Second, layout, src, dst + 4 * int64_t{layout.OutputWidth}, views);
    if (FAILED(first) || FAILED(second)) {
        *sourceFrameValid = 0;
        return E_FAIL;
    }
    return bothDrawn;
}
