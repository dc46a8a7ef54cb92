#include "siblings/velmora/Transform.h"

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/ResampleWeights.h"
#include "siblings/velmora/TransformRows.h"

namespace velmora {

namespace {

TurnTaps MakeTaps(bool sharp) {
    TurnTaps table{};
    table.taps = sharp ? 4 : 2;
    for (int32_t f = 0; f <= kTurnSteps; ++f) {
        const double t = double(f) / kTurnSteps;
        if (!sharp) {
            table.weights[f] = {kTurnSteps - f, f, 0, 0};
            continue;
        }
        // Rounded from running sums, so the four add up to exactly kTurnSteps.
        double exact[4], total = 0;
        for (int k = 0; k < 4; ++k) total += exact[k] = CatmullRom(t - (k - 1));
        double sum = 0;
        int32_t rounded = 0;
        for (int k = 0; k < 4; ++k) {
            sum += exact[k];
            const auto next = static_cast<int32_t>(std::floor(sum / total * kTurnSteps + 0.5));
            table.weights[f][k] = next - rounded;
            rounded = next;
        }
    }
    return table;
}

TurnOutline Outline(const ConstPixelArea& src, const PixelArea& dst, const TurnDraw& d) {
    TurnOutline q{};
    const TurnPoint source[4] = {{0, 0},
                                 {double(src.width), 0},
                                 {double(src.width), double(src.height)},
                                 {0, double(src.height)}};
    for (int i = 0; i < 4; ++i) {
        const double u = (source[i].x - src.width / 2.0) / d.srcAspect;
        const double v = source[i].y - src.height / 2.0;
        q.corner[i] = {(u * d.cosine - v * d.sine) * d.dstAspect + dst.width / 2.0,
                       u * d.sine + v * d.cosine + dst.height / 2.0};
    }
    // The corners run clockwise on screen (y down) whatever the turn or aspects, so the
    // inward normal of edge (ex, ey) is (-ey, ex).
    for (int i = 0; i < 4; ++i) {
        const TurnPoint a = q.corner[i], b = q.corner[(i + 1) % 4];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double length = std::hypot(ex, ey);
        q.normal[i] = {-ey / length, ex / length};
        q.offset[i] = -(q.normal[i].x * a.x + q.normal[i].y * a.y);
    }
    return q;
}

// Area of the unit square at (x, y) inside the outline: the square clipped by each edge's
// half-plane in turn, then the shoelace sum.
double CoveredArea(const TurnOutline& q, double x, double y) {
    TurnPoint poly[12] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    int count = 4;
    for (int e = 0; e < 4 && count > 0; ++e) {
        TurnPoint next[12];
        int n = 0;
        const auto inside = [&](const TurnPoint& p) {
            return q.normal[e].x * p.x + q.normal[e].y * p.y + q.offset[e];
        };
        for (int i = 0; i < count; ++i) {
            const TurnPoint a = poly[i], b = poly[(i + 1) % count];
            const double da = inside(a), db = inside(b);
            if (da >= 0) next[n++] = a;
            if ((da >= 0) != (db >= 0)) {
                const double t = da / (da - db);
                next[n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        std::copy(next, next + n, poly);
        count = n;
    }
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const TurnPoint a = poly[i], b = poly[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

TurnRowFn TurnRowFor(int32_t level) { return level >= kLevelAvx2 ? TurnRowAvx2 : TurnRowPlain; }

}  // namespace

int32_t CoveredShare(const TurnOutline& q, double x, double y) {
    const double nearest = DistanceInside(q, x + 0.5, y + 0.5);
    if (nearest >= kHalfDiagonal) return kTurnSteps;
    if (nearest <= -kHalfDiagonal) return 0;
    return static_cast<int32_t>(std::floor(CoveredArea(q, x, y) * kTurnSteps + 0.5));
}

TurnPlan MakeTurnPlan(const PixelArea& dst, const ConstPixelArea& src, const TurnDraw& draw) {
    return {dst, src, draw, Outline(src, dst, draw), MakeTaps(draw.sharp)};
}

void TurnRowPlain(const TurnPlan& plan, int32_t y) {
    BYTE* row = plan.dst.pixels + y * plan.dst.pitch;
    for (int32_t x = 0; x < plan.dst.width; ++x) TurnPixel(plan, x, y, row + x * 4);
}

void TurnOf(double degrees, double* cosine, double* sine) {
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns) && std::fabs(turns) < 1e9) {
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        const auto quarter = static_cast<int64_t>(turns) & 3;
        *cosine = kCos[quarter];
        *sine = kSin[quarter];
        return;
    }
    const double angle = degrees * 3.14159265358979323846 / 180.0;
    *cosine = std::cos(angle);
    *sine = std::sin(angle);
}

void TransformPicture(const PixelArea& dst, const ConstPixelArea& src, const TurnDraw& draw,
                      int32_t firstRow, int32_t rowCount, int32_t level) {
    const TurnPlan plan = MakeTurnPlan(dst, src, draw);
    const TurnRowFn row = TurnRowFor(level);
    for (int32_t y = firstRow; y < firstRow + rowCount; ++y) row(plan, y);
}

}  // namespace velmora
