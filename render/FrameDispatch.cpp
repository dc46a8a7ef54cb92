// The table of views per source layout and output mode. Side-by-side output holds eye 1 in
// the left half of each row and eye 0 in the right half, 4 x width bytes in.
#include "render/FrameDispatch.h"

#include <cstdint>

#include "base/RecordValues.h"

namespace {

struct Draw {
    enum Kind : uint8_t { kNone, kPlain, kView } What;
    uint32_t Eye;
    uint32_t Half;
};

struct Cell {
    bool CheckBuffer;  // a side-by-side host buffer must hold two views a row
    bool CheckOutput;  // the frame must hold two views a row
    Draw First;
    Draw Second;  // into the right half of the frame
};

constexpr Draw P(uint32_t half) { return {Draw::kPlain, 0, half}; }
constexpr Draw V(uint32_t eye, uint32_t half) { return {Draw::kView, eye, half}; }
constexpr Draw kNothing{Draw::kNone, 0, 0};

// Rows: the source layout 0..3 (1: left half stereoscopic, right half plain; 2 the other
// way round; 3 both halves stereoscopic). Columns: output mode 0 flat, 1 eye 1 only, 2 eye
// 0 only, 3 both side by side.
// clang-format off
constexpr Cell kCells[4][4] = {
    {{false, false, P(0), kNothing},    {false, false, V(1, 0), kNothing},
     {false, false, V(0, 0), kNothing}, {false, true, V(1, 0), V(0, 0)}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, P(2), kNothing},     {true, true, V(1, 1), P(2)}},
    {{false, false, P(1), kNothing},    {false, false, P(1), kNothing},
     {true, false, V(0, 2), kNothing},  {true, true, P(1), V(0, 2)}},
    {{false, false, V(1, 1), kNothing}, {false, false, V(1, 1), kNothing},
     {true, false, V(0, 2), kNothing},  {true, true, V(1, 1), V(0, 2)}},
};
// clang-format on

HRESULT Render(const Draw& draw, BYTE* dst, FrameViews& views) {
    return draw.What == Draw::kPlain ? views.Plain(dst, draw.Half)
                                     : views.View(dst, draw.Eye, draw.Half);
}

}  // namespace

HRESULT DispatchFrame(const FrameLayout& layout, BYTE* dst, HRESULT bothDrawn, FrameViews& views,
                      uint32_t* sourceFrameValid) {
    if (layout.SourceLayout < 0 || layout.SourceLayout > 3 || layout.OutputMode < 0 ||
        layout.OutputMode > 3)
        return S_OK;
    const Cell& cell = kCells[layout.SourceLayout][layout.OutputMode];
    const bool bufferTooNarrow = cell.CheckBuffer && layout.Subtype == SubtypeSideBySideBuffer &&
                                 int64_t{layout.BufferStride} < 8 * int64_t{layout.BufferWidth};
    const bool outputTooNarrow =
        cell.CheckOutput && 8 * int64_t{layout.OutputWidth} > int64_t{layout.OutputStride};
    if (bufferTooNarrow || outputTooNarrow) {
        // Layouts 2 and 3 prepare their source afresh after a refusal; 0 and 1 keep it.
        if (layout.SourceLayout >= 2) *sourceFrameValid = 0;
        return E_INVALIDARG;
    }
    const HRESULT first = Render(cell.First, dst, views);
    if (cell.Second.What == Draw::kNone) {
        if (FAILED(first)) *sourceFrameValid = 0;
        return first;
    }
    const HRESULT second = Render(cell.Second, dst + 4 * int64_t{layout.OutputWidth}, views);
    if (FAILED(first) || FAILED(second)) {
        *sourceFrameValid = 0;
        return E_FAIL;
    }
    return bothDrawn;
}
