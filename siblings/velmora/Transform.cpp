#include "siblings/velmora/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "siblings/velmora/ResampleWeights.h"

namespace velmora {

namespace {

// Sample positions are taken in 1/256 of a pixel; per-axis weights sum to 256.
constexpr int32_t kSteps = 256;

struct Point {
    double x, y;
};

// Per-axis tap weights for every fraction: two bilinear taps or four Catmull-Rom taps
// (source positions -1 .. 2 around the sample's left neighbour).
struct TapTable {
    int32_t taps;
    std::array<std::array<int32_t, 4>, kSteps + 1> weights;
};

TapTable MakeTaps(bool sharp) {
    TapTable table{};
    table.taps = sharp ? 4 : 2;
    for (int32_t f = 0; f <= kSteps; ++f) {
        const double t = double(f) / kSteps;
        if (!sharp) {
            table.weights[f] = {kSteps - f, f, 0, 0};
            continue;
        }
        // Rounded from running sums, so the four add up to exactly kSteps.
        double exact[4], total = 0;
        for (int k = 0; k < 4; ++k) total += exact[k] = CatmullRom(t - (k - 1));
        double sum = 0;
        int32_t rounded = 0;
        for (int k = 0; k < 4; ++k) {
            sum += exact[k];
            const auto next = static_cast<int32_t>(std::floor(sum / total * kSteps + 0.5));
            table.weights[f][k] = next - rounded;
            rounded = next;
        }
    }
    return table;
}

// The turned picture rectangle in destination pixels: four corners in order around it.
struct Quad {
    Point corner[4];
    // Inward unit normals and offsets: n . p + offset is the distance inside edge i.
    Point normal[4];
    double offset[4];
};

Quad TurnedRectangle(const ConstPixelArea& src, const PixelArea& dst, const TurnDraw& d) {
    Quad q{};
    const Point source[4] = {{0, 0},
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
        const Point a = q.corner[i], b = q.corner[(i + 1) % 4];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double length = std::hypot(ex, ey);
        q.normal[i] = {-ey / length, ex / length};
        q.offset[i] = -(q.normal[i].x * a.x + q.normal[i].y * a.y);
    }
    return q;
}

// Area of the unit square at (x, y) inside the quad: the square clipped by each edge's
// half-plane in turn, then the shoelace sum.
double CoveredArea(const Quad& q, double x, double y) {
    Point poly[12] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    int count = 4;
    for (int e = 0; e < 4 && count > 0; ++e) {
        Point next[12];
        int n = 0;
        const auto inside = [&](const Point& p) {
            return q.normal[e].x * p.x + q.normal[e].y * p.y + q.offset[e];
        };
        for (int i = 0; i < count; ++i) {
            const Point a = poly[i], b = poly[(i + 1) % count];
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
        const Point a = poly[i], b = poly[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// The square's share inside the quad in 1/256: whole when its centre lies half a diagonal
// inside every edge, none when half a diagonal outside one.
int32_t Coverage(const Quad& q, double cx, double cy) {
    constexpr double kHalfDiagonal = 0.7072;
    double nearest = 1e300;
    for (int e = 0; e < 4; ++e)
        nearest = std::min(nearest, q.normal[e].x * cx + q.normal[e].y * cy + q.offset[e]);
    if (nearest >= kHalfDiagonal) return kSteps;
    if (nearest <= -kHalfDiagonal) return 0;
    return static_cast<int32_t>(std::lround(CoveredArea(q, cx - 0.5, cy - 0.5) * kSteps));
}

// Splits a sample coordinate (pixel centres at whole numbers) into its left tap and its
// fraction in 1/256.
void SplitPosition(double position, int32_t* left, int32_t* fraction) {
    const double base = std::floor(position);
    int32_t f = static_cast<int32_t>(std::lround((position - base) * kSteps));
    int32_t l = static_cast<int32_t>(base);
    if (f == kSteps) ++l, f = 0;
    *left = l;
    *fraction = f;
}

void Sample(const ConstPixelArea& src, const TapTable& taps, double x, double y, bool ignoreAlpha,
            BYTE* out) {
    int32_t left, fx, top, fy;
    SplitPosition(x, &left, &fx);
    SplitPosition(y, &top, &fy);
    const int32_t start = taps.taps == 4 ? -1 : 0;
    int64_t alpha = 0, colour[3] = {0, 0, 0};
    for (int32_t j = 0; j < taps.taps; ++j) {
        const int32_t wy = taps.weights[fy][j];
        if (wy == 0) continue;
        const BYTE* row = src.pixels + std::clamp(top + start + j, 0, src.height - 1) * src.pitch;
        for (int32_t i = 0; i < taps.taps; ++i) {
            const int32_t wx = taps.weights[fx][i];
            if (wx == 0) continue;
            const BYTE* p = row + std::clamp(left + start + i, 0, src.width - 1) * 4;
            const int64_t wa = int64_t{wx} * wy * (ignoreAlpha ? 255 : p[3]);
            alpha += wa;
            for (int c = 0; c < 3; ++c) colour[c] += wa * p[c];
        }
    }
    const int64_t alphaByte = std::clamp<int64_t>((alpha + kSteps * kSteps / 2) >> 16, 0, 255);
    if (alphaByte == 0 || alpha <= 0) {
        std::memset(out, 0, 4);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        const int64_t value = std::clamp<int64_t>(colour[c], 0, 255 * alpha);
        out[c] = static_cast<BYTE>((2 * value + alpha) / (2 * alpha));
    }
    out[3] = static_cast<BYTE>(alphaByte);
}

}  // namespace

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

void TransformPicture(const PixelArea& dst, const ConstPixelArea& src, const TurnDraw& draw) {
    const TapTable taps = MakeTaps(draw.sharp);
    const Quad quad = TurnedRectangle(src, dst, draw);
    for (int32_t y = 0; y < dst.height; ++y) {
        BYTE* row = dst.pixels + y * dst.pitch;
        const double v = y + 0.5 - dst.height / 2.0;
        for (int32_t x = 0; x < dst.width; ++x) {
            BYTE* out = row + x * 4;
            const int32_t cover = Coverage(quad, x + 0.5, y + 0.5);
            if (cover == 0) {
                std::memset(out, 0, 4);
                continue;
            }
            // Back from the destination pixel's centre to the source, undoing the turn.
            const double u = (x + 0.5 - dst.width / 2.0) / draw.dstAspect;
            const double su = u * draw.cosine + v * draw.sine;
            const double sv = v * draw.cosine - u * draw.sine;
            Sample(src, taps, su * draw.srcAspect + src.width / 2.0 - 0.5,
                   sv + src.height / 2.0 - 0.5, draw.ignoreAlpha, out);
            const int32_t alpha = (out[3] * cover + kSteps / 2) >> 8;
            if (alpha == 0) {
                std::memset(out, 0, 4);
            } else {
                out[3] = static_cast<BYTE>(alpha);
            }
        }
    }
}

}  // namespace velmora
