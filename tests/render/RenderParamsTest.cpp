// The host's snapshot of the drawing parameters at a time: the field mappings, the
// placement and its stereoscopic shift, the motion-blur vector, the mask path, and that
// taking a snapshot changes nothing in the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "motion/KeySetup.h"
#include "motion/MotionBlurAtTime.h"
#include "platform/Path.h"
#include "platform/WideString.h"
#include "tests/support/ByteCompare.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets engine fields and motion keys directly, takes a snapshot through GetRenderParams and
// compares the record with what was set. Records start with every byte 0xFF, so a field the engine
// leaves alone is told apart from one it writes as 0. The placement and motion-blur tests key the
// tracks linearly, so that expected values can be worked out by hand for the 320 x 240 output.
// Others check that snapshots leave the engine unchanged, how the mask path is found and when the
// stereo module is loaded.
RenderParams Prefilled() {
    RenderParams r;
    std::memset(&r, 0xFF, sizeof r);
    return r;
}

constexpr int32_t kUntouched = -1;  // an int32 of 0xFF bytes

class RenderParamsSnapshot : public testing::Test {
protected:
    EngineHandle engine;
    CPicture& p = *engine.picture();

    // Uses EXPECT because gtest's ASSERT macros need a function returning void; after a failure
    // the record is still returned and the test goes on.
    RenderParams Snapshot(float t) {
        RenderParams r = Prefilled();
        EXPECT_EQ(engine->GetRenderParams(t, &r), S_OK);
        return r;
    }

    // Over the clip the centre crosses the frame, the width grows from 0 to the whole and
    // the picture turns by 90 degrees, all linearly.
    void KeyMoveGrowAndTurn() {
        // The centre's y and the height are the same at both ends, so Dy must come out as 0 and
        // the height ratio as 1 while the other parts move.
        PutKey(p.PosTrack, 0.0f, Centre(0.0f, 0.5f));
        PutKey(p.PosTrack, 1.0f, Centre(1.0f, 0.5f));
        PutKey(p.SizeTrack, 0.0f, Size(0.0f, 1.0f));
        PutKey(p.SizeTrack, 1.0f, Size(1.0f, 1.0f));
        PutKey(p.DegreeTrack, 0.0f, Turn(0.0f));
        PutKey(p.DegreeTrack, 1.0f, Turn(90.0f));
    }
};

TEST_F(RenderParamsSnapshot, NullRecordIsRefused) {
    EXPECT_EQ(engine->GetRenderParams(0.5f, nullptr), E_POINTER);
    RenderParams r = Prefilled();
    // A time that is not a number is refused before anything is written: the whole record still
    // equals a prefilled one.
    EXPECT_EQ(engine->GetRenderParams(std::nanf(""), &r), E_INVALIDARG);
    const RenderParams untouched = Prefilled();
    EXPECT_TRUE(EqualBytes(r, untouched));
}

struct MappingCase {
    const char* Field;
    int32_t Source;
    int32_t Expected;
};

// Stretch modes fold 3 onto 0; out-of-range values keep the host's bytes.
class RangeMapping : public RenderParamsSnapshot,
                     public testing::WithParamInterface<MappingCase> {};

// The branch for the field's name stores the value in the engine and remembers which record field
// should show it, so one body serves all the cases.
TEST_P(RangeMapping, TakesValuesInRangeOnly) {
    const MappingCase& c = GetParam();
    const std::string field = c.Field;
    int32_t RenderParams::*target = nullptr;
    if (field == "SrcStretchMode") {
        p.MainView.Source.SrcStretchMode = c.Source;
        target = &RenderParams::SrcStretchMode;
    } else if (field == "DrawFlipType") {
        p.MainView.Source.DrawFlipType = c.Source;
        target = &RenderParams::DrawFlipType;
    } else if (field == "S3DSourceMode") {
        // The cases 3 and -1 test both ends of the range: 3 is passed on, -1 leaves the record as
        // it was.
        p.MainView.Source.S3DSourceMode = c.Source;
        target = &RenderParams::S3DSourceMode;
    } else if (field == "MaskStretchMode") {
        p.ChromaKeyAndMask.MaskStretchMode = c.Source;
        target = &RenderParams::MaskStretchMode;
    } else if (field == "KeyClass") {
        // This field is written even when its value is out of range: 9 gives 4, where most others
        // would keep the 0xFF bytes.
        p.KeyStats.KeyClass = c.Source;
        target = &RenderParams::KeyClass;
    } else if (field == "BorderValueType") {
        p.Border.ValueType = c.Source;
        target = &RenderParams::BorderValueType;
    } else if (field == "BorderGradColorNum") {
        p.Border.GradColorNum = c.Source;
        target = &RenderParams::BorderGradColorNum;
    } else if (field == "BorderGradType") {
        p.Border.GradType = c.Source;
        target = &RenderParams::BorderGradType;
    } else if (field == "BorderType") {
        p.Border.BorderType = c.Source;
        target = &RenderParams::BorderType;
    } else if (field == "ShadowGradType") {
        p.Shadow.GradType = c.Source;
        target = &RenderParams::ShadowGradType;
    } else if (field == "OutputQuality") {
        p.Output.OutputQuality = c.Source;
        target = &RenderParams::OutputQuality;
    } else if (field == "WorkingMode") {
        p.Output.WorkingMode = c.Source;
        target = &RenderParams::WorkingMode;
    } else if (field == "OutputSpare") {
        p.Output.Spare = c.Source;
        target = &RenderParams::OutputSpare;
    } else if (field == "StereoOutputMode") {
        p.Output.StereoOutputMode = c.Source;
        target = &RenderParams::StereoOutputMode;
    } else if (field == "UseSourceAlpha") {
        // The flag appears in the record as BlendVariant: 1 stays 1, and 7 is reported as 2
        // instead of being skipped.
        p.Output.UseSourceAlpha = c.Source;
        target = &RenderParams::BlendVariant;
    }
    // A misspelt field name matches no branch and stops here, before the null member pointer is
    // used.
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Snapshot(0.0f).*target, c.Expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, RangeMapping,
    testing::Values(MappingCase{"SrcStretchMode", 3, 0}, MappingCase{"SrcStretchMode", 2, 2},
                    MappingCase{"SrcStretchMode", 4, kUntouched},
                    MappingCase{"DrawFlipType", 2, 2}, MappingCase{"DrawFlipType", 5, kUntouched},
                    MappingCase{"S3DSourceMode", 3, 3},
                    MappingCase{"S3DSourceMode", -1, kUntouched},
                    MappingCase{"MaskStretchMode", 3, 0}, MappingCase{"MaskStretchMode", 1, 1},
                    MappingCase{"KeyClass", 3, 3}, MappingCase{"KeyClass", 9, 4},
                    MappingCase{"BorderValueType", 2, kUntouched},
                    MappingCase{"BorderGradColorNum", 2, 2},
                    MappingCase{"BorderGradType", 8, kUntouched}, MappingCase{"BorderType", 3, 3},
                    MappingCase{"ShadowGradType", 7, 7}, MappingCase{"OutputQuality", 4, kUntouched},
                    MappingCase{"WorkingMode", 1, 1}, MappingCase{"OutputSpare", 3, kUntouched},
                    MappingCase{"StereoOutputMode", 4, kUntouched},
                    MappingCase{"UseSourceAlpha", 1, 1}, MappingCase{"UseSourceAlpha", 7, 2}));
// clang-format on

TEST_F(RenderParamsSnapshot, OutputSourceSelectsTheThirdBlend) {
    p.Output.Source = 1;
    // Held at 0 because some values of this flag give 2 as well; the 2 below can then come only
    // from Output.Source.
    p.Output.UseSourceAlpha = 0;
    EXPECT_EQ(Snapshot(0.0f).BlendVariant, 2);
}

TEST_F(RenderParamsSnapshot, PlainFieldsAreCopied) {
    p.Face.Alpha = 77;
    p.Border.Color3 = 0x123456;
    p.Shadow.OffsetY = 0.25f;
    p.Reflection.BottomAlpha = 0.5f;
    p.KeyStats.KeyHue = 1.25f;
    // The buffer's size feeds both forms of the source rectangle, the whole-number one and the
    // float one, checked below.
    p.MainView.BufferSource.Width = 640;
    p.MainView.BufferSource.Height = 360;
    const RenderParams r = Snapshot(0.0f);
    EXPECT_EQ(r.Face.Alpha, 77);
    EXPECT_EQ(r.BorderColor3, 0x123456u);
    EXPECT_EQ(r.ShadowOffsetY, 0.25f);
    EXPECT_EQ(r.Reflection.BottomAlpha, 0.5f);
    EXPECT_EQ(r.KeyHue, 1.25f);
    // The test does not set the output width; 320 is what the engine starts with, and later tests
    // build on it.
    EXPECT_EQ(r.OutputWidth, 320);
    // No region and no region keys: the whole buffer.
    EXPECT_EQ(r.SourceRect.left, 0);
    EXPECT_EQ(r.SourceRect.right, 640);
    EXPECT_EQ(r.SourceRect.bottom, 360);
    EXPECT_EQ(r.SourceRectF[2], 640.0f);
    EXPECT_EQ(r.SourceRectF[3], 360.0f);
    // The prefilled record has 0xFFFF here, so the terminator must have been written even though
    // there is no mask.
    EXPECT_EQ(r.MaskPath[0], u'\0');
}

TEST_F(RenderParamsSnapshot, SideBySideSequenceFrameIsHalfItsStride) {
    p.MainView.Source.Type = 4;
    p.Output.StereoOutputMode = 3;
    // 2560 bytes are 640 pixels of 4 bytes; half of that is the 320 expected below.
    p.MainView.BufferSource.Stride = 2560;
    const RenderParams r = Snapshot(0.0f);
    EXPECT_EQ(r.SourceWidth, 320);
    // The test sets only the output's stereo mode, not the source's, and the record must still
    // report 3.
    EXPECT_EQ(r.S3DSourceMode, 3);
}

TEST_F(RenderParamsSnapshot, KeyedRectangleKeepsItsExactWidth) {
    MetaPosition v = KeyTypeTraits<MetaPosition>::Default();
    // 0.801 x 320 is 256.32, deliberately not a whole number of pixels. Without keys the width is
    // reported as 256.
    v.Width = 0.801f;
    ASSERT_EQ(engine->SetPosition(&v), S_OK);
    EXPECT_EQ(Snapshot(0.0f).RenderPlacement.Width, 256.0f);
    // The same position given as a key switches the placement to its exact width.
    PutKey(p.MotionKeys, 0.0f, v);
    const RenderPlacement placed = Snapshot(0.0f).RenderPlacement;
    EXPECT_EQ(placed.Keyframed, 1u);
    EXPECT_EQ(placed.IsRect, 1u);
    EXPECT_EQ(placed.Width, 320.0f * 0.801f);
    // The whole-pixel rectangle stays 256 wide beside the exact 256.32, so the two forms may
    // differ by a fraction.
    EXPECT_EQ(placed.Rect.right - placed.Rect.left, 256);
}

TEST_F(RenderParamsSnapshot, RepeatedSnapshotsAgreeAndChangeNothing) {
    PutKey(p.PosTrack, 0.0f, Centre(0.2f, 0.5f));
    PutKey(p.PosTrack, 1.0f, Centre(0.8f, 0.5f));
    PutKey(p.SizeTrack, 0.0f, Size(0.5f, 0.5f));
    // PutKey is handed a track alone, so the test fills the list of key times itself.
    p.KeyTimes = {0.0f, 1.0f};
    // With motion blur on, the snapshot also needs the picture at an earlier time; working that
    // out must leave no trace in the engine either.
    p.MotionBlur.Enable = 1;
    MetaPosition before{};
    engine->GetPosition(&before);
    // A copy, not a reference; otherwise the last comparison would hold the placement against
    // itself.
    const Placement placement = p.MainView.Placement;

    const RenderParams a = Snapshot(0.5f);
    const RenderParams b = Snapshot(0.5f);
    EXPECT_TRUE(EqualBytes(a, b));
    // Halfway between 0.2 and 0.8 the centre is at 0.5, pixel 160.
    EXPECT_FLOAT_EQ(a.RenderPlacement.CenterX, 0.5f * 320.0f);
    MetaPosition after{};
    engine->GetPosition(&after);
    EXPECT_TRUE(EqualBytes(before, after));
    EXPECT_TRUE(EqualBytes(placement, p.MainView.Placement));
}

TEST_F(RenderParamsSnapshot, MotionBlurVectorOverTheFrameBefore) {
    // The fields are the switch, the strength and the number of samples; the last two must reach
    // the vector unchanged.
    p.MotionBlur = MetaMotionBlur{1, 0.75f, 8};
    p.Output.FrameRate = 30.0f;
    p.Output.Duration = 15000;
    // Without keys nothing moves.
    auto v = Snapshot(0.5f).MotionBlurVector;
    EXPECT_EQ(v.Strength, 0.75f);
    EXPECT_EQ(v.FrameSamples, 8);
    // A vector without movement has differences of 0 and ratios of 1, since the ratios multiply.
    EXPECT_EQ(v.Dx, 0.0f);
    EXPECT_EQ(v.WidthRatio, 1.0f);

    KeyMoveGrowAndTurn();
    // At the start the earlier time is the start itself.
    v = Snapshot(0.0f).MotionBlurVector;
    EXPECT_EQ(v.Dx, 0.0f);
    EXPECT_EQ(v.WidthRatio, 1.0f);
    EXPECT_EQ(v.DegreeDelta, 0.0f);
    // One frame is 1/450 of the clip; the centre moves the whole 320 pixels over the clip.
    const double frame = 1000.0 / 30.0 / 15000.0;
    v = Snapshot(0.5f).MotionBlurVector;
    // 320 / 450 is about 0.711 pixels.
    EXPECT_NEAR(v.Dx, 320.0 * frame, 1e-3);
    EXPECT_EQ(v.Dy, 0.0f);
    // The width is 0.5 now and about 0.4978 one frame earlier, a ratio of about 1.0045.
    EXPECT_NEAR(v.WidthRatio, 0.5 / (0.5 - frame), 1e-4);
    EXPECT_EQ(v.HeightRatio, 1.0f);
    // 90 / 450 is 0.2 degrees.
    EXPECT_NEAR(v.DegreeDelta, 90.0 * frame, 1e-3);
    // A frame after a width of zero: no infinite ratio.
    v = Snapshot(static_cast<float>(frame)).MotionBlurVector;
    // At t of exactly one frame the earlier time is 0, where the width is 0. Dividing by it would
    // give infinity, so the ratio has to fall back to 1.
    EXPECT_TRUE(std::isfinite(v.WidthRatio));
    EXPECT_EQ(v.WidthRatio, 1.0f);
}

TEST_F(RenderParamsSnapshot, MotionBlurVectorOfAPositionTrackAlone) {
    p.MotionBlur = MetaMotionBlur{1, 1.0f, 16};
    p.Output.FrameRate = 30.0f;
    p.Output.Duration = 15000;
    PutKey(p.PosTrack, 0.0f, Centre(0.0f, 0.0f));
    PutKey(p.PosTrack, 1.0f, Centre(1.0f, 1.0f));
    struct Case {
        float t;
        double dx;  // the centre crosses 320 pixels over the clip, linearly
    };
    const double frame = 1000.0 / 30.0 / 15000.0;
    // Before one frame has passed the earlier time is the start.
    const Case cases[] = {{0.5f, 320.0 * frame}, {0.001f, 320.0 * 0.001}, {1.0f, 320.0 * frame}};
    // One frame is about 0.0022 of the clip. At 0.001 less than that has passed, so the movement
    // is counted from the start and is 0.32 pixels instead of 0.711.
    for (const Case& c : cases) {
        const auto v = Snapshot(c.t).MotionBlurVector;
        EXPECT_NEAR(v.Dx, c.dx, 1e-3) << c.t;
        // The centre crosses 240 pixels down while it crosses 320 to the right, so Dy is three
        // quarters of Dx.
        EXPECT_NEAR(v.Dy, c.dx * 240.0 / 320.0, 1e-3) << c.t;
        // With no size or turn track, the ratios and the angle must stay at their values for no
        // movement.
        EXPECT_EQ(v.WidthRatio, 1.0f) << c.t;
        EXPECT_EQ(v.HeightRatio, 1.0f) << c.t;
        EXPECT_EQ(v.DegreeDelta, 0.0f) << c.t;
    }
}

// Without a frame rate and a clip length above 0 there is no earlier frame: the picture
// keeps still for the render and for the host's snapshot alike.
TEST_F(RenderParamsSnapshot, MotionBlurWithoutAFrameIntervalDoesNotSmear) {
    struct Case {
        float frameRate;
        uint32_t duration;
        bool smears;
    };
    const Case cases[] = {
        {30.0f, 15000, true},
        {0.0f, 15000, false},
        {-30.0f, 15000, false},
        {std::numeric_limits<float>::quiet_NaN(), 15000, false},
        {30.0f, 0, false},
        // A host's -1: the longest clip, whose frame is too short to show movement.
        {30.0f, static_cast<uint32_t>(-1), false},
    };
    p.MotionBlur = MetaMotionBlur{1, 0.5f, 12};
    // The keys are set once and every case moves through them, so the frame interval alone decides
    // whether there is blur.
    KeyMoveGrowAndTurn();
    for (const Case& c : cases) {
        p.Output.FrameRate = c.frameRate;
        // The -1 becomes 4294967295 ms. A frame at 30 per second is then about 8e-9 of the clip,
        // less than half the gap between neighbouring floats just below 0.5, so 0.5 minus a frame
        // rounds back to 0.5.
        p.Output.Duration = c.duration;
        MotionBlurVectorRecord used{};
        ASSERT_TRUE(MotionBlurAtTime(p, 0.5f, &used));
        const auto reported = Snapshot(0.5f).MotionBlurVector;
        // The two records have different types; equal sizes are needed before their bytes can be
        // compared.
        ASSERT_EQ(sizeof reported, sizeof used);
        EXPECT_TRUE(EqualBytes(&reported, &used, sizeof used)) << c.frameRate << " " << c.duration;
        // Strength and sample count are filled in even when there is no interval; only the
        // movement is dropped.
        EXPECT_EQ(used.Strength, 0.5f);
        EXPECT_EQ(used.FrameSamples, 12);
        const bool still = used.Dx == 0.0f && used.Dy == 0.0f && used.WidthRatio == 1.0f &&
                           used.HeightRatio == 1.0f && used.DegreeDelta == 0.0f;
        EXPECT_EQ(still, !c.smears) << c.frameRate << " " << c.duration;
        if (c.smears) {
            // The keys move right, grow and turn by positive degrees, so each part must show its
            // direction as well as being non-zero.
            EXPECT_GT(used.Dx, 0.0f);
            EXPECT_GT(used.WidthRatio, 1.0f);
            EXPECT_GT(used.DegreeDelta, 0.0f);
        }
    }
}

TEST_F(RenderParamsSnapshot, MotionBlurOffLeavesTheVector) {
    p.MotionBlur.Enable = 0;
    const RenderParams r = Snapshot(0.5f);
    EXPECT_EQ(r.MotionBlurEnable, 0);
    // With blur off the vector is not written at all, so the host finds its own bytes there and
    // has to look at MotionBlurEnable first.
    EXPECT_EQ(r.MotionBlurVector.FrameSamples, kUntouched);
}

TEST_F(RenderParamsSnapshot, MaskIsFoundInTheReferenceFolder) {
    TempFolder folder;
    folder.WriteFile("mask.png", "x");
    const std::u16string reference = folder.Child16("project.xml");
    // The stored folder differs from the one the file was written to; the file name is what the
    // two have in common, and the mask must be found next to the reference file.
    const std::u16string mask = u"/gone/mask.png";
    // Copies the characters without a terminator and counts on the zeros already in the array to
    // end the string; the same holds for the mask below.
    std::copy(reference.begin(), reference.end(), p.ReferencePath);
    std::copy(mask.begin(), mask.end(), p.ChromaKeyAndMask.MaskFile);
    const RenderParams r = Snapshot(0.0f);
    EXPECT_EQ(std::u16string(r.MaskPath), folder.Child16("mask.png"));
}

TEST_F(RenderParamsSnapshot, MaskCandidateLongerThanTheFieldIsPassedOver) {
    TempFolder folder;
    // A reference folder that fits the field, but not with the mask's name joined to it.
    const size_t base = folder.Child("").size();
    // The name is sized so that the folder's path comes to 254 characters, 255 with the slash
    // added below. Joined with mask.png it would be 263.
    const std::string deep = folder.Child(std::string(255 - base - 1, 'd'));
    std::filesystem::create_directory(deep);
    // The mask really exists in the long folder, so it is passed over for its length and not
    // because it is missing.
    folder.WriteFile(deep.substr(base) + "/mask.png", "x");
    const std::u16string reference = platform::Utf8ToUtf16(deep + "/");
    // Checked before the copy, which has no bound of its own: the path must fit the array with
    // room left for a terminator.
    ASSERT_LT(reference.size(), static_cast<size_t>(MAX_PATH_UNITS));
    std::copy(reference.begin(), reference.end(), p.ReferencePath);
    const std::u16string mask = u"mask.png";
    std::copy(mask.begin(), mask.end(), p.ChromaKeyAndMask.MaskFile);
    const RenderParams r = Snapshot(0.0f);
    // With the long candidate passed over, the result is the full path of the bare mask name, not
    // a shortened path.
    EXPECT_EQ(std::u16string(r.MaskPath), platform::FullPath(mask));
}

TEST_F(RenderParamsSnapshot, StereoShiftLoadsTheModuleOnceAndOnlyForStereo) {
    // The last value is the depth, the 0.25 used in the calculation at the end.
    PutKey(p.S3DTrack, 0.0f, MotionS3DValue{0, 1, 0.25f});
    p.KeyTimes = {0.0f};
    // A stereo key alone must not load the module; the output mode has to ask for stereo as well.
    Snapshot(0.0f);
    EXPECT_EQ(p.DorvixModule, nullptr);  // stereo output off
    EXPECT_EQ(Snapshot(0.0f).RenderPlacement.Disparity, 0.0f);

    p.Output.StereoOutputMode = 1;
    const float first = Snapshot(0.0f).RenderPlacement.Disparity;
    // The handle is kept so that the next snapshot can be shown to use the same module and to
    // report the same shift.
    const platform::ModuleHandle module = p.DorvixModule;
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Snapshot(0.0f).RenderPlacement.Disparity, first);
    EXPECT_EQ(p.DorvixModule, module);
    // The module's default display: a 20-inch 16:9 screen 1920 pixels across. Half the
    // parallax e·d/(1+d) of 65 mm eyes at depth 0.25, in pixels of that width.
    const double screenMm = 20 * 25.4 * 16 / std::hypot(16.0, 9.0);
    // The screen is about 442.8 mm wide. The parallax is 65 x 0.25 / 1.25 = 13 mm, half of it 6.5
    // mm, and 6.5 x 1920 / 442.8 is about 28.2 pixels before the pixel aspect is applied.
    const double expected = 65.0 * 0.25 / 1.25 / 2.0 * 1920.0 / screenMm;
    EXPECT_NEAR(first, expected * p.PixelAspect, 1e-3);
}

}  // namespace
