/*
 * Draws a region of one picture into a target at fractional positions, treating the two axes
 * alike. The stretch mode first settles which source span lands on which target span; each axis
 * then becomes whole-pixel windows, a mapping between them and edge coverage. The resampler fills
 * the destination window through that mapping, the edge pixels' alpha is scaled by coverage, and
 * everything outside the window is zeroed last. Clearing waits for the resampler to succeed, so a
 * failed call leaves the destination as it was.
 */
#include "siblings/velmora/ResampleRegion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "siblings/velmora/Resample.h"

namespace velmora {

namespace {

// Fractional pixel positions, where pixel n covers n to n + 1.
struct Span {
    double lo, hi;
};

// One axis of the draw: the destination span [to.lo, to.hi) shows source span from.
struct AxisDraw {
    Span from, to;
};

// The destination pixels the drawn span touches, the source pixels the filter may read,
// the mapping between them, and the coverage in 1/256 of the first and last pixel.
struct AxisPlan {
    int32_t dstFirst, dstCount;
    int32_t srcFirst, srcCount;
    // Counts from dstFirst and srcFirst, not from the pictures' origins, to match the cut-down
    // areas handed to the resampler.
    AxisMapping map;
    int32_t firstCover, lastCover;
};

int32_t Cover256(double covered) {
    return static_cast<int32_t>(std::lround(std::clamp(covered, 0.0, 1.0) * 256.0));
}

// Needs a non-empty axis.to, whose length divides the scale. For from 20..60 and to 10.5..90.5 on
// a large enough picture, dstFirst is 10, dstCount 81, scale 0.5 and both covers 128.
AxisPlan PlanAxis(const AxisDraw& axis, int32_t dstSize, int32_t srcSize) {
    AxisPlan plan{};
    const auto first = static_cast<int32_t>(std::floor(axis.to.lo));
    const auto end = std::min(dstSize, static_cast<int32_t>(std::ceil(axis.to.hi)));
    plan.dstFirst = std::max(0, first);
    plan.dstCount = std::max(0, end - plan.dstFirst);
    // Rounds outwards to whole source pixels and keeps at least one, even for a region beyond the
    // picture. Pixels outside this window never reach the filter.
    plan.srcFirst = std::clamp(static_cast<int32_t>(std::floor(axis.from.lo)), 0, srcSize - 1);
    const auto srcEnd =
        std::clamp(static_cast<int32_t>(std::ceil(axis.from.hi)), plan.srcFirst + 1, srcSize);
    plan.srcCount = srcEnd - plan.srcFirst;
    const double scale = (axis.from.hi - axis.from.lo) / (axis.to.hi - axis.to.lo);
    // The source position of dstFirst's leading edge, relative to srcFirst. In the example above
    // it is 20 - 20 + (10 - 10.5) * 0.5 = -0.25, just before the window, where the resampler holds
    // reads to the window's pixels.
    plan.map = {axis.from.lo - plan.srcFirst + (plan.dstFirst - axis.to.lo) * scale, scale};
    const auto covered = [&axis](int32_t d) {
        return std::min(d + 1.0, axis.to.hi) - std::max(double(d), axis.to.lo);
    };
    plan.firstCover = Cover256(covered(plan.dstFirst));
    plan.lastCover = Cover256(covered(plan.dstFirst + plan.dstCount - 1));
    return plan;
}

// Splits the target and the region per axis by the stretch mode. Aspects compare displayed
// sizes: a span of n pixels shows n / aspect wide.
void PlanDraw(const RegionDraw& d, AxisDraw* x, AxisDraw* y) {
    *x = {{d.left, d.right}, {0.0, d.targetW}};
    *y = {{d.top, d.bottom}, {0.0, d.targetH}};
    // Other modes keep the spans set above, so the whole region fills the whole target.
    if (d.stretch != StretchMode::Fit && d.stretch != StretchMode::Crop) return;
    const double shownW = (d.right - d.left) / d.srcAspect;
    const double shownH = d.bottom - d.top;
    const double targetShownW = d.targetW / d.dstAspect;
    const double byWidth = targetShownW / shownW;
    const double byHeight = d.targetH / shownH;
    // The smaller factor keeps the whole region visible and centres it. A 200 x 100 region in a
    // 100 x 100 target, aspects 1, gives k = 0.5 and a 100 x 50 picture at rows 25..75.
    if (d.stretch == StretchMode::Fit) {
        const double k = std::min(byWidth, byHeight);
        const double drawnW = shownW * k * d.dstAspect;
        const double drawnH = shownH * k;
        x->to = {(d.targetW - drawnW) / 2, (d.targetW + drawnW) / 2};
        y->to = {(d.targetH - drawnH) / 2, (d.targetH + drawnH) / 2};
        return;
    }
    // The larger factor fills the target and trims the source around its centre instead. The same
    // sizes give k = 1 and keep columns 50..150 of the region.
    const double k = std::max(byWidth, byHeight);
    const double keptW = targetShownW / k * d.srcAspect;
    const double keptH = d.targetH / k;
    const double cx = (d.left + d.right) / 2;
    const double cy = (d.top + d.bottom) / 2;
    x->from = {cx - keptW / 2, cx + keptW / 2};
    y->from = {cy - keptH / 2, cy + keptH / 2};
}

// Scale is source pixels per destination pixel, so above 1 the axis shrinks.
AxisFilter FilterFor(bool sharp, double scale) {
    if (sharp) return AxisFilter::Cubic;
    return scale > 1.0 ? AxisFilter::Area : AxisFilter::Linear;
}

void ClearRows(const PixelArea& dst, int32_t from, int32_t to) {
    for (int32_t y = from; y < to; ++y)
        std::memset(dst.pixels + y * dst.pitch, 0, static_cast<size_t>(dst.width) * 4);
}

// Rounds to nearest, so alpha 200 at cover 192 becomes 150. A pixel whose alpha reaches 0 loses
// its colour too, matching the cleared surroundings.
void ScaleAlpha(BYTE* pixel, int32_t cover) {
    const int32_t alpha = (pixel[3] * cover + 128) >> 8;
    if (alpha == 0) {
        std::memset(pixel, 0, 4);
    } else {
        pixel[3] = static_cast<BYTE>(alpha);
    }
}

// The partly covered first and last row and column keep their share of alpha.
void ApplyCoverage(const PixelArea& drawn, const AxisPlan& x, const AxisPlan& y) {
    for (int32_t row = 0; row < drawn.height; ++row) {
        BYTE* line = drawn.pixels + row * drawn.pitch;
        int32_t rowCover = 256;
        if (row == 0) rowCover = y.firstCover;
        if (row == drawn.height - 1) rowCover = rowCover * y.lastCover >> 8;
        const auto columnCover = [&](int32_t column) {
            int32_t cover = 256;
            if (column == 0) cover = x.firstCover;
            if (column == drawn.width - 1) cover = cover * x.lastCover >> 8;
            return cover;
        };
        // Corners take the product of both shares: 192 and 192 give 144.
        if (rowCover != 256) {
            for (int32_t column = 0; column < drawn.width; ++column)
                ScaleAlpha(line + column * 4, rowCover * columnCover(column) >> 8);
            continue;
        }
        // In a fully covered row only the end columns can need scaling.
        if (const int32_t cover = columnCover(0); cover != 256) ScaleAlpha(line, cover);
        if (drawn.width > 1)
            if (const int32_t cover = columnCover(drawn.width - 1); cover != 256)
                ScaleAlpha(line + (drawn.width - 1) * 4, cover);
    }
}

}  // namespace

HRESULT ResampleRegion(const PixelArea& dst, const ConstPixelArea& src, const RegionDraw& draw,
                       int32_t level) {
    AxisDraw xDraw, yDraw;
    PlanDraw(draw, &xDraw, &yDraw);
    const AxisPlan x = PlanAxis(xDraw, dst.width, src.width);
    const AxisPlan y = PlanAxis(yDraw, dst.height, src.height);
    HRESULT hr = S_OK;
    const PixelArea drawn{dst.pixels + y.dstFirst * dst.pitch + x.dstFirst * 4, x.dstCount,
                          y.dstCount, dst.pitch};
    if (x.dstCount > 0 && y.dstCount > 0) {
        const ConstPixelArea read{src.pixels + y.srcFirst * src.pitch + x.srcFirst * 4, x.srcCount,
                                  y.srcCount, src.pitch};
        hr = ResampleMapped(drawn, read, draw.ignoreAlpha, level,
                            {FilterFor(draw.sharp, x.map.scale), x.map},
                            {FilterFor(draw.sharp, y.map.scale), y.map});
        if (FAILED(hr)) return hr;
        ApplyCoverage(drawn, x, y);
    }
    // The bars of a fitted picture and whatever lies beyond the target.
    const int32_t drawnEnd = y.dstFirst + y.dstCount;
    // With no drawn rows, this clears the whole destination.
    ClearRows(dst, 0, y.dstCount > 0 ? y.dstFirst : dst.height);
    if (y.dstCount > 0) {
        ClearRows(dst, drawnEnd, dst.height);
        const size_t leftBytes = static_cast<size_t>(x.dstFirst) * 4;
        const size_t rightBytes = static_cast<size_t>(dst.width - x.dstFirst - x.dstCount) * 4;
        for (int32_t row = y.dstFirst; row < drawnEnd; ++row) {
            BYTE* line = dst.pixels + row * dst.pitch;
            // With no drawn columns the whole row is cleared; otherwise only the parts left and
            // right of the drawn pixels are.
            std::memset(line, 0, x.dstCount > 0 ? leftBytes : size_t(dst.width) * 4);
            if (x.dstCount > 0) std::memset(line + leftBytes + x.dstCount * 4, 0, rightBytes);
        }
    }
    return hr;
}

}  // namespace velmora
