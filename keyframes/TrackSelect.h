// The key containers of the engine chosen two ways: by key type at compile time (one
// container per type) and by an EffectTrackFlag at run time, which hands the container to
// a generic callable so that every key type runs the same code.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/CPicture.h"

template <typename T>
struct KeyTrackMember;
template <>
struct KeyTrackMember<MetaPosition1> {
    static constexpr auto Of = &CPicture::Motion1Keys;
};
template <>
struct KeyTrackMember<MetaPosition2> {
    static constexpr auto Of = &CPicture::Motion2Keys;
};
template <>
struct KeyTrackMember<MetaPosition> {
    static constexpr auto Of = &CPicture::MotionKeys;
};
template <>
struct KeyTrackMember<MotionPosValue> {
    static constexpr auto Of = &CPicture::PosTrack;
};
template <>
struct KeyTrackMember<MotionSizeValue> {
    static constexpr auto Of = &CPicture::SizeTrack;
};
template <>
struct KeyTrackMember<MotionShapeValue> {
    static constexpr auto Of = &CPicture::ShapeTrack;
};
template <>
struct KeyTrackMember<MotionCenterOffsetValue> {
    static constexpr auto Of = &CPicture::CenterOffsetTrack;
};
template <>
struct KeyTrackMember<MotionDegreeValue> {
    static constexpr auto Of = &CPicture::DegreeTrack;
};
template <>
struct KeyTrackMember<MotionOpacityValue> {
    static constexpr auto Of = &CPicture::OpacityTrack;
};
template <>
struct KeyTrackMember<MotionS3DValue> {
    static constexpr auto Of = &CPicture::S3DTrack;
};

template <typename T>
const auto& KeyTrackOf(const CPicture& p) {
    return p.*KeyTrackMember<T>::Of;
}

// The value type of the keys of a track handed to a visitor.
template <typename Track>
using TrackValue = typename std::remove_cvref_t<Track>::ValueType;

// f(track) for the effect track that one flag bit names; `none` for any other flag.
template <typename R, typename F>
R VisitEffectTrack(CPicture& p, uint32_t flag, R none, F&& f) {
    switch (flag) {
        case PosTrackFlag:
            return f(p.PosTrack);
        case SizeTrackFlag:
            return f(p.SizeTrack);
        case ShapeTrackFlag:
            return f(p.ShapeTrack);
        case CenterOffsetTrackFlag:
            return f(p.CenterOffsetTrack);
        case DegreeTrackFlag:
            return f(p.DegreeTrack);
        case OpacityTrackFlag:
            return f(p.OpacityTrack);
        case S3DTrackFlag:
            return f(p.S3DTrack);
        default:
            return none;
    }
}

// As VisitEffectTrack, with flag 0 naming the whole-motion map of the working position type.
template <typename R, typename F>
R VisitKeyMap(CPicture& p, uint32_t flag, R none, F&& f) {
    if (flag == WholeMotionFlag) return f(p.MotionKeys);
    return VisitEffectTrack(p, flag, none, f);
}

// f(track) for every effect track whose bit is set, in ascending bit order; bits above
// the seven tracks are ignored.
template <typename F>
void ForEachFlaggedTrack(CPicture& p, uint32_t flags, F&& f) {
    for (uint32_t bit = PosTrackFlag; bit <= S3DTrackFlag; bit <<= 1) {
        if (!(flags & bit)) continue;
        VisitEffectTrack(p, bit, 0, [&](auto& track) {
            f(track);
            return 0;
        });
    }
}
