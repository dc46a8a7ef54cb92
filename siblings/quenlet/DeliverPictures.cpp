#include "DeliverPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/Resample.h"

namespace quenlet {
namespace {

struct Columns {
    int32_t first;
    int32_t count;
};

Columns DestinationColumns(Destination destination, int32_t width) {
    switch (destination) {
        case Destination::LeftHalf: return {0, width / 2};
        case Destination::RightHalf: return {width / 2, width - width / 2};
        case Destination::Whole: break;
    }
    return {0, width};
}

// Pixels the whole picture needs so that each of its parts still has at least one source
// pixel per destination pixel; the codec may reduce the picture down to that.
void NeededSize(const DeliveryPlan& plan, size_t picture, int32_t width, int32_t height,
                int64_t* neededWidth, int64_t* neededHeight) {
    *neededWidth = *neededHeight = 0;
    for (size_t i = 0; i < plan.partCount; ++i) {
        const PlanPart& part = plan.parts[i];
        if (part.picture != picture) continue;
        const Columns columns = DestinationColumns(part.destination, width);
        *neededWidth = std::max(*neededWidth, static_cast<int64_t>(std::ceil(columns.count / (part.right - part.left))));
        *neededHeight = std::max(*neededHeight, static_cast<int64_t>(std::ceil(height / (part.bottom - part.top))));
    }
}

// The whole pixels a part covers: its edges in fractions of the picture, rounded to the
// nearest pixel boundary (a half of an odd side keeps the middle pixel on one side), and
// never empty.
struct Span {
    int32_t first;
    int32_t count;
};

Span CoveredSpan(double from, double to, int32_t side) {
    const auto first = std::clamp(static_cast<int32_t>(std::lround(from * side)), 0, side - 1);
    const auto end = std::clamp(static_cast<int32_t>(std::lround(to * side)), first + 1, side);
    return {first, end - first};
}

// A part at its own size is copied; any other size goes through the shared resampler,
// which averages the covered area on an axis that shrinks and interpolates on one that grows.
HRESULT DeliverPart(const velmora::ConstPixelArea& from, const velmora::PixelArea& to) {
    if (from.width == to.width && from.height == to.height) {
        for (int32_t y = 0; y < to.height; ++y)
            std::memcpy(to.pixels + y * to.pitch, from.pixels + y * from.pitch,
                        static_cast<size_t>(to.width) * 4);
        return S_OK;
    }
    return velmora::ResampleSeparable(to, from, false, velmora::CpuLevel(),
                                      velmora::AreaOrLinear(from.width, to.width),
                                      velmora::AreaOrLinear(from.height, to.height));
}

}  // namespace

HRESULT DeliverPictures(const DeliveryPlan& plan, const EncodedImage* pictures,
                        BgraImage* decoded, BYTE* dst, int32_t width, int32_t height,
                        int32_t pitch) {
    for (size_t picture = 0; picture < kMaxPlanPictures; ++picture) {
        int64_t neededWidth = 0, neededHeight = 0;
        NeededSize(plan, picture, width, height, &neededWidth, &neededHeight);
        if (neededWidth == 0) continue;
        const EncodedImage& image = pictures[picture];
        const HRESULT hr =
            DecodeImage(image, ChooseReduction(image, neededWidth, neededHeight), &decoded[picture]);
        if (FAILED(hr)) return hr;
    }
    for (size_t i = 0; i < plan.partCount; ++i) {
        const PlanPart& part = plan.parts[i];
        const Columns columns = DestinationColumns(part.destination, width);
        if (columns.count == 0) continue;
        const BgraImage& image = decoded[part.picture];
        const Span across = CoveredSpan(part.left, part.right, image.width());
        const Span down = CoveredSpan(part.top, part.bottom, image.height());
        const auto rowBytes = static_cast<ptrdiff_t>(image.rowBytes());
        const velmora::ConstPixelArea from{
            image.pixels() + down.first * rowBytes + ptrdiff_t{across.first} * 4, across.count,
            down.count, rowBytes};
        const HRESULT hr = DeliverPart(
            from, {dst + ptrdiff_t{columns.first} * 4, columns.count, height, pitch});
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

}  // namespace quenlet
