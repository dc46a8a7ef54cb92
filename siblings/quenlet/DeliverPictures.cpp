#include "DeliverPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quenlet {
namespace {

struct Columns {
    int32_t first;
    int32_t count;
};

Columns DestinationColumns(Destination destination, int32_t width) {
    switch (destination) {
        case Destination::LeftHalf:
            return {0, width / 2};
        case Destination::RightHalf:
            return {width / 2, width - width / 2};
        case Destination::Whole:
            break;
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
        *neededWidth =
            std::max(*neededWidth,
                     static_cast<int64_t>(std::ceil(columns.count / (part.right - part.left))));
        *neededHeight = std::max(
            *neededHeight, static_cast<int64_t>(std::ceil(height / (part.bottom - part.top))));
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

// The placements of the picture's parts, at its decoded size.
size_t PlaceParts(const DeliveryPlan& plan, size_t picture, int32_t decodedWidth,
                  int32_t decodedHeight, int32_t width, PartPlacement* placed) {
    size_t count = 0;
    for (size_t i = 0; i < plan.partCount && count < kMaxPictureParts; ++i) {
        const PlanPart& part = plan.parts[i];
        const Columns columns = DestinationColumns(part.destination, width);
        if (part.picture != picture || columns.count == 0) continue;
        const Span across = CoveredSpan(part.left, part.right, decodedWidth);
        const Span down = CoveredSpan(part.top, part.bottom, decodedHeight);
        placed[count++] = {across.first, down.first,    across.count,
                           down.count,   columns.first, columns.count};
    }
    return count;
}

}  // namespace

HRESULT DeliverPictures(const DeliveryPlan& plan, const EncodedImage* pictures,
                        DeliveryMemory* memory, BYTE* dst, int32_t width, int32_t height,
                        int32_t pitch) {
    memory->output.Start(width, height);
    for (size_t picture = 0; picture < kMaxPlanPictures; ++picture) {
        int64_t neededWidth = 0, neededHeight = 0;
        NeededSize(plan, picture, width, height, &neededWidth, &neededHeight);
        if (neededWidth == 0) continue;
        const EncodedImage& image = pictures[picture];
        const int reduction = ChooseReduction(image, neededWidth, neededHeight);
        int32_t decodedWidth = 0, decodedHeight = 0;
        DecodedSize(image, reduction, &decodedWidth, &decodedHeight);
        PartPlacement parts[kMaxPictureParts];
        const size_t partCount =
            PlaceParts(plan, picture, decodedWidth, decodedHeight, width, parts);
        if (partCount == 0) continue;
        memory->rows.Start(decodedWidth, decodedHeight, parts, partCount, &memory->output);
        const HRESULT hr = DecodeImage(image, reduction, &memory->rows);
        if (FAILED(hr)) return hr;
        if (!memory->rows.Complete()) return E_FAIL;
    }
    const uint8_t* staged = memory->output.pixels();
    if (staged == nullptr) return E_FAIL;
    const size_t rowBytes = memory->output.rowBytes();
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(dst + ptrdiff_t{y} * pitch, staged + y * rowBytes, rowBytes);
    return S_OK;
}

}  // namespace quenlet
