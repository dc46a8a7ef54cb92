// One render instance: the same effect drawn from another host buffer, with its own
// copy of the settings taken when the instance was made.
#pragma once

#include "base/SourceRecords.h"
#include "engine/PictureView.h"
#include "engine/instance/BusyFlag.h"

// The most instances one engine keeps. Each record takes some 1.5 KB before its buffers,
// and a host draws a handful of copies of one effect; a count from a corrupt project must
// not commit gigabytes.
constexpr int32_t kMaxRenderInstances = 1024;

struct RenderInstance {
    PictureView View;
    FrameBuffer DecodedSource;  // always empty: the engine's decoded picture is not shared
    BusyFlag Busy;              // set while RenderInstanceFrame draws this instance
    // The host picture's size as the last preparation took it (its stride over 4 and its
    // height), kept here so that an instance never touches the picture's own decode sizes.
    int32_t HostWidth;
    int32_t HostHeight;
};
