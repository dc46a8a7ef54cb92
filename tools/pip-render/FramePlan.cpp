#include "FramePlan.h"

#include <algorithm>
#include <cmath>

namespace {

double FrameSteps(const Options& options) {
    return double(options.durationMs) * double(options.frameRate) / 1000.0;
}

}  // namespace

float FrameTime(const Options& options, int32_t index) {
    return float(double(index) * 1000.0 / (double(options.frameRate) * options.durationMs));
}

std::optional<FramePlan> PlanFrames(const Options& options, std::string* error) {
    const double frames = std::round(FrameSteps(options));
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
        // A bound typed as a decimal is a few units of the last place away from the frame
        // step it names; a millionth of a frame takes it back without reaching a neighbour.
        constexpr double kTolerance = 1e-6;
        const double steps = FrameSteps(options);
        const double first = std::max(0.0, std::ceil(*options.rangeFrom * steps - kTolerance));
        const double last =
            std::min(double(plan.total - 1), std::floor(*options.rangeTo * steps + kTolerance));
        if (first > last) {
            *error = "--range holds no frame";
            return std::nullopt;
        }
        plan.first = int32_t(first);
        plan.count = int32_t(last) - plan.first + 1;
    }
    return plan;
}
