// One render instance: the same effect drawn from another host buffer, with its own
// copy of the settings taken when the instance was made.
#pragma once

#include "engine/source/SourceRecords.h"
#include "motion/Placement.h"
#include "render/RenderBuffers.h"

struct InstanceSourceBuffer : PaddedBuffer {
    uint32_t Prepared;  // holds the current source
};

struct RenderInstance {
    MetaBufferSource BufferSource;
    MetaSource Source;
    FrameBuffer DecodedSource;  // always empty: the engine's decoded picture is not shared
    InstanceSourceBuffer SourceBuffer;
    ::RenderState RenderState;
    RECT DrawnRect;
    MetaPosition1 Position1;
    MetaPosition2 Position2;
    MetaPosition Position;
    ::Placement Placement;
    SourceRegionState Region;
    uint32_t Busy;  // set while RenderInstanceFrame draws this instance
};
