// Which frames a run renders. The clip of Duration ms at FrameRate frames per second holds
// F = Duration * FrameRate / 1000 frame steps and N = round(F) frames; frame i lies at the
// clip fraction t = i / F, so t runs from 0 up to just below 1. Frames are chosen by their
// integer index, never by comparing rounded times: --range T0:T1 takes the i with
// T0 * F <= i <= T1 * F, so a bound that names a frame's time takes that frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Arguments.h"

struct FramePlan {
    int32_t total;  // N, the frames of the whole clip
    int32_t first;  // index of the first frame rendered
    int32_t count;  // frames rendered, from `first` on
};

// The frames that --frames or --range choose, or the whole clip. None, with the reason in
// `error`, when the choice holds no frame or more frames than the clip.
std::optional<FramePlan> PlanFrames(const Options& options, std::string* error);

// The time t of frame `index`, as RenderFrame takes it.
float FrameTime(const Options& options, int32_t index);
