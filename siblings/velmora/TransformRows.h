// The per-row work of TransformPicture (Transform.h), shared by its plain and AVX2
// variants: the turned picture's outline, the tap tables and the per-pixel sample. Both
// variants compute the same positions in doubles in the same order (no fused
// multiply-adds in this library) and the same integer sums, so they give the same bytes.
//
// A row is written in three kinds of runs (TransformSpan.h): transparent black where the
// picture cannot reach, the exact per-pixel sample of TurnPixel along the outline, and a
// run of wholly covered pixels that each variant fills its own way with the same bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "siblings/velmora/Transform.h"

namespace velmora {

// Sample positions are taken in 1/256 of a pixel; per-axis weights sum to 256.
constexpr int32_t kTurnSteps = 256;
// A pixel whose centre lies this far inside every edge of the outline is wholly covered;
// this far outside one, not at all.
constexpr double kHalfDiagonal = 0.7072;

struct TurnPoint {
    double x, y;
};

// The turned picture rectangle in destination pixels: corners in order around it, each
// edge's inward unit normal and offset (normal . p + offset is the distance inside).
struct TurnOutline {
    TurnPoint corner[4];
    TurnPoint normal[4];
    double offset[4];
};

// Per-axis tap weights for every fraction: two bilinear taps, or four Catmull-Rom taps at
// source positions -1 .. 2 from the sample's left neighbour.
struct TurnTaps {
    int32_t taps;
    std::array<std::array<int32_t, 4>, kTurnSteps + 1> weights;
    // Weights 0, 1 and 2, 3 of each fraction as the two signed 16-bit halves of one word,
    // for pairwise multiply-adds.
    std::array<std::array<int32_t, 2>, kTurnSteps + 1> pairs;
};

struct TurnPlan {
    PixelArea dst;
    ConstPixelArea src;
    TurnDraw draw;
    TurnOutline outline;
    TurnTaps taps;
    // Every source pixel that rows firstRow .. firstRow + rowCount - 1 can read has alpha
    // 255 (or alpha is ignored): their wholly covered pixels take the opaque road.
    bool opaque;
};

TurnPlan MakeTurnPlan(const PixelArea& dst, const ConstPixelArea& src, const TurnDraw& draw,
                      int32_t firstRow, int32_t rowCount);

// Distance of a point inside the outline's nearest edge (negative outside).
inline double DistanceInside(const TurnOutline& q, double x, double y) {
    double nearest = q.normal[0].x * x + q.normal[0].y * y + q.offset[0];
    for (int e = 1; e < 4; ++e)
        nearest = std::min(nearest, q.normal[e].x * x + q.normal[e].y * y + q.offset[e]);
    return nearest;
}

// The share in 1/256 of the unit square at (x, y) that the outline covers.
int32_t CoveredShare(const TurnOutline& q, double x, double y);

// A coordinate (pixel centres at whole numbers) as its left tap and its fraction in
// 1/256, rounding the fraction half up.
inline void SplitPosition(double position, int32_t* left, int32_t* fraction) {
    const double base = std::floor(position);
    int32_t f = static_cast<int32_t>(std::floor((position - base) * kTurnSteps + 0.5));
    auto l = static_cast<int32_t>(base);
    if (f == kTurnSteps) ++l, f = 0;
    *left = l;
    *fraction = f;
}

// Where the centre of destination pixel (x, y) falls in the source, in sample coordinates.
inline TurnPoint SourcePosition(const TurnPlan& plan, int32_t x, int32_t y) {
    const TurnDraw& d = plan.draw;
    const double v = y + 0.5 - plan.dst.height / 2.0;
    const double u = (x + 0.5 - plan.dst.width / 2.0) / d.dstAspect;
    const double su = u * d.cosine + v * d.sine;
    const double sv = v * d.cosine - u * d.sine;
    return {su * d.srcAspect + plan.src.width / 2.0 - 0.5, sv + plan.src.height / 2.0 - 0.5};
}

// A sample from its sums of weight x alpha and weight x alpha x colour (weights in
// 1/65536), scaled by the covered share; transparent black when no alpha is left.
inline void FinishTurnPixel(int64_t alpha, const int64_t colour[3], int32_t cover, BYTE* out) {
    const int64_t alphaByte =
        std::clamp<int64_t>((alpha + kTurnSteps * kTurnSteps / 2) >> 16, 0, 255);
    const int64_t covered = (alphaByte * cover + kTurnSteps / 2) >> 8;
    if (covered == 0 || alpha <= 0) {
        std::memset(out, 0, 4);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        const int64_t value = std::clamp<int64_t>(colour[c], 0, 255 * alpha);
        out[c] = static_cast<BYTE>((2 * value + alpha) / (2 * alpha));
    }
    out[3] = static_cast<BYTE>(covered);
}

// Where destination pixel (x, y) samples: its left and top taps and their fractions.
struct TurnTapSpot {
    int32_t left, fx, top, fy;
};

inline TurnTapSpot TapsOf(const TurnPlan& plan, int32_t x, int32_t y) {
    const TurnPoint p = SourcePosition(plan, x, y);
    TurnTapSpot spot;
    SplitPosition(p.x, &spot.left, &spot.fx);
    SplitPosition(p.y, &spot.top, &spot.fy);
    return spot;
}

// The sample at destination pixel (x, y) with `cover` > 0 of its square covered.
inline void SampleTurn(const TurnPlan& plan, int32_t x, int32_t y, int32_t cover, BYTE* out) {
    const auto [left, fx, top, fy] = TapsOf(plan, x, y);
    const TurnTaps& taps = plan.taps;
    const ConstPixelArea& src = plan.src;
    const int32_t start = taps.taps == 4 ? -1 : 0;
    int64_t alpha = 0, colour[3] = {0, 0, 0};
    for (int32_t j = 0; j < taps.taps; ++j) {
        const int32_t wy = taps.weights[fy][j];
        if (wy == 0) continue;
        const BYTE* row = src.pixels + std::clamp(top + start + j, 0, src.height - 1) * src.pitch;
        for (int32_t i = 0; i < taps.taps; ++i) {
            const int32_t wx = taps.weights[fx][i];
            if (wx == 0) continue;
            const BYTE* q = row + std::clamp(left + start + i, 0, src.width - 1) * 4;
            const int64_t wa = int64_t{wx} * wy * (plan.draw.ignoreAlpha ? 255 : q[3]);
            alpha += wa;
            for (int c = 0; c < 3; ++c) colour[c] += wa * q[c];
        }
    }
    FinishTurnPixel(alpha, colour, cover, out);
}

// One destination pixel, whole: the reference every run of a row agrees with.
inline void TurnPixel(const TurnPlan& plan, int32_t x, int32_t y, BYTE* out) {
    const int32_t cover = CoveredShare(plan.outline, x, y);
    if (cover == 0) {
        std::memset(out, 0, 4);
        return;
    }
    SampleTurn(plan, x, y, cover, out);
}

// A wholly covered pixel whose taps are all opaque. The alpha sum is then 255 x 65536
// exactly (each axis's weights add up to 256), so FinishTurnPixel's alpha is 255 and its
// colour quotient (2 x 255 s + 255 x 65536) / (2 x 255 x 65536) reduces to
// (s + 32768) / 65536 of the plain weighted colour sum s, which stays far inside 32 bits.
inline BYTE OpaqueChannel(int32_t sum) {
    return static_cast<BYTE>(
        (std::clamp(sum, 0, 255 * kTurnSteps * kTurnSteps) + kTurnSteps * kTurnSteps / 2) >> 16);
}

inline void SampleOpaqueTurn(const TurnPlan& plan, int32_t x, int32_t y, BYTE* out) {
    const auto [left, fx, top, fy] = TapsOf(plan, x, y);
    const TurnTaps& taps = plan.taps;
    const ConstPixelArea& src = plan.src;
    const int32_t start = taps.taps == 4 ? -1 : 0;
    int32_t colour[3] = {0, 0, 0};
    for (int32_t j = 0; j < taps.taps; ++j) {
        const int32_t wy = taps.weights[fy][j];
        const BYTE* row = src.pixels + std::clamp(top + start + j, 0, src.height - 1) * src.pitch;
        for (int32_t i = 0; i < taps.taps; ++i) {
            const int32_t w = taps.weights[fx][i] * wy;
            const BYTE* q = row + std::clamp(left + start + i, 0, src.width - 1) * 4;
            for (int c = 0; c < 3; ++c) colour[c] += w * q[c];
        }
    }
    for (int c = 0; c < 3; ++c) out[c] = OpaqueChannel(colour[c]);
    out[3] = 255;
}

// Pixels first .. end - 1 of row y, all wholly covered.
using TurnRunFn = void (*)(const TurnPlan& plan, int32_t y, int32_t first, int32_t end);
void TurnRunPlain(const TurnPlan& plan, int32_t y, int32_t first, int32_t end);
// Bilinear, soft source.
void TurnRunAvx2(const TurnPlan& plan, int32_t y, int32_t first, int32_t end);
// Catmull-Rom, and bilinear on an opaque source.
void TurnRunSeparableAvx2(const TurnPlan& plan, int32_t y, int32_t first, int32_t end);

// Destination row y of the plan, its wholly covered run filled by `run`.
void TurnRow(const TurnPlan& plan, int32_t y, TurnRunFn run);

}  // namespace velmora
