/*
 * Shrinks each frame handed to Add at once and keeps only the thumbnail and its label; Compose
 * then lays these out in a grid in the order they were added. The caller asks Wants before Add,
 * since Add itself does not limit the number.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "AreaAverage.h"
#include "BitmapFont.h"

namespace {

constexpr int32_t kGap = 8;
constexpr int32_t kLabelScale = 2;
// 14 pixels of text with 4 above and 4 below, 22 in all.
constexpr int32_t kLabelHeight = font::kGlyphHeight * kLabelScale + 2 * 4;
constexpr Bgra kSheetColour{40, 34, 30, 255};
constexpr Bgra kLabelColour{235, 235, 235, 255};

}  // namespace

// The step is rounded up: 40 frames give 55 / 16 = 3, so positions 0, 3, ... 39 make 14
// thumbnails. The height is rounded to nearest, 180 for 1920x1080, and kept at 1 or more as
// AreaAverage requires.
ContactSheet::ContactSheet(int32_t frameCount, int32_t width, int32_t height)
    : step_((frameCount + kMostThumbnails - 1) / kMostThumbnails),
      thumbnailHeight_(
          std::max<int32_t>(1, int32_t((int64_t(height) * kThumbnailWidth + width / 2) / width))) {}

void ContactSheet::Add(const Image& frame, int32_t index, float t) {
    char label[48];
    std::snprintf(label, sizeof label, "#%05d t=%.4f", index, double(t));
    thumbnails_.push_back({AreaAverage(frame, kThumbnailWidth, thumbnailHeight_), label});
}

Image ContactSheet::Compose() const {
    const int32_t count = int32_t(thumbnails_.size());
    // Without thumbnails the sheet is still one empty cell; five make 4 columns and 2 rows.
    const int32_t columns = std::clamp(count, 1, kPerRow);
    const int32_t rows = std::max(1, (count + kPerRow - 1) / kPerRow);
    const int32_t cellHeight = thumbnailHeight_ + kLabelHeight;
    Image sheet(columns * kThumbnailWidth + (columns + 1) * kGap,
                rows * cellHeight + (rows + 1) * kGap);
    sheet.FillRect(0, 0, sheet.width, sheet.height, kSheetColour);
    for (int32_t i = 0; i < count; ++i) {
        const Thumbnail& thumbnail = thumbnails_[size_t(i)];
        const int32_t left = kGap + (i % kPerRow) * (kThumbnailWidth + kGap);
        const int32_t top = kGap + (i / kPerRow) * (cellHeight + kGap);
        for (int32_t y = 0; y < thumbnailHeight_; ++y)
            std::copy_n(thumbnail.picture.Row(y), thumbnail.picture.Stride(),
                        sheet.Row(top + y) + size_t(left) * 4);
        font::DrawText(sheet, left + 2, top + thumbnailHeight_ + 4, kLabelScale, thumbnail.label,
                       kLabelColour);
    }
    return sheet;
}
