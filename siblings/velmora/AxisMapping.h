// How one axis of a resize lays its output positions over its source.
#pragma once

namespace velmora {

// Where an axis's output positions fall on its source: output position d spans source
// [origin + d * scale, origin + (d + 1) * scale), source position s spanning [s, s + 1).
// The whole-axis resize is origin 0, scale srcCount / dstCount.
struct AxisMapping {
    double origin;
    double scale;
};

}  // namespace velmora
