// The older position records of saved states turned into the working one. Type 0 is a
// centred rectangle, so its corners are the unit square; type 1 holds corners relative to
// the centre, which become fractions of their bounding box, the box's centre an offset
// from the picture centre.
#include <algorithm>

#include "engine/CPicture.h"
#include "engine/PositionFields.h"
#include "keyframes/KeyTypeTraits.h"
#include "xml/PositionRecords.h"

namespace {

template <typename OlderPosition>
void CopySharedFields(const OlderPosition& src, MetaPosition* dst) {
    dst->CenterX = src.CenterX;
    dst->CenterY = src.CenterY;
    CopyOpacityPathAndDepth(src, dst);
}

// A corner's place in a box of `extent`; a box without extent puts every corner at 0.
float Fraction(float offset, float extent) { return extent != 0.0f ? offset / extent : 0.0f; }

}  // namespace

void InitPositionRecords(MetaPosition* records, size_t count) {
    std::fill_n(records, count, KeyTypeTraits<MetaPosition>::Default());
}

void CPicture::ConvertPosition1ToPosition(const MetaPosition1* src, MetaPosition* dst) {
    InitPositionRecords(dst, 1);
    CopySharedFields(*src, dst);
    dst->Width = src->Width;
    dst->Height = src->Height;
    dst->Degree = src->Degree;
}

void CPicture::ConvertPosition2ToPosition(const MetaPosition2* src, MetaPosition* dst) {
    const float ax[4] = {src->X1 + src->CenterX, src->X2 + src->CenterX, src->X3 + src->CenterX,
                         src->X4 + src->CenterX};
    const float ay[4] = {src->Y1 + src->CenterY, src->Y2 + src->CenterY, src->Y3 + src->CenterY,
                         src->Y4 + src->CenterY};
    const float minX = std::min(std::min(ax[0], ax[1]), std::min(ax[2], ax[3]));
    const float maxX = std::max(std::max(ax[0], ax[1]), std::max(ax[2], ax[3]));
    const float minY = std::min(std::min(ay[0], ay[1]), std::min(ay[2], ay[3]));
    const float maxY = std::max(std::max(ay[0], ay[1]), std::max(ay[2], ay[3]));
    InitPositionRecords(dst, 1);
    dst->Width = maxX - minX;
    dst->Height = maxY - minY;
    float* const corners[4][2] = {
        {&dst->X1, &dst->Y1}, {&dst->X2, &dst->Y2}, {&dst->X3, &dst->Y3}, {&dst->X4, &dst->Y4}};
    for (int k = 0; k < 4; ++k) {
        *corners[k][0] = Fraction(ax[k] - minX, dst->Width);
        *corners[k][1] = Fraction(ay[k] - minY, dst->Height);
    }
    dst->RectCenterX = (minX + maxX) * 0.5f - src->CenterX;
    dst->RectCenterY = (minY + maxY) * 0.5f - src->CenterY;
    dst->Degree = 0.0f;
    CopySharedFields(*src, dst);
}
