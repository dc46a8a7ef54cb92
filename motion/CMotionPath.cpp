// Flattening halves the curve by de Casteljau until each piece's control polygon is
// hardly longer than its chord. The tolerance is a fixed share of the whole curve's
// excess, so the piece count follows the curve's shape, not its size in pixels.
// Everything is single precision, as the table is read back as floats.
#include "motion/CMotionPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// 2^-16 of the amount by which the control polygon is longer than the chord.
constexpr float kToleranceShare = 1.52587890625e-05f;

// Float lengths near a coordinate of size m carry rounding of about m·2^-21, so an
// excess below 2^-20 of the curve's extent is noise, not curvature. Without this floor
// a straight segment whose rounding leaves an excess of a few ulps splits hundreds of
// thousands of times.
constexpr float kNoiseShare = 9.5367431640625e-07f;

// A backstop for whatever the floor misses: at most 2^16 pieces per segment.
constexpr int kMaxDepth = 16;

float Distance(const PathPoint& a, const PathPoint& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float PolygonLength(const PathPoint q[4]) {
    return Distance(q[0], q[1]) + Distance(q[1], q[2]) + Distance(q[2], q[3]);
}

float Excess(const PathPoint q[4]) { return PolygonLength(q) - Distance(q[0], q[3]); }

float LargestCoordinate(const std::array<PathPoint, 4>& points) {
    float largest = 0;
    for (const PathPoint& p : points) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    return largest;
}

// The average is taken in double so that it is the correctly rounded midpoint.
PathPoint Midpoint(const PathPoint& a, const PathPoint& b) {
    return {static_cast<float>((static_cast<double>(a.x) + b.x) / 2),
            static_cast<float>((static_cast<double>(a.y) + b.y) / 2), 0.0f};
}

size_t TableBytes(int32_t steps) { return (static_cast<size_t>(steps) + 2) * sizeof(float); }

}  // namespace

CMotionPath::CMotionPath(const CMotionPath& other)
    : dirty_(other.dirty_),
      sampleCount_(other.sampleCount_),
      tableSteps_(other.tableSteps_),
      controlPoints_(other.controlPoints_),
      polyline_(other.polyline_),
      samples_(other.samples_) {}

CMotionPath& CMotionPath::operator=(const CMotionPath& other) {
    if (this != &other) *this = CMotionPath(other);
    return *this;
}

CMotionPath::CMotionPath(CMotionPath&& other) noexcept
    : budget_(other.budget_),
      charged_(std::exchange(other.charged_, 0)),
      dirty_(other.dirty_),
      sampleCount_(other.sampleCount_),
      tableSteps_(other.tableSteps_),
      controlPoints_(other.controlPoints_),
      polyline_(std::move(other.polyline_)),
      samples_(std::move(other.samples_)) {}

CMotionPath& CMotionPath::operator=(CMotionPath&& other) noexcept {
    if (this == &other) return *this;
    ReleaseCharge();
    budget_ = other.budget_;
    charged_ = std::exchange(other.charged_, 0);
    dirty_ = other.dirty_;
    sampleCount_ = other.sampleCount_;
    tableSteps_ = other.tableSteps_;
    controlPoints_ = other.controlPoints_;
    polyline_ = std::move(other.polyline_);
    samples_ = std::move(other.samples_);
    return *this;
}

CMotionPath::~CMotionPath() { ReleaseCharge(); }

void CMotionPath::ReleaseCharge() {
    if (budget_ && charged_) budget_->Refund(charged_);
    charged_ = 0;
}

size_t CMotionPath::MemoryBytes() const {
    return polyline_.capacity() * sizeof(PathPoint) + samples_.capacity() * sizeof(float);
}

HRESULT CMotionPath::SetControlPoints(const PathPoint* points, int32_t count) {
    if (!points || count != 4) return E_INVALIDARG;
    std::copy(points, points + 4, controlPoints_.begin());
    dirty_ = true;
    return S_OK;
}

HRESULT CMotionPath::SetSampleCount(int32_t count) {
    if (count < 0) return E_INVALIDARG;
    sampleCount_ = std::min(count, kMaxPathSampleCount);
    dirty_ = true;
    return S_OK;
}

void CMotionPath::Build() {
    if (!dirty_) return;
    ReleaseCharge();
    const size_t grant = budget_ ? budget_->Grant() : std::numeric_limits<size_t>::max();
    const float polygon = PolygonLength(controlPoints_.data());
    float tolerance = (polygon - Distance(controlPoints_[0], controlPoints_[3])) * kToleranceShare;
    const float noise = std::max(polygon, LargestCoordinate(controlPoints_)) * kNoiseShare;
    if (tolerance < noise) tolerance = noise;  // a NaN tolerance stays NaN: one piece

    std::vector<PathPoint>().swap(polyline_);
    float length = 0;
    Subdivide(controlPoints_.data(), &length, tolerance, 0);
    polyline_.push_back(controlPoints_[3]);
    polyline_.shrink_to_fit();

    // The table takes what the grant leaves beside the polyline, at least its floor.
    const size_t polylineBytes = polyline_.capacity() * sizeof(PathPoint);
    const int32_t floorSteps = std::min(sampleCount_, kFloorTableSteps);
    tableSteps_ = sampleCount_;
    if (polylineBytes + TableBytes(sampleCount_) > grant) {
        const size_t entries = grant > polylineBytes ? (grant - polylineBytes) / sizeof(float) : 0;
        const size_t fit = entries > 2 ? entries - 2 : 0;
        tableSteps_ = std::max(floorSteps, static_cast<int32_t>(std::min<size_t>(
                                               fit, static_cast<size_t>(sampleCount_))));
    }
    BuildArcLengthTable(length);
    dirty_ = false;
    if (budget_) {
        charged_ = MemoryBytes();
        budget_->Charge(charged_);
    }
}

void CMotionPath::Subdivide(const PathPoint piece[4], float* length, float tolerance, int depth) {
    if (depth < kMaxDepth && Excess(piece) > tolerance) {
        const PathPoint a = Midpoint(piece[0], piece[1]);
        const PathPoint b = Midpoint(piece[1], piece[2]);
        const PathPoint c = Midpoint(piece[2], piece[3]);
        const PathPoint d = Midpoint(a, b);
        const PathPoint e = Midpoint(b, c);
        PathPoint m = Midpoint(d, e);
        m.t = piece[0].t + (piece[3].t - piece[0].t) * 0.5f;
        const PathPoint first[4] = {piece[0], a, d, m};
        const PathPoint second[4] = {m, e, c, piece[3]};
        Subdivide(first, length, tolerance, depth + 1);
        Subdivide(second, length, tolerance, depth + 1);
        return;
    }
    *length += Distance(piece[0], piece[3]);
    polyline_.push_back(piece[0]);
}

void CMotionPath::BuildArcLengthTable(float length) {
    const std::vector<PathPoint>& v = polyline_;
    std::vector<float> reached(v.size());
    reached[0] = 0;
    for (size_t i = 1; i < v.size(); ++i) reached[i] = reached[i - 1] + Distance(v[i - 1], v[i]);

    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(tableSteps_) + 2);
    samples.push_back(0.0f);
    if (tableSteps_ > 0) {
        const float step = length / static_cast<float>(tableSteps_);
        // The entries follow a running sum of steps, not j·step; the two differ in the
        // last bits. The sum only grows, so the chord that holds it never moves back and
        // the whole table costs one pass over the polyline.
        float s = 0;
        size_t k = 0;
        for (int32_t j = 1; j <= tableSteps_; ++j) {
            s += step;
            while (k + 1 < v.size() && !(s < reached[k + 1])) ++k;
            if (k + 1 == v.size() || !(reached[k] <= s)) {  // at or past the end, or NaN
                samples.push_back(1.0f);
                continue;
            }
            const float along = (s - reached[k]) / (reached[k + 1] - reached[k]);
            samples.push_back(v[k].t + along * (v[k + 1].t - v[k].t));
        }
    }
    samples.push_back(1.0f);
    samples_.swap(samples);
}

HRESULT CMotionPath::GetSample(int32_t index, float* out) const {
    if (!out) return E_POINTER;
    if (index < 0 || index > sampleCount_) return E_INVALIDARG;
    if (dirty_ || samples_.empty()) return E_FAIL;
    if (tableSteps_ == sampleCount_) {
        *out = samples_[static_cast<size_t>(index)];
        return S_OK;
    }
    const double at = static_cast<double>(index) * tableSteps_ / sampleCount_;
    const auto below = std::min(static_cast<size_t>(at), static_cast<size_t>(tableSteps_));
    const double share = at - static_cast<double>(below);
    const float low = samples_[below];
    const float high = samples_[below + 1];
    *out = static_cast<float>(low + share * (high - low));
    return S_OK;
}

void CMotionPath::Clear() {
    ReleaseCharge();
    std::vector<PathPoint>().swap(polyline_);
    std::vector<float>().swap(samples_);
    dirty_ = true;  // the control points and the count are kept: Build makes the table again
}

std::array<PathPoint, 4> SegmentControlPoints(const PathSegmentEnd& from, const PathSegmentEnd& to,
                                              int32_t stride, int32_t height) {
    const float w = static_cast<float>(stride) * 0.25f;  // row length in four-byte pixels
    const float h = static_cast<float>(height);
    return {{
        {from.CenterX * w, from.CenterY * h, 0.0f},
        {(from.CenterX + from.TangentX) * w, (from.CenterY + from.TangentY) * h, 0.0f},
        {(to.CenterX + to.TangentX) * w, (to.CenterY + to.TangentY) * h, 0.0f},
        {to.CenterX * w, to.CenterY * h, 1.0f},
    }};
}

int32_t SegmentSampleCount(float fromTime, float toTime, uint32_t duration, float frameRate) {
    const float frames =
        (toTime - fromTime) * static_cast<float>(duration) * frameRate / 1000.0f + 0.5f;
    if (!(frames >= 1.0f)) return 0;  // also NaN and spans running backwards
    if (frames >= static_cast<float>(kMaxPathSampleCount)) return kMaxPathSampleCount;
    return static_cast<int32_t>(frames);
}
