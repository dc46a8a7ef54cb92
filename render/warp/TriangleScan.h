// Scan conversion of an integer triangle for the quad warp: the corners ordered top,
// middle, bottom by a fixed table, then per row the two crossings with the long side and
// with the side the row meets, in truncating integer division. The warp's map and its
// drawing both walk triangles this way, so every pixel the map holds is one the drawing
// reads.
#pragma once

#include <algorithm>
#include <cstdint>

// Coordinates stay within +-2^30, so every product below fits in 64 bits.
struct WarpPoint {
    int64_t x, y;
};

struct RowOrder {
    WarpPoint top, middle, bottom;
};

// Which corner is top, middle and bottom, ties settled by the order the corners come in.
inline RowOrder OrderByRow(const WarpPoint& a, const WarpPoint& b, const WarpPoint& c) {
    if (a.y < b.y) {
        if (c.y >= b.y) return {a, b, c};
        return a.y < c.y ? RowOrder{a, c, b} : RowOrder{c, a, b};
    }
    if (c.y >= a.y) return {b, a, c};
    return b.y >= c.y ? RowOrder{c, b, a} : RowOrder{b, c, a};
}

// Calls span(y, from, to) with from <= to, both inclusive, for every row of the triangle
// that has pixels in [0, width) x [0, height), clipped to it: the pixels outside are no
// part of the picture, and walking only the inside keeps the cost to the destination's
// size whatever the corners.
template <typename Span>
void ScanTriangle(const WarpPoint& a, const WarpPoint& b, const WarpPoint& c, int32_t width,
                  int32_t height, const Span& span) {
    const auto [t, m, bt] = OrderByRow(a, b, c);
    const int64_t first = std::max<int64_t>(t.y, 0);
    const int64_t last = std::min<int64_t>(bt.y, int64_t{height} - 1);
    for (int64_t y = first; y <= last; ++y) {
        int64_t xa, xb;
        if (y <= m.y) {
            if (m.y == t.y) {
                xa = t.x;
                xb = m.x;
            } else {
                xa = ((y - t.y) * bt.x + (bt.y - y) * t.x) / (bt.y - t.y);
                xb = (m.x * (y - t.y) + (m.y - y) * t.x) / (m.y - t.y);
            }
        } else {
            xa = ((bt.y - y) * t.x + (y - t.y) * bt.x) / (bt.y - t.y);
            xb = (m.x * (bt.y - y) + (y - m.y) * bt.x) / (bt.y - m.y);
        }
        const int64_t from = std::max<int64_t>(std::min(xa, xb), 0);
        const int64_t to = std::min<int64_t>(std::max(xa, xb), int64_t{width} - 1);
        if (from <= to)
            span(static_cast<int32_t>(y), static_cast<int32_t>(from), static_cast<int32_t>(to));
    }
}
