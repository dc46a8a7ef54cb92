// The source region that covers a whole picture.
#pragma once

#include <cstdint>

#include "base/SourceRecords.h"

inline void SetWholePictureRegion(SourceRegionState* region, int32_t width, int32_t height) {
    region->Region = {0, 0, width, height, 0.0f};
    region->RectF = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    region->Enabled = 1;
}
