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
};

struct FrameCell {
    bool CheckBuffer;  // a side-by-side host buffer must hold two views a row
    bool CheckOutput;  // the frame must hold two views a row
    FrameDraw First;
    FrameDraw Second;  // into the right half of the frame
};

// Rows: the source layout 0..3 (1: left half stereoscopic, right half plain; 2 the other way
// round; 3 both halves stereoscopic). Columns: output mode 0 flat, 1 eye 1 only, 2 eye 0
// only, 3 both side by side.
struct FrameTable {
    FrameCell Cells[4][4];
};

// The main picture's table: it draws from its own prepared source, cut by half.
extern const FrameTable kMainPictureFrames;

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
// table's cell for the layout. A cell of one view returns its result; a cell of two draws
// both, the second even when the first failed, and gives E_FAIL when either failed, else
// bothDrawn. A failed view or refused layout clears *sourceFrameValid where the source must
// be prepared afresh. An unknown layout or mode draws nothing (S_OK).
HRESULT DispatchFrame(const FrameTable& table, const FrameLayout& layout, const BYTE* src,
                      BYTE* dst, HRESULT bothDrawn, FrameViews& views, uint32_t* sourceFrameValid);
