// One render instance: the same effect drawn from another host buffer, with its own
// copy of the settings taken when the instance was made.
#pragma once

#include "base/RenderBuffers.h"
#include "engine/source/SourceRecords.h"
#include "motion/Placement.h"

// The most instances one engine keeps. Each record takes some 1.5 KB before its buffers,
// and a host draws a handful of copies of one effect; a count from a corrupt project must
// not commit gigabytes.
constexpr int32_t kMaxRenderInstances = 1024;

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
