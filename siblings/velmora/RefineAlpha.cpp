#include "siblings/velmora/RefineAlpha.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

namespace velmora {

namespace {

// The buffers of the last call on this thread, kept so that frames allocate nothing: the
// alphas of the rows above, at and below the current one as they were before this call, and
// per column whether the rows around the current one hold a 0 (bit 0) and a non-0 (bit 1).
struct RefineScratch {
    std::vector<BYTE> above, current, below, columns;
};

constexpr BYTE kHasZero = 1, kHasAlpha = 2, kMixed = kHasZero | kHasAlpha;

void CopyAlpha(const BYTE* row, int32_t width, BYTE* alpha) {
    for (int32_t x = 0; x < width; ++x) alpha[x] = row[x * 4 + 3];
}

// Whether a row of alphas holds a 0, a non-0 or both.
BYTE MixOf(const BYTE* alpha, int32_t width) {
    BYTE least = 255, greatest = 0;
    for (int32_t x = 0; x < width; ++x) {
        least = std::min(least, alpha[x]);
        greatest = std::max(greatest, alpha[x]);
    }
    return BYTE((least == 0 ? kHasZero : 0) | (greatest != 0 ? kHasAlpha : 0));
}

BYTE MixOf(BYTE alpha) { return alpha == 0 ? kHasZero : kHasAlpha; }

// Per column over the rows that exist: the one above and the one below when not null.
void GatherColumns(const BYTE* above, const BYTE* current, const BYTE* below, int32_t width,
                   RefineScratch& s) {
    for (int32_t x = 0; x < width; ++x) {
        BYTE mix = MixOf(current[x]);
        if (above) mix |= MixOf(above[x]);
        if (below) mix |= MixOf(below[x]);
        s.columns[x] = mix;
    }
}

// The mean alpha of pixel x's neighbourhood, cut at the area's edges.
float MeanAround(const BYTE* above, const BYTE* current, const BYTE* below, int32_t x,
                 int32_t width) {
    const int32_t first = x > 0 ? x - 1 : x, last = x + 1 < width ? x + 1 : x;
    int32_t sum = 0, count = 0;
    for (const BYTE* row : {above, current, below}) {
        if (!row) continue;
        for (int32_t i = first; i <= last; ++i) sum += row[i];
        count += last - first + 1;
    }
    return static_cast<float>(sum) / static_cast<float>(count);
}

// Only a pixel whose neighbourhood holds both a 0 and a non-0 moves; runs of columns that
// cannot make one are passed eight at a time.
void RefineRow(BYTE* row, const BYTE* above, const BYTE* below, int32_t width, float strength,
               const RefineScratch& s) {
    const BYTE* columns = s.columns.data();
    for (int32_t x = 0; x < width; ++x) {
        if (x + 9 < width && x > 0) {
            // Columns x - 1 .. x + 8 make the neighbourhoods of x .. x + 7.
            BYTE mix = 0;
            for (int32_t i = x - 1; i <= x + 8; ++i) mix |= columns[i];
            if (mix != kMixed) {
                x += 7;
                continue;
            }
        }
        const int32_t first = x > 0 ? x - 1 : x, last = x + 1 < width ? x + 1 : x;
        BYTE mix = 0;
        for (int32_t i = first; i <= last; ++i) mix |= columns[i];
        if (mix != kMixed) continue;
        const float alpha = static_cast<float>(s.current[x]);
        const float mean = MeanAround(above, s.current.data(), below, x, width);
        row[x * 4 + 3] = static_cast<BYTE>(std::floor(alpha + strength * (mean - alpha) + 0.5f));
    }
}

}  // namespace

HRESULT RefineAlpha(const PixelArea& area, float strength) {
    thread_local RefineScratch scratch;
    const auto width = static_cast<size_t>(area.width);
    try {
        scratch.above.resize(width);
        scratch.current.resize(width);
        scratch.below.resize(width);
        scratch.columns.resize(width);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    if (!(strength > 0.f)) return S_OK;
    strength = std::min(strength, 1.f);
    CopyAlpha(area.pixels, area.width, scratch.current.data());
    BYTE mixAbove = 0, mixCurrent = MixOf(scratch.current.data(), area.width);
    for (int32_t y = 0; y < area.height; ++y) {
        BYTE* row = area.pixels + y * area.pitch;
        const bool hasAbove = y > 0, hasBelow = y + 1 < area.height;
        BYTE mixBelow = 0;
        if (hasBelow) {
            CopyAlpha(row + area.pitch, area.width, scratch.below.data());
            mixBelow = MixOf(scratch.below.data(), area.width);
        }
        // Rows that hold no 0, or nothing else, leave every pixel of the middle one as it is.
        if ((mixAbove | mixCurrent | mixBelow) == kMixed) {
            const BYTE* above = hasAbove ? scratch.above.data() : nullptr;
            const BYTE* below = hasBelow ? scratch.below.data() : nullptr;
            GatherColumns(above, scratch.current.data(), below, area.width, scratch);
            RefineRow(row, above, below, area.width, strength, scratch);
        }
        std::swap(scratch.above, scratch.current);
        std::swap(scratch.current, scratch.below);
        mixAbove = mixCurrent;
        mixCurrent = mixBelow;
    }
    return S_OK;
}

}  // namespace velmora
