#include "DeliverPictures.h"

#include <algorithm>
#include <cmath>

#include "ResampleBgra.h"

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

}  // namespace

HRESULT DeliverPictures(const DeliveryPlan& plan, const EncodedImage* pictures, BYTE* dst,
                        int32_t width, int32_t height, int32_t pitch) {
    BgraImage decoded[kMaxPlanPictures];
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
        const BgraSource source{image.pixels.data(), image.width, image.height,
                                static_cast<size_t>(image.width) * 4};
        const SourceRect rect{part.left * image.width, part.top * image.height,
                              part.right * image.width, part.bottom * image.height};
        ResampleBgra(source, rect, dst + static_cast<size_t>(columns.first) * 4, columns.count,
                     height, static_cast<size_t>(pitch));
    }
    return S_OK;
}

}  // namespace quenlet
