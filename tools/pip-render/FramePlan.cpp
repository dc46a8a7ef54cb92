#include "FramePlan.h"

#include <cmath>

float FrameTime(const Options& options, int32_t index) {
    return float(double(index) * 1000.0 / (double(options.frameRate) * options.durationMs));
}

std::optional<FramePlan> PlanFrames(const Options& options, std::string* error) {
    const double frames = std::round(double(options.durationMs) * options.frameRate / 1000.0);
    if (frames < 1) {
        *error = "the clip holds no frame at this duration and frame rate";
        return std::nullopt;
    }
    if (frames > INT32_MAX) {
        *error = "the clip holds too many frames";
        return std::nullopt;
    }
    FramePlan plan{int32_t(frames), 0, int32_t(frames)};
    if (options.firstFrames) {
        if (*options.firstFrames > plan.total) {
            *error = "--frames " + std::to_string(*options.firstFrames) + ": the clip has only " +
                     std::to_string(plan.total) + " frames";
            return std::nullopt;
        }
        plan.count = *options.firstFrames;
    } else if (options.rangeFrom) {
        int32_t first = -1, last = -1;
        for (int32_t i = 0; i < plan.total; ++i) {
            const double t = FrameTime(options, i);
            if (t < *options.rangeFrom) continue;
            if (t > *options.rangeTo) break;
            if (first < 0) first = i;
            last = i;
        }
        if (first < 0) {
            *error = "--range holds no frame";
            return std::nullopt;
        }
        plan.first = first;
        plan.count = last - first + 1;
    }
    return plan;
}
