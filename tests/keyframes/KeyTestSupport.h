// Records and field tables shared by the key-store tests. The field tables say, from the
// record layout alone, which bytes of a MetaPosition each effect track carries.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VOM_Picture.h"
#include "tests/support/ByteCompare.h"

namespace keytest {

constexpr uint32_t kTrackBits[] = {1, 2, 4, 8, 16, 32, 64};

struct FieldRange {
    size_t Offset;
    size_t Size;
};

#define KEYTEST_FIELD(name) \
    FieldRange { offsetof(MetaPosition, name), sizeof(MetaPosition::name) }

inline std::vector<FieldRange> MakeFieldsOfFlag(uint32_t flag) {
    switch (flag) {
        case 1:
            return {KEYTEST_FIELD(CenterX),         KEYTEST_FIELD(CenterY),
                    KEYTEST_FIELD(TangentVectorX1), KEYTEST_FIELD(TangentVectorY1),
                    KEYTEST_FIELD(TangentVectorX2), KEYTEST_FIELD(TangentVectorY2)};
        case 2:
            return {KEYTEST_FIELD(Width), KEYTEST_FIELD(Height)};
        case 4:
            return {KEYTEST_FIELD(X1), KEYTEST_FIELD(Y1), KEYTEST_FIELD(X2), KEYTEST_FIELD(Y2),
                    KEYTEST_FIELD(X3), KEYTEST_FIELD(Y3), KEYTEST_FIELD(X4), KEYTEST_FIELD(Y4)};
        case 8:
            return {KEYTEST_FIELD(RectCenterX), KEYTEST_FIELD(RectCenterY)};
        case 16:
            return {KEYTEST_FIELD(Degree)};
        case 32:
            return {KEYTEST_FIELD(Alpha)};
        case 64:
            return {KEYTEST_FIELD(EnableS3Ddepth), KEYTEST_FIELD(S3Ddepth)};
        default: {
            std::vector<FieldRange> all;
            for (uint32_t bit : kTrackBits)
                for (FieldRange f : MakeFieldsOfFlag(bit)) all.push_back(f);
            return all;
        }
    }
}

// The MetaPosition fields of one track flag; any other flag (0 included): every field.
inline const std::vector<FieldRange>& FieldsOfFlag(uint32_t flag) {
    static const std::vector<FieldRange> tables[8] = {
        MakeFieldsOfFlag(0), MakeFieldsOfFlag(1),  MakeFieldsOfFlag(2),  MakeFieldsOfFlag(4),
        MakeFieldsOfFlag(8), MakeFieldsOfFlag(16), MakeFieldsOfFlag(32), MakeFieldsOfFlag(64)};
    for (size_t i = 0; i < 7; ++i)
        if (flag == kTrackBits[i]) return tables[i + 1];
    return tables[0];
}

#undef KEYTEST_FIELD

// Copies the fields of `flag` from `from` into `to`.
inline void CopyFields(uint32_t flag, const MetaPosition& from, MetaPosition& to) {
    for (FieldRange f : FieldsOfFlag(flag))
        std::memcpy(reinterpret_cast<unsigned char*>(&to) + f.Offset,
                    reinterpret_cast<const unsigned char*>(&from) + f.Offset, f.Size);
}

inline bool SameFields(uint32_t flag, const MetaPosition& a, const MetaPosition& b) {
    for (FieldRange f : FieldsOfFlag(flag))
        if (!EqualBytes(reinterpret_cast<const unsigned char*>(&a) + f.Offset,
                        reinterpret_cast<const unsigned char*>(&b) + f.Offset, f.Size))
            return false;
    return true;
}

// The record an effect-track walk fills around its own fields: unit square, full size,
// centred, opaque, no rotation, offset, tangent or depth. Padding zero.
inline MetaPosition WalkBackground() {
    MetaPosition p;
    std::memset(&p, 0, sizeof p);
    p.X2 = p.X3 = p.Y3 = p.Y4 = 1.0f;
    p.Width = p.Height = 1.0f;
    p.Alpha = 255;
    p.CenterX = p.CenterY = 0.5f;
    return p;
}

// The float fields of a position record.
inline std::array<float*, 20> FloatFields(MetaPosition& p) {
    return {&p.X1,
            &p.Y1,
            &p.X2,
            &p.Y2,
            &p.X3,
            &p.Y3,
            &p.X4,
            &p.Y4,
            &p.Width,
            &p.Height,
            &p.RectCenterX,
            &p.RectCenterY,
            &p.Degree,
            &p.CenterX,
            &p.CenterY,
            &p.TangentVectorX1,
            &p.TangentVectorY1,
            &p.TangentVectorX2,
            &p.TangentVectorY2,
            &p.S3Ddepth};
}

// A position whose every field differs from every other and from the background.
inline MetaPosition DistinctPosition(float base) {
    MetaPosition p;
    std::memset(&p, 0, sizeof p);
    float v = base + 0.011f;
    for (float* f : FloatFields(p)) {
        *f = v;
        v += 0.013f;
    }
    p.Alpha = static_cast<uint8_t>(17 + static_cast<int>(base * 100) % 200);
    p.EnableS3Ddepth = 1;
    return p;
}

// The interpolation data read back for the key at t equals want (whose Keyframe is not
// looked at): the key's time stamped in, every other field as stored.
inline void ExpectSameEase(const EaseParams& got, const EaseParams& want, float t) {
    EXPECT_EQ(got.Keyframe, t);
    EXPECT_EQ(got.PInterp, want.PInterp);
    EXPECT_EQ(got.InterpT, want.InterpT);
    EXPECT_EQ(got.EaseST, want.EaseST);
    EXPECT_EQ(got.EaseET, want.EaseET);
    EXPECT_EQ(got.CV1x, want.CV1x);
    EXPECT_EQ(got.CV1y, want.CV1y);
    EXPECT_EQ(got.CV2x, want.CV2x);
    EXPECT_EQ(got.CV2y, want.CV2y);
    EXPECT_EQ(got.EaseInS, want.EaseInS);
    EXPECT_EQ(got.EaseOutS, want.EaseOutS);
}

}  // namespace keytest
