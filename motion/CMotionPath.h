// A position segment's cubic Bezier curve in output pixels, flattened into a polyline,
// with a table that gives for each frame of the segment the curve parameter reached
// after an equal share of the curve's length. Built once per edit so that moving at
// constant speed costs one table look-up per evaluated frame. A path built against a
// budget takes no more than the budget grants: a coarser table when the grant is short,
// but never less than its floor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VOM_Types.h"
#include "motion/MotionPathBudget.h"

// One point of a path: x and y in output pixels, t the curve parameter (0 at the start,
// 1 at the end; 0 for the inner control points, where it plays no part).
struct PathPoint {
    float x;
    float y;
    float t;
};

// Upper bound of a sample count. The count comes from host data (clip length and frame
// rate); a million frames is over nine hours of 30 fps and keeps the table at 4 MB.
constexpr int32_t kMaxPathSampleCount = 1000000;

// The floor of a path under a budget: a table of 256 steps, so that even the coarsest
// table puts the picture within 1/256 of the segment's length of where a full one does,
// and room for a polyline of 256 pieces. The flattening tolerance is a share of the
// curve's own excess, which keeps any cubic to some tens of pieces, well within that room.
constexpr int32_t kFloorTableSteps = 256;
constexpr size_t kPolylineAllowancePoints = 257;
constexpr size_t kPathFloorBytes =
    (kFloorTableSteps + 2) * sizeof(float) + kPolylineAllowancePoints * sizeof(PathPoint);

class CMotionPath {
public:
    // Without a budget the tables take what the curve and the count ask for.
    CMotionPath() = default;
    explicit CMotionPath(MotionPathBudget* budget) : budget_(budget) {}
    // A copy holds its own memory and is charged to no budget.
    CMotionPath(const CMotionPath& other);
    CMotionPath& operator=(const CMotionPath& other);
    CMotionPath(CMotionPath&& other) noexcept;
    CMotionPath& operator=(CMotionPath&& other) noexcept;
    ~CMotionPath();

    // E_INVALIDARG, nothing changed, when points is null or count is not 4.
    HRESULT SetControlPoints(const PathPoint* points, int32_t count);
    // Number of equal arc-length steps. E_INVALIDARG, nothing changed, for a negative
    // count; counts above kMaxPathSampleCount are stored as kMaxPathSampleCount.
    HRESULT SetSampleCount(int32_t count);
    // Flattens the curve and fills the table when the control points or the count
    // changed since the last build; otherwise does nothing. Under a budget the table has
    // TableSteps() steps, fewer than SampleCount() when the grant is short.
    void Build();
    // Sample index, 0 ≤ index ≤ SampleCount(): the parameter at arc length
    // index·L/SampleCount(). A full table holds it; a coarse one is read linearly between
    // the two entries around index·TableSteps()/SampleCount(), whose arc lengths enclose
    // the exact one, so the result is within L/TableSteps() along the curve of the exact
    // sample. Out is left untouched on failure: E_POINTER for a null out, E_INVALIDARG
    // for another index (also SampleCount() + 1, although the table holds it), E_FAIL
    // while the table is not built (changed since Build, or cleared).
    HRESULT GetSample(int32_t index, float* out) const;
    // Gives back the memory of the polyline and the table; the control points and the
    // count stay, and the next Build makes the table again.
    void Clear();

    int32_t SampleCount() const { return sampleCount_; }
    int32_t TableSteps() const { return tableSteps_; }
    // Bytes the polyline and the table hold.
    size_t MemoryBytes() const;
    // The first point of every flat piece in curve order, then the curve's end point.
    const std::vector<PathPoint>& Polyline() const { return polyline_; }

private:
    void Subdivide(const PathPoint piece[4], float* length, float tolerance, int depth);
    void BuildArcLengthTable(float length);
    void ReleaseCharge();

    MotionPathBudget* budget_ = nullptr;
    size_t charged_ = 0;  // what budget_ holds for this path
    bool dirty_ = false;
    int32_t sampleCount_ = 0;
    int32_t tableSteps_ = 0;
    std::array<PathPoint, 4> controlPoints_{};
    std::vector<PathPoint> polyline_;
    std::vector<float> samples_;  // TableSteps() + 2 entries, the last one 1.0
};

// One end of a position segment as a key stores it: centre and tangent in fractions of
// the frame, the tangent relative to the centre.
struct PathSegmentEnd {
    float CenterX;
    float CenterY;
    float TangentX;
    float TangentY;
};

// Control points of the segment from `from` (with its outgoing tangent) to `to` (with its
// incoming tangent) on an output of `stride` bytes per row of four-byte pixels and
// `height` rows. The end points carry the parameters 0 and 1.
std::array<PathPoint, 4> SegmentControlPoints(const PathSegmentEnd& from, const PathSegmentEnd& to,
                                              int32_t stride, int32_t height);

// Output frames a segment from key time fromTime to toTime spans (key times in fractions
// of a clip of `duration` ms at `frameRate` fps), rounded half up in single precision.
// Clamped to 0 ... kMaxPathSampleCount; NaN gives 0.
int32_t SegmentSampleCount(float fromTime, float toTime, uint32_t duration, float frameRate);
