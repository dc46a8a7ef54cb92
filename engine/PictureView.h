// The state of one view of the picture: where its pixels come from, how they were prepared,
// where the picture stands and what was drawn of it. The engine holds one for its main
// picture and each render instance one of its own, so every view is drawn by the same
// routine from its own record while the effect settings stay shared.
#pragma once

#include "VOM_Picture.h"
#include "base/RenderBuffers.h"
#include "base/SourceRecords.h"
#include "motion/Placement.h"

struct PictureView {
    MetaBufferSource BufferSource{};
    MetaSource Source{};
    SourceWorkingBuffer SourceBuffer{};  // the prepared source the layers are built from
    ::RenderState RenderState = InitialRenderState();
    RECT DrawnRect{};  // the frame area the last drawing covered
    // The live position records of the three position types.
    MetaPosition1 Position1{};
    MetaPosition2 Position2{};
    MetaPosition Position{};
    ::Placement Placement{};
    SourceRegionState Region{};
};
