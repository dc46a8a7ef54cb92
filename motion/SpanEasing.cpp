#include "motion/SpanEasing.h"

#include "base/RecordValues.h"
#include "motion/Easing.h"

namespace {

// EaseNone and EaseLinear derive their handles from the neighbour gaps; these are the handles a
// key gets by default, for which the speed curve is the straight line it would otherwise
// approximate, so it is skipped.
bool HasDefaultHandles(const EaseKey& start, const EaseKey& end) {
    return start.CV2x == kDefaultHandle && start.CV2y == kDefaultHandle &&
           end.CV1x == -kDefaultHandle;
}

double SpeedCurve(double t, const EaseKey& start, const EaseKey& end) {
    const double t0 = start.Time;
    const double t1 = end.Time;
    return EaseCubicBezier(t, t0, start.InterpT, t0 + start.CV2x, start.InterpT + start.CV2y,
                           t1 + end.CV1x, end.InterpT + end.CV1y, t1, end.InterpT, nullptr);
}

}  // namespace

double SpanEasedTime(double t, const EaseKey& start, const EaseKey& end) {
    const double t0 = start.Time;
    const double length = static_cast<double>(end.Time) - t0;
    double elapsed = (t - t0) / length;
    if (!(elapsed >= 0.0)) elapsed = 0.0;
    if (elapsed > 1.0) elapsed = 1.0;

    const int32_t type = start.PInterp;
    if (type == EaseNone || type == EaseLinear) {
        if (HasDefaultHandles(start, end)) return t0 + elapsed * length;
        return SpeedCurve(t, start, end);
    }
    if (const std::optional<double> eased = EvaluateEaseCurve(type, elapsed, t0, length))
        return *eased;
    if (type >= EaseCustom && type <= EaseInOut) return SpeedCurve(t, start, end);
    return 0.0;
}
