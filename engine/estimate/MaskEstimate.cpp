// The mask parts of the estimate: the loaded mask picture (8-bit inside a one-pixel ring, as
// the mask reader commits it) and the scratch its load and stretch go through, from the size
// of the mask file alone.
#include <algorithm>

#include "base/Numeric.h"
#include "base/PictureBounds.h"
#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "engine/estimate/MemoryEstimate.h"
#include "engine/source/MaskFile.h"
#include "platform/WideString.h"

namespace {

bool IsDefaultStretch(const MetaShape& shape) {
    return shape.MaskStretchFactorX0 == 0.0f && shape.MaskStretchFactorX1 == 1.0f &&
           shape.MaskStretchFactorY0 == 0.0f && shape.MaskStretchFactorY1 == 1.0f;
}

// The part of the mask the stretch factors cut out, as 32-bit pixels. Factors that turn it
// inside out give a negative count, which the larger scratch then outweighs; a part beyond
// the picture bound, which the mask load refuses, counts nothing.
int64_t CropBytes(const MetaShape& shape, int64_t w, int64_t h) {
    const auto edge = [](float factor, int64_t side) {
        return int64_t{SaturatingTruncate(double(factor * static_cast<float>(side)))};
    };
    const int64_t across = edge(shape.MaskStretchFactorX1, w) - edge(shape.MaskStretchFactorX0, w);
    const int64_t down = edge(shape.MaskStretchFactorY1, h) - edge(shape.MaskStretchFactorY0, h);
    if (across > kMaxPictureSide || down > kMaxPictureSide || across < -kMaxPictureSide ||
        down < -kMaxPictureSide)
        return 0;
    return across * 4 * down;
}

}  // namespace

MaskEstimate EstimateMaskPicture(CPicture& p) {
    const MetaShape& shape = p.ChromaKeyAndMask;
    if (!shape.MaskFile[0] || !p.Decoder) return {0, 0};
    SIZE size{};
    {
        CAutoLock hold(&p.SourceDecodeLock);
        // A mask is opened as a picture file of the default source record.
        MetaSource record = DefaultSource();
        if (FAILED(p.OpenImageFile(shape.MaskFile, &size, &record))) return {0, 0};
        p.Decoder->Close();
    }
    const int64_t w = size.cx, h = size.cy;
    if (w <= 0 || h <= 0) return {0, 0};
    MaskEstimate estimate{(w + 2) * (h + 2) + 32, 0};
    const bool defaultStretch = IsDefaultStretch(shape);
    const bool withBackground = shape.MaskStretchBGAlpha != 0;
    if (IsPictureMaskName(platform::WideView(shape.MaskFile, MAX_PATH_UNITS))) {
        // The decoded picture, padded, before its alpha is taken.
        estimate.scratch = (w * 4 + 8) * (h + 2) + 32;
        if (defaultStretch && withBackground)
            estimate.scratch = std::max(estimate.scratch, w * 4 * h);
        else if (!defaultStretch)
            estimate.scratch = std::max(estimate.scratch, CropBytes(shape, w, h));
    } else if (defaultStretch) {
        estimate.scratch = withBackground ? w * 8 * h : 0;
    } else {
        estimate.scratch = std::max(w * 4 * h, CropBytes(shape, w, h));
    }
    return estimate;
}
