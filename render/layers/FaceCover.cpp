#include "render/layers/FaceCover.h"

#include "platform/Rect.h"

namespace {

constexpr BYTE kOpaque = 255;

// A run of opaque pixels of one row, [left, right).
struct Run {
    int32_t left, right;
    int32_t Width() const { return right - left; }
};

// The layer's rows, each asked for its opaque run through the centre column within
// [low, high).
class OpaqueRows {
public:
    explicit OpaqueRows(const LayerBuffer& layer)
        : bits_(layer.Bits), stride_(layer.StridePixels()), centre_(layer.StridePixels() / 2) {}

    Run Through(int32_t y, int32_t low, int32_t high) const {
        const BYTE* row = bits_ + static_cast<ptrdiff_t>(y) * stride_ * 4;
        const auto opaque = [row](int32_t x) {
            return row[static_cast<ptrdiff_t>(x) * 4 + 3] == kOpaque;
        };
        if (!opaque(centre_)) return {centre_, centre_};
        int32_t left = centre_, right = centre_ + 1;
        while (left > low && opaque(left - 1)) --left;
        while (right < high && opaque(right)) ++right;
        return {left, right};
    }

private:
    const BYTE* bits_;
    int32_t stride_;
    int32_t centre_;
};

}  // namespace

RECT OpaqueInterior(const LayerBuffer& layer) {
    if (!layer.Bits || layer.StridePixels() < 1 || layer.Rows() < 1) return {};
    const OpaqueRows rows(layer);
    int32_t top = layer.Rows() / 2, bottom = top + 1;
    Run run = rows.Through(top, 0, layer.StridePixels());
    if (run.Width() <= 0) return {};
    RECT best{run.left, top, run.right, bottom};
    int64_t bestArea = run.Width();
    // Each step takes the neighbouring row, above or below, that keeps the run wider; a row
    // is only looked at within the current run, so the scan reads little beyond the result.
    while (true) {
        const Run up = top > 0 ? rows.Through(top - 1, run.left, run.right) : Run{0, 0};
        const Run down =
            bottom < layer.Rows() ? rows.Through(bottom, run.left, run.right) : Run{0, 0};
        if (up.Width() <= 0 && down.Width() <= 0) break;
        if (up.Width() >= down.Width()) {
            run = up;
            --top;
        } else {
            run = down;
            ++bottom;
        }
        const int64_t area = int64_t{run.Width()} * (bottom - top);
        if (area > bestArea) {
            bestArea = area;
            best = {run.left, top, run.right, bottom};
        }
    }
    return best;
}

int32_t RectsAround(const RECT& area, const RECT& hole, RECT pieces[4]) {
    RECT inner;
    if (!platform::IntersectRect(&inner, &area, &hole)) {
        pieces[0] = area;
        return 1;
    }
    const RECT candidates[4] = {
        {area.left, area.top, area.right, inner.top},
        {area.left, inner.bottom, area.right, area.bottom},
        {area.left, inner.top, inner.left, inner.bottom},
        {inner.right, inner.top, area.right, inner.bottom},
    };
    int32_t count = 0;
    for (const RECT& r : candidates)
        if (!platform::IsRectEmpty(&r)) pieces[count++] = r;
    return count;
}
