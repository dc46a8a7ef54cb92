/*
 * Turns a picture by mapping each destination pixel back into the source and weighing the result
 * by how much of the pixel the turned rectangle covers. MakeTurnPlan gathers what the rows share:
 * the outline, the tap weights and whether the reachable source is opaque. TurnRow then clears the
 * outside of a row, samples the pixels along the outline one by one and leaves the wholly covered
 * middle to the run function picked for the processor level and plan. The plan is read-only while
 * rows are drawn, and its opaque flag holds just for the rows it was made for.
 */
#include "siblings/velmora/Transform.h"

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/ResampleWeights.h"
#include "siblings/velmora/TransformRows.h"
#include "siblings/velmora/TransformSpan.h"

namespace velmora {

namespace {

TurnTaps MakeTaps(bool sharp) {
    TurnTaps table{};
    table.taps = sharp ? 4 : 2;
    for (int32_t f = 0; f <= kTurnSteps; ++f) {
        const double t = double(f) / kTurnSteps;
        std::array<int32_t, 4>& w = table.weights[f];
        if (sharp) {
            // Rounded from running sums, so the four add up to exactly kTurnSteps.
            double exact[4], total = 0;
            // Tap k sits at position k - 1, so its distance from the sample is t - (k - 1).
            for (int k = 0; k < 4; ++k) total += exact[k] = CatmullRom(t - (k - 1));
            double sum = 0;
            int32_t rounded = 0;
            for (int k = 0; k < 4; ++k) {
                sum += exact[k];
                // The last running sum equals total, so the final value is kTurnSteps. At t = 0.5
                // the rounded sums are -16, 128, 272 and 256, which gives the weights -16, 144,
                // 144 and -16.
                const auto next = static_cast<int32_t>(std::floor(sum / total * kTurnSteps + 0.5));
                w[k] = next - rounded;
                rounded = next;
            }
        } else {
            w = {kTurnSteps - f, f, 0, 0};
        }
        // The low half is masked because a negative weight would otherwise fill the high half with
        // sign bits: -16 and 144 pack to 0x0090FFF0.
        for (int k = 0; k < 2; ++k)
            table.pairs[f][k] =
                static_cast<int32_t>((uint32_t(w[2 * k]) & 0xFFFF) | uint32_t(w[2 * k + 1]) << 16);
    }
    return table;
}

TurnOutline Outline(const ConstPixelArea& src, const PixelArea& dst, const TurnDraw& d) {
    TurnOutline q{};
    const TurnPoint source[4] = {{0, 0},
                                 {double(src.width), 0},
                                 {double(src.width), double(src.height)},
                                 {0, double(src.height)}};
    // This is the forward turn, source to destination, and has to stay the inverse of
    // SourcePosition; otherwise the coverage and the sampled picture would drift apart.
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
        // The offset makes points on the edge measure 0. For an upright picture the top edge runs
        // right, so its normal is (0, 1) and distances grow downward into the picture.
        q.offset[i] = -(q.normal[i].x * a.x + q.normal[i].y * a.y);
    }
    return q;
}

// Area of the unit square at (x, y) inside the outline: the square clipped by each edge's
// half-plane in turn, then the shoelace sum.
double CoveredArea(const TurnOutline& q, double x, double y) {
    // Clipping a convex shape by one edge adds at most one corner, so four clips turn the square
    // into at most eight and the arrays have room to spare.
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
            // The ends lie on different sides, so da - db can't be 0. With da = 0.25 and db =
            // -0.75 the crossing is a quarter of the way from a to b.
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

// The source rectangle [x0, x1) x [y0, y1) that destination rows y0 .. y1 - 1 can read: the
// box of their corner pixels' sample positions, widened past the four taps and any rounding
// of positions between the corners, and held to the picture.
struct SourceBox {
    int32_t x0, y0, x1, y1;
};

// The mapping to the source is linear in x and y, so the extremes over a block of rows fall at its
// four corner pixels and no others need checking.
SourceBox ReachedSource(const TurnPlan& plan, int32_t firstRow, int32_t rowCount) {
    const int32_t lastRow = firstRow + rowCount - 1, lastColumn = plan.dst.width - 1;
    const TurnPoint corners[4] = {
        SourcePosition(plan, 0, firstRow), SourcePosition(plan, lastColumn, firstRow),
        SourcePosition(plan, 0, lastRow), SourcePosition(plan, lastColumn, lastRow)};
    const int32_t w = plan.src.width, h = plan.src.height;
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const TurnPoint& c : corners) {
        // A position that is not finite can't be bounded or converted to an integer, so the whole
        // picture is taken.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return {0, 0, w, h};
        x0 = std::fmin(x0, c.x), x1 = std::fmax(x1, c.x);
        y0 = std::fmin(y0, c.y), y1 = std::fmax(y1, c.y);
    }
    const auto inside = [](double value, int32_t size) {
        // Clamping happens while the value is still a double, since converting one beyond the
        // int32_t range is undefined.
        return static_cast<int32_t>(std::clamp(value, 0.0, double(size)));
    };
    return {inside(std::floor(x0) - 3, w), inside(std::floor(y0) - 3, h),
            inside(std::floor(x1) + 5, w), inside(std::floor(y1) + 5, h)};
}

// Whole pixels are and-ed together, which the compiler turns into wide vector ands: the
// scan costs a small share of the turn even when every band of a picture makes its own.
bool IsOpaque(const ConstPixelArea& src, const SourceBox& box) {
    for (int32_t y = box.y0; y < box.y1; ++y) {
        const BYTE* row = src.pixels + y * src.pitch;
        uint32_t all = ~0u;
        for (int32_t x = box.x0; x < box.x1; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            all &= pixel;
        }
        // Alpha is the top byte of the little-endian word, and the and of a row keeps it at 255
        // only if every pixel has 255. Testing per row stops the scan at the first row that fails;
        // an empty box counts as opaque.
        if (all >> 24 != 255) return false;
    }
    return true;
}

// TurnRunPlain checks plan.opaque itself and so serves every plan, whereas the AVX2 runs are
// split: TurnRunAvx2 gets just the bilinear plans with a soft source.
TurnRunFn TurnRunFor(int32_t level, const TurnPlan& plan) {
    if (level < kLevelAvx2) return TurnRunPlain;
    return plan.draw.sharp || plan.opaque ? TurnRunSeparableAvx2 : TurnRunAvx2;
}

}  // namespace

// The distance of the pixel's centre settles most of the plane cheaply, leaving the clipping to
// pixels near an edge line. Half a square covered gives 128; an area below 1/512 rounds to 0.
int32_t CoveredShare(const TurnOutline& q, double x, double y) {
    const double nearest = DistanceInside(q, x + 0.5, y + 0.5);
    if (nearest >= kHalfDiagonal) return kTurnSteps;
    if (nearest <= -kHalfDiagonal) return 0;
    return static_cast<int32_t>(std::floor(CoveredArea(q, x, y) * kTurnSteps + 0.5));
}

TurnPlan MakeTurnPlan(const PixelArea& dst, const ConstPixelArea& src, const TurnDraw& draw,
                      int32_t firstRow, int32_t rowCount) {
    TurnPlan plan{dst, src, draw, Outline(src, dst, draw), MakeTaps(draw.sharp), draw.ignoreAlpha};
    // The scan is skipped when alpha is ignored, and an empty range has no last row to measure.
    // Bands of one picture may get different flags yet still produce matching bytes, because the
    // opaque path is an exact shortcut.
    if (!plan.opaque && rowCount > 0)
        plan.opaque = IsOpaque(src, ReachedSource(plan, firstRow, rowCount));
    return plan;
}

void TurnRow(const TurnPlan& plan, int32_t y, TurnRunFn run) {
    BYTE* row = plan.dst.pixels + y * plan.dst.pitch;
    const TurnSpan s = RowSpan(plan.outline, plan.dst.width, y);
    // The span must satisfy 0 <= coveredFirst <= fullFirst <= fullEnd <= coveredEnd <= width. Then
    // the parts join without gaps, and neither clear length goes negative before its conversion to
    // size_t.
    std::memset(row, 0, size_t(s.coveredFirst) * 4);
    std::memset(row + s.coveredEnd * 4, 0, size_t(plan.dst.width - s.coveredEnd) * 4);
    for (int32_t x = s.coveredFirst; x < s.fullFirst; ++x) TurnPixel(plan, x, y, row + x * 4);
    run(plan, y, s.fullFirst, s.fullEnd);
    for (int32_t x = s.fullEnd; x < s.coveredEnd; ++x) TurnPixel(plan, x, y, row + x * 4);
}

void TurnRunPlain(const TurnPlan& plan, int32_t y, int32_t first, int32_t end) {
    BYTE* row = plan.dst.pixels + y * plan.dst.pitch;
    for (int32_t x = first; x < end; ++x) {
        if (plan.opaque)
            SampleOpaqueTurn(plan, x, y, row + x * 4);
        else
            SampleTurn(plan, x, y, kTurnSteps, row + x * 4);
    }
}

void TurnOf(double degrees, double* cosine, double* sine) {
    const double turns = degrees / 90.0;
    // The bound keeps the cast to int64_t in range and sends infinities to the general branch.
    if (turns == std::floor(turns) && std::fabs(turns) < 1e9) {
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        // The mask also wraps negative turns: -90 degrees gives -1 & 3 = 3, hence cosine 0 and
        // sine -1.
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
    // Plan and run are settled once per call, and each row writes just its own pixels, so separate
    // calls can draw separate bands.
    const TurnPlan plan = MakeTurnPlan(dst, src, draw, firstRow, rowCount);
    const TurnRunFn run = TurnRunFor(level, plan);
    for (int32_t y = firstRow; y < firstRow + rowCount; ++y) TurnRow(plan, y, run);
}

}  // namespace velmora
