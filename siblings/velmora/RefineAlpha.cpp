#include "siblings/velmora/RefineAlpha.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

namespace velmora {

namespace {

// The buffers of the last call on this thread, kept so that frames allocate nothing: the
// alphas of the row above and of the current row as they were before this call, and per
// column the least, the greatest and the sum of the alphas of the rows around the current.
struct RefineScratch {
    std::vector<BYTE> above, current, least, greatest;
    std::vector<uint16_t> sum;
};

void CopyAlpha(const BYTE* row, int32_t width, BYTE* alpha) {
    for (int32_t x = 0; x < width; ++x) alpha[x] = row[x * 4 + 3];
}

// Per column over the rows that exist: the one above (when above is not null), the current one and
// the one below (when below is not null; its pixels are not written yet, so they are read
// from the picture).
void GatherColumns(const BYTE* above, const BYTE* current, const BYTE* below, int32_t width,
                   RefineScratch& s) {
    for (int32_t x = 0; x < width; ++x) {
        BYTE least = current[x], greatest = current[x];
        uint16_t sum = current[x];
        if (above) {
            least = std::min(least, above[x]);
            greatest = std::max(greatest, above[x]);
            sum = uint16_t(sum + above[x]);
        }
        if (below) {
            const BYTE b = below[x * 4 + 3];
            least = std::min(least, b);
            greatest = std::max(greatest, b);
            sum = uint16_t(sum + b);
        }
        s.least[x] = least;
        s.greatest[x] = greatest;
        s.sum[x] = sum;
    }
}

void RefineRow(BYTE* row, int32_t width, int32_t rows, float strength, const RefineScratch& s) {
    for (int32_t x = 0; x < width; ++x) {
        const int32_t first = x > 0 ? x - 1 : x, last = x + 1 < width ? x + 1 : x;
        BYTE least = 255, greatest = 0;
        int32_t sum = 0;
        for (int32_t i = first; i <= last; ++i) {
            least = std::min(least, s.least[i]);
            greatest = std::max(greatest, s.greatest[i]);
            sum += s.sum[i];
        }
        if (least != 0 || greatest == 0) continue;
        const float alpha = static_cast<float>(s.current[x]);
        const float mean = static_cast<float>(sum) / static_cast<float>(rows * (last - first + 1));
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
        scratch.least.resize(width);
        scratch.greatest.resize(width);
        scratch.sum.resize(width);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    if (!(strength > 0.f)) return S_OK;
    strength = std::min(strength, 1.f);
    CopyAlpha(area.pixels, area.width, scratch.current.data());
    for (int32_t y = 0; y < area.height; ++y) {
        BYTE* row = area.pixels + y * area.pitch;
        const bool hasAbove = y > 0, hasBelow = y + 1 < area.height;
        const BYTE* below = hasBelow ? row + area.pitch : nullptr;
        GatherColumns(hasAbove ? scratch.above.data() : nullptr, scratch.current.data(), below,
                      area.width, scratch);
        RefineRow(row, area.width, 1 + hasAbove + hasBelow, strength, scratch);
        if (!hasBelow) break;
        std::swap(scratch.above, scratch.current);
        CopyAlpha(below, area.width, scratch.current.data());
    }
    return S_OK;
}

}  // namespace velmora
