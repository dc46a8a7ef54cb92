// Which views one frame of the main picture is drawn as, from the stereoscopic layout of
// the source and the stereoscopic mode of the output: plain renders of the whole source or
// of one half, and views shifted for one eye, into the frame or into its right half.
// The renders are reached through FrameViews, so the choice can be followed on its own.
#pragma once

#include <cstdint>

#include "VOM_Types.h"

class FrameViews {
public:
    // half: 0 the whole source, 1 its left and 2 its right half.
    virtual HRESULT Plain(BYTE* dst, uint32_t half) = 0;
    // eye 0 or 1; the disparity is added for eye 0 and subtracted for eye 1.
    virtual HRESULT View(BYTE* dst, uint32_t eye, uint32_t half) = 0;

protected:
    ~FrameViews() = default;
};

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

// Draws the frame dst through the views of the layout's cell. A cell of one view returns
// its result; a cell of two draws both, the second even when the first failed, and gives
// E_FAIL when either failed, else bothDrawn. A failed view or refused layout clears
// *sourceFrameValid where the source must be prepared afresh. An unknown layout or mode
// draws nothing (S_OK).
HRESULT DispatchFrame(const FrameLayout& layout, BYTE* dst, HRESULT bothDrawn, FrameViews& views,
                      uint32_t* sourceFrameValid);
