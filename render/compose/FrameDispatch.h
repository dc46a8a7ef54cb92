// Which views one frame of a picture is drawn as, from the stereoscopic layout of the source
// and the stereoscopic mode of the output: plain renders of the whole source or of one half,
// and views shifted for one eye, into the frame or into its right half, each from the host
// pixels its cell names. The choice is a table handed to the dispatcher, one per road, and
// the renders are reached through FrameViews, so each can be followed on its own.
#pragma once

#include <cstdint>

#include "VOM_Types.h"

class FrameViews {
public:
    // src: the host pixels the render draws from (null when the dispatch was given none);
    // half: 0 the whole source, 1 its left and 2 its right half.
    virtual HRESULT Plain(const BYTE* src, BYTE* dst, uint32_t half) = 0;
    // eye 0 or 1; the disparity is added for eye 0 and subtracted for eye 1.
    virtual HRESULT View(const BYTE* src, BYTE* dst, uint32_t eye, uint32_t half) = 0;

protected:
    ~FrameViews() = default;
};

// One render of a cell.
struct FrameDraw {
    enum Kind : uint8_t { kNone, kPlain, kView } What;
    uint32_t Eye;
    uint32_t Half;
    // The render draws from the right half of a side-by-side host frame, 4 x BufferWidth
    // bytes into each row, instead of from its first pixel.
    bool RightSource;
    // The render draws into the right half of a side-by-side frame, 4 x OutputWidth bytes
    // into each row.
    bool RightFrame;
    // The render is given no host pixels, so it can only draw a source it kept.
    bool NoSource;
};

struct FrameCell {
    bool CheckBuffer;  // a side-by-side host buffer must hold two views a row
    bool CheckOutput;  // the frame must hold two views a row
    FrameDraw First;
    FrameDraw Second;
    // The second render runs only when the first succeeded, from a source prepared afresh
    // (its half is another picture than the first's), and its result is the cell's.
    bool Then;
};

// Rows: the source layout 0..3 (1: left half stereoscopic, right half plain; 2 the other way
// round; 3 both halves stereoscopic), then any other layout. Columns: output mode 0 flat,
// 1 eye 1 only, 2 eye 0 only, 3 both side by side, then any other mode.
struct FrameTable {
    FrameCell Cells[5][5];
    // A failed render or a refused layout leaves the source to be prepared afresh.
    bool FailureDropsSource;
    // Every host buffer of a cell that checks it must hold two views a row, not only one
    // whose subtype says it is side by side.
    bool CheckEveryBuffer;
};

// The main picture's table: it draws from its own prepared source, cut by half.
extern const FrameTable kMainPictureFrames;
// A render instance's table: each render prepares its source from the host pixels of its
// half, and a layout the table does not know draws the flat picture from what was kept.
extern const FrameTable kInstanceFrames;

// What the choice reads of the source, host-buffer and output records.
struct FrameLayout {
    int32_t SourceLayout;  // MetaSource::S3DSourceMode
    int32_t OutputMode;    // MetaOutput::StereoOutputMode
    int32_t OutputWidth;
    int32_t OutputStride;
    int32_t Subtype;  // MetaSource::Subtype
    int32_t BufferWidth;
    int32_t BufferStride;
};

// Draws the frame dst from the host pixels src (null for none) through the views of the
// table's cell for the layout. A cell of one view returns its result. A cell of two draws
// both, the second even when the first failed, and gives E_FAIL when either failed, else
// bothDrawn; a "then" cell gives E_FAIL when the first failed, else the second's result. A
// failed view or refused layout clears *sourceFrameValid where the table says so. A cell
// without renders draws nothing (S_OK).
HRESULT DispatchFrame(const FrameTable& table, const FrameLayout& layout, const BYTE* src,
                      BYTE* dst, HRESULT bothDrawn, FrameViews& views, uint32_t* sourceFrameValid);
