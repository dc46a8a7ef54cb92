// Upkeep of the motion paths: one constant-speed path per position segment whose first
// key moves on a Bezier curve (Interp 2) with an ease type. Paths are built when keys or
// the output change, so evaluation only looks one sample up. All paths of the engine share
// PathBudget, so however many keys a host places however far apart, the tables stay within
// its cap.
#include <cmath>
#include <iterator>

#include "base/RecordValues.h"
#include "engine/CPicture.h"

namespace {

bool MovesAtConstantSpeed(const MotionKeyframe<MotionPosValue>& key) {
    return key.Interp == InterpBezier && key.PInterp != EaseNone;
}

}  // namespace

HRESULT CPicture::UpdateMotionPathsAroundKey(const MotionKeyframe<MotionPosValue>* key) {
    if (PosTrack.Keys.size() < 2) return S_OK;
    const auto at = PosTrack.Keys.find(key->Keyframe);
    if (at == PosTrack.Keys.end()) return S_OK;
    if (at != PosTrack.Keys.begin()) {
        const MotionKeyframe<MotionPosValue>& predecessor = std::prev(at)->second;
        if (MovesAtConstantSpeed(predecessor))
            BuildMotionPathSegment(&predecessor.Value, &key->Value);
    }
    const auto successor = std::next(at);
    if (successor != PosTrack.Keys.end() && MovesAtConstantSpeed(*key))
        BuildMotionPathSegment(&key->Value, &successor->second.Value);
    return S_OK;
}

HRESULT CPicture::BuildMotionPathSegment(const MotionPosValue* from, const MotionPosValue* to) {
    const PathSegmentEnd start{from->CenterX, from->CenterY, from->TangentVectorX2,
                               from->TangentVectorY2};
    const PathSegmentEnd end{to->CenterX, to->CenterY, to->TangentVectorX1, to->TangentVectorY1};
    const auto points = SegmentControlPoints(start, end, Output.Stride, Output.Height);

    // A path stored under a time within 1e-5 of this segment's start is this segment's. It
    // goes first, so that the memory it gives back is there for the new one.
    constexpr float kWindow = 2e-5f;
    for (auto it = MotionPaths.lower_bound(from->Time - kWindow);
         it != MotionPaths.end() && it->first <= from->Time + kWindow; ++it) {
        if (static_cast<double>(std::fabs(from->Time - it->first)) <= 1e-5) {
            MotionPaths.erase(it);
            break;
        }
    }
    CMotionPath path(&PathBudget);
    path.SetControlPoints(points.data(), static_cast<int32_t>(points.size()));
    path.SetSampleCount(
        SegmentSampleCount(from->Time, to->Time, Output.Duration, Output.FrameRate));
    path.Build();
    MotionPaths.insert_or_assign(from->Time, std::move(path));
    return S_OK;
}

void CPicture::RebuildAllMotionPaths() {
    if (MotionPaths.empty() && !MotionPathsStale) return;
    // Stale until the last path is built: a rebuild cut short by an allocation failure is
    // done again by the next change of output, not left half built.
    MotionPathsStale = true;
    ClearMotionPaths();
    for (const auto& [time, key] : PosTrack.Keys) {
        const MotionKeyframe<MotionPosValue> copy = key;
        UpdateMotionPathsAroundKey(&copy);
    }
    MotionPathsStale = false;
}

void CPicture::ClearMotionPaths() {
    for (auto& [time, path] : MotionPaths) path.Clear();
    MotionPaths.clear();
}
