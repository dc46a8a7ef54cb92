// The key types' table read on its own, row by row against values written out by hand:
// each type's track flag, the record a map creates for it, the fields that move linearly
// between keys and the rules that move the others. Also what the derived code relies on: the effect
// tracks are listed in ascending flag order, and their position fields divide MetaPosition, each
// field belonging to exactly one track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "keyframes/KeyTypeTraits.h"
#include "tests/keyframes/KeyTestSupport.h"
#include "tests/keyframes/KeyValueFields.h"

namespace {

using keytest::Fields;

struct Row {
    uint32_t TrackFlag;
    std::vector<double> Default;  // every field in declaration order
    std::vector<size_t> Linear;   // byte offsets of the linear fields, in table order
    bool Centre = false;          // moved by the centre rule
    bool Alpha = false;           // moved by the byte rule
};

template <typename T>
Row Expected();

template <>
Row Expected<MetaPosition>() {
    using P = MetaPosition;
    return {0,
            {0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 255, 0.5, 0.5, 0, 0, 0, 0, 0, 0},
            {offsetof(P, X1), offsetof(P, Y1), offsetof(P, X2), offsetof(P, Y2), offsetof(P, X3),
             offsetof(P, Y3), offsetof(P, X4), offsetof(P, Y4), offsetof(P, Width),
             offsetof(P, Height), offsetof(P, RectCenterX), offsetof(P, RectCenterY),
             offsetof(P, Degree), offsetof(P, S3Ddepth)},
            true,
            true};
}
template <>
Row Expected<MetaPosition1>() {
    using P = MetaPosition1;
    return {0,
            {0.5, 0.5, 1, 1, 0, 255, 0, 0, 0, 0, 0, 0},
            {offsetof(P, Width), offsetof(P, Height), offsetof(P, Degree), offsetof(P, S3Ddepth)},
            true,
            true};
}
template <>
Row Expected<MetaPosition2>() {
    using P = MetaPosition2;
    return {0,
            {-0.5, -0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5, 255, 0.5, 0.5, 0, 0, 0, 0, 0, 0},
            {offsetof(P, X1), offsetof(P, Y1), offsetof(P, X2), offsetof(P, Y2), offsetof(P, X3),
             offsetof(P, Y3), offsetof(P, X4), offsetof(P, Y4), offsetof(P, S3Ddepth)},
            true,
            true};
}
template <>
Row Expected<MotionPosValue>() {
    // The centre and its tangents follow the centre rule, not the linear one.
    return {1, {0, 0.5, 0.5, 0, 0, 0, 0}, {}, true, false};
}
template <>
Row Expected<MotionSizeValue>() {
    using V = MotionSizeValue;
    return {2, {0, 1, 1}, {offsetof(V, Width), offsetof(V, Height)}};
}
template <>
Row Expected<MotionShapeValue>() {
    using V = MotionShapeValue;
    return {4,
            {0, 0, 0, 1, 0, 1, 1, 0, 1},
            {offsetof(V, X1), offsetof(V, Y1), offsetof(V, X2), offsetof(V, Y2), offsetof(V, X3),
             offsetof(V, Y3), offsetof(V, X4), offsetof(V, Y4)}};
}
template <>
Row Expected<MotionCenterOffsetValue>() {
    using V = MotionCenterOffsetValue;
    return {8, {0, 0, 0}, {offsetof(V, RectCenterX), offsetof(V, RectCenterY)}};
}
template <>
Row Expected<MotionDegreeValue>() {
    return {16, {0, 0}, {offsetof(MotionDegreeValue, Degree)}};
}
template <>
Row Expected<MotionOpacityValue>() {
    // The opacity byte follows the byte rule.
    return {32, {0, 255}, {}, false, true};
}
template <>
Row Expected<MotionS3DValue>() {
    // The depth switch is never interpolated.
    return {64, {0, 0, 0}, {offsetof(MotionS3DValue, S3Ddepth)}};
}

template <typename T, typename M>
size_t OffsetOf(M T::*field) {
    static const T probe{};
    return static_cast<size_t>(reinterpret_cast<const unsigned char*>(&(probe.*field)) -
                               reinterpret_cast<const unsigned char*>(&probe));
}

template <typename T>
class KeyTypeTraitsRow : public testing::Test {};

using AllKeyTypes = testing::Types<MetaPosition, MetaPosition1, MetaPosition2, MotionPosValue,
                                   MotionSizeValue, MotionShapeValue, MotionCenterOffsetValue,
                                   MotionDegreeValue, MotionOpacityValue, MotionS3DValue>;
TYPED_TEST_SUITE(KeyTypeTraitsRow, AllKeyTypes);

TYPED_TEST(KeyTypeTraitsRow, FlagDefaultAndMovedFieldsAreTheHandWrittenOnes) {
    using Traits = KeyTypeTraits<TypeParam>;
    const Row row = Expected<TypeParam>();
    EXPECT_EQ(Traits::kTrackFlag, row.TrackFlag);
    EXPECT_EQ(Fields(Traits::Default()), row.Default);
    std::vector<size_t> linear;
    for (const auto field : Traits::kLinear) linear.push_back(OffsetOf(field));
    EXPECT_EQ(linear, row.Linear);
    EXPECT_EQ(Traits::kCentre, row.Centre);
    EXPECT_EQ(Traits::kAlpha, row.Alpha);
}

TEST(KeyTypeTraits, EffectTracksAreListedInAscendingFlagOrder) {
    std::vector<uint32_t> flags;
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        flags.push_back(KeyTypeTraits<T>::kTrackFlag);
    });
    EXPECT_EQ(flags, (std::vector<uint32_t>{1, 2, 4, 8, 16, 32, 64}));
    ForEachKeyType(WholeMotionTypes{}, [&]<typename T>(std::type_identity<T>) {
        EXPECT_EQ(KeyTypeTraits<T>::kTrackFlag, 0u);
    });
}

// The position fields of each track, as (offset, size) in MetaPosition.
template <typename T>
std::vector<std::pair<size_t, size_t>> PositionFieldsOf() {
    std::vector<std::pair<size_t, size_t>> out;
    ForEachEntry(KeyTypeTraits<T>::kFields, [&](const auto& f, size_t) {
        out.push_back({OffsetOf(f.Position), sizeof(MetaPosition{}.*f.Position)});
    });
    return out;
}

std::vector<std::pair<size_t, size_t>> HandWrittenFieldsOf(uint32_t flag) {
    std::vector<std::pair<size_t, size_t>> out;
    for (const keytest::FieldRange& f : keytest::FieldsOfFlag(flag))
        out.push_back({f.Offset, f.Size});
    return out;
}

TEST(KeyTypeTraits, EffectTrackFieldsDivideThePosition) {
    std::vector<size_t> covered;
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        const uint32_t flag = KeyTypeTraits<T>::kTrackFlag;
        const auto fields = PositionFieldsOf<T>();
        EXPECT_EQ(fields, HandWrittenFieldsOf(flag)) << "track " << flag;
        for (const auto& [offset, size] : fields) covered.push_back(offset);
    });
    // MetaPosition has 22 fields; each must be carried by one track.
    std::sort(covered.begin(), covered.end());
    EXPECT_EQ(covered.size(), 22u);
    EXPECT_EQ(std::adjacent_find(covered.begin(), covered.end()), covered.end());
}

}  // namespace
