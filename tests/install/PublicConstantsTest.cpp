// The names the public header gives a host for the coded values are the values the engine
// compares against: a host that passes a name means what the engine reads.
#include <gtest/gtest.h>

#include "VOM_Picture.h"
#include "base/RecordValues.h"
#include "keyframes/MotionKeyframe.h"

static_assert(VOM_TRACK_WHOLE_MOTION == WholeMotionFlag && VOM_TRACK_POSITION == PosTrackFlag &&
              VOM_TRACK_SIZE == SizeTrackFlag && VOM_TRACK_SHAPE == ShapeTrackFlag &&
              VOM_TRACK_CENTER_OFFSET == CenterOffsetTrackFlag &&
              VOM_TRACK_DEGREE == DegreeTrackFlag && VOM_TRACK_OPACITY == OpacityTrackFlag &&
              VOM_TRACK_S3D == S3DTrackFlag && VOM_TRACK_ALL == AllTracksFlag);
static_assert(VOM_SOURCE_COLOR == SourceColour && VOM_SOURCE_PICTURE_FILE == SourcePictureFile &&
              VOM_SOURCE_UNDECODED_FILE == SourceUndecodedFile &&
              VOM_SOURCE_HOST_BUFFER == SourceHostBuffer &&
              VOM_SOURCE_IMAGE_SEQUENCE == SourceImageSequence);
static_assert(VOM_PIXELS_BGRA == YuvFormatBgra && VOM_PIXELS_AYUV == YuvFormatAyuv);
static_assert(VOM_OUTPUT_PLAIN == StereoOutputPlain &&
              VOM_OUTPUT_LEFT_VIEW == StereoOutputLeftView &&
              VOM_OUTPUT_RIGHT_VIEW == StereoOutputRightView &&
              VOM_OUTPUT_SIDE_BY_SIDE == StereoOutputSideBySide);
static_assert(VOM_INTERP_HOLD == InterpHold && VOM_INTERP_LINEAR == InterpLinear &&
              VOM_INTERP_BEZIER == InterpBezier);

// The effect tracks are single bits whose union is the all-tracks flag, so a host's or-ed
// flags name exactly the tracks it lists.
TEST(PublicConstants, EffectTracksAreTheBitsOfTheAllTracksFlag) {
    const uint32_t tracks[] = {
        VOM_TRACK_POSITION, VOM_TRACK_SIZE,    VOM_TRACK_SHAPE, VOM_TRACK_CENTER_OFFSET,
        VOM_TRACK_DEGREE,   VOM_TRACK_OPACITY, VOM_TRACK_S3D};
    uint32_t all = 0;
    for (const uint32_t track : tracks) {
        EXPECT_EQ(track & (track - 1), 0u) << track;
        EXPECT_EQ(all & track, 0u) << track;
        all |= track;
    }
    EXPECT_EQ(all, VOM_TRACK_ALL);
}
