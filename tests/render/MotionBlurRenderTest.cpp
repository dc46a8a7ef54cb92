// Whole frames of a picture with motion blur through the real layer builders, the real
// module and the blends: a picture that does not move by its position, size or turn keys,
// or a frame at the very start, is drawn as plain layers; a moving one is smeared along its
// last frame interval, on square pixels whatever the output's, keeping its coverage and its
// tint; and a smear that cannot be had fails the frame and leaves the engine usable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/RecordDefaults.h"
#include "motion/KeySetup.h"
#include "platform/PixelMemoryGrant.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/FailingPixelMemory.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// An 80 x 60 picture centred at (x, 0.5) of the frame.
MetaPosition Quarter(float x) {
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    pos.CenterX = x;
    return pos;
}

// The centre crosses from x0 to x1 of the frame over the clip by the position track.
void KeyPositionTrack(CPicture& p, float x0, float x1) {
    PutKey(p.PosTrack, 0.0f, Centre(x0, 0.5f));
    PutKey(p.PosTrack, 1.0f, Centre(x1, 0.5f));
    p.KeyTimes = {0.0f, 1.0f};
}

class MotionBlurFrame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        SetFrameSize(engine.get(), kW, kH);
        const MetaPosition pos = Quarter(0.5f);
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        host.assign(80 * 60, kRed);
        UseHostPicture(engine.get(), &host, 80, 60);
        EditRecord(engine.get(), &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
                   [](MetaMotionBlur& b) { b.Enable = 1; });
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    }
    RECT Drawn() {
        RECT r;
        EXPECT_EQ(engine->GetDrawnRect(&r), S_OK);
        return r;
    }

    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<uint32_t> host;
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
};

struct PlainCase {
    const char* name;
    float t;
    void (*keys)(CPicture& p);
    RECT picture;  // where the 80 x 60 picture lands at t
};

const PlainCase kPlain[] = {
    // At the start there is no earlier frame to have moved from: centre x 0.3 of 320.
    {"start_of_a_moving_picture", 0.0f, [](CPicture& p) { KeyPositionTrack(p, 0.3f, 0.7f); },
     RECT{56, 90, 136, 150}},
    {"no_keys", 0.5f, [](CPicture&) {}, RECT{120, 90, 200, 150}},
    // Whole-motion keys move the picture, but not through the three tracks the blur reads.
    {"whole_motion_keys", 0.5f,
     [](CPicture& p) {
         PutKey(p.MotionKeys, 0.0f, Quarter(0.3f));
         PutKey(p.MotionKeys, 1.0f, Quarter(0.7f));
     },
     RECT{120, 90, 200, 150}},
};

class PlainLayers : public MotionBlurFrame, public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainLayers, DrawThePictureUnsmeared) {
    const PlainCase& c = GetParam();
    c.keys(p);
    ASSERT_EQ(engine->RenderFrame(frame.data(), c.t), S_OK);
    EXPECT_TRUE(ExactlyIn(frame.data(), kW, kH, kPitch, c.picture, kRed, kBlue));
    EXPECT_TRUE(SameRect(Drawn(), c.picture));
    EXPECT_EQ(p.MainView.RenderState.MotionBlurLayer.Bits, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, PlainLayers, testing::ValuesIn(kPlain),
                         [](const testing::TestParamInfo<PlainCase>& info) {
                             return std::string(info.param.name);
                         });

// How much red a frame of red over blue holds, and where: each pixel's red byte is the
// picture's coverage there.
struct RedCoverage {
    double mass = 0, centreX = 0;
    int32_t left = kW, right = 0, top = kH, bottom = 0;  // the box of pixels with any red
};

RedCoverage CoverageOf(const std::vector<BYTE>& frame) {
    RedCoverage c;
    double sx = 0;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const double red = frame[size_t(y) * kPitch + x * 4 + 2] / 255.0;
            if (red == 0) continue;
            c.mass += red;
            sx += red * (x + 0.5);
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x + 1);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y + 1);
        }
    c.centreX = c.mass > 0 ? sx / c.mass : 0;
    return c;
}

// A 40 x 40 square (0.125 of the width, 1/6 of the height) centred on the frame at t 0.5,
// moving right by 1.875 frame widths over a one-second clip at 30 frames a second: 20 pixels
// in the last frame interval.
class MovingSquare : public MotionBlurFrame {
protected:
    void SetUp() override {
        MotionBlurFrame::SetUp();
        MetaPosition pos = Quarter(0.5f);
        pos.Width = 0.125f;
        pos.Height = 1.0f / 6.0f;
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        host.assign(40 * 40, kRed);
        UseHostPicture(engine.get(), &host, 40, 40);
        EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
                   [](MetaOutput& out) {
                       out.FrameRate = 30.0f;
                       out.Duration = 1000;
                   });
        KeyPositionTrack(p, 0.5f - 0.9375f, 0.5f + 0.9375f);
    }
    void UseBlur(int32_t enable) {
        EditRecord(engine.get(), &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
                   [&](MetaMotionBlur& b) { b.Enable = enable; });
    }
    // The square at t 0.5 with the blur on or off, over a blue frame.
    RedCoverage Frame(int32_t blur) {
        UseBlur(blur);
        FillPixels(frame.data(), kW, kH, kPitch, kBlue);
        EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), S_OK);
        return CoverageOf(frame);
    }
};

struct AspectCase {
    const char* name;
    int32_t aspectX, aspectY;
    double massTolerance, centreTolerance;
};

// 64:45 on 320 x 240 gives pixels of 45 x 320 / (64 x 240) = 0.9375, as 720 x 576 at 4:3.
// There the smear comes back to whole output pixels with its width and offset truncated,
// which loses up to a pixel of the about 61 it spans.
const AspectCase kAspects[] = {{"square_pixels", 4, 3, 0.01, 0.3},
                               {"narrow_pixels", 64, 45, 0.02, 0.6}};

class SmearedFrame : public MovingSquare, public testing::WithParamInterface<AspectCase> {};

TEST_P(SmearedFrame, KeepsTheCoverageAndReachesBackAlongTheLastInterval) {
    EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
               [&](MetaOutput& out) {
                   out.OutputAspectRatioX = GetParam().aspectX;
                   out.OutputAspectRatioY = GetParam().aspectY;
               });
    const RedCoverage plain = Frame(0);
    ASSERT_EQ(plain.bottom - plain.top, 40);

    const RedCoverage smeared = Frame(1);
    EXPECT_NEAR(smeared.mass / plain.mass, 1.0, GetParam().massTolerance);
    // Smeared 20 pixels back from where it is now, and nowhere else.
    EXPECT_NEAR(smeared.left, plain.left - 20, 1);
    EXPECT_EQ(smeared.right, plain.right);
    EXPECT_EQ(smeared.top, plain.top);
    EXPECT_EQ(smeared.bottom, plain.bottom);
    EXPECT_NEAR(smeared.centreX, plain.centreX - 10.0, GetParam().centreTolerance);
    // The host is told the smear's whole extent was drawn.
    const RECT drawn = Drawn();
    EXPECT_LE(drawn.left, smeared.left);
    EXPECT_GE(drawn.right, smeared.right);
    EXPECT_LE(drawn.top, smeared.top);
    EXPECT_GE(drawn.bottom, smeared.bottom);
    const HeapCompositeBuffer& layer = p.MainView.RenderState.MotionBlurLayer;
    ASSERT_NE(layer.Bits, nullptr);
    EXPECT_NEAR(p.MotionBlurVector.Dx, 20.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SmearedFrame, testing::ValuesIn(kAspects),
                         [](const testing::TestParamInfo<AspectCase>& info) {
                             return std::string(info.param.name);
                         });

// The tint is carried by the combined layer: the smear's solid middle shows the tinted
// colour. A white picture tinted by a colour takes that colour.
TEST_F(MovingSquare, ATintedPictureStaysTinted) {
    host.assign(40 * 40, 0xFFFFFFFFu);
    UseHostPicture(engine.get(), &host, 40, 40);
    EditRecord(engine.get(), &IVOM_Picture::GetFace, &IVOM_Picture::SetFace, [](MetaFace& f) {
        f.EnableBlendingColor = 1;
        f.BlendingColor = 0x0060C020;  // R 0x20, G 0xC0, B 0x60
    });
    for (int32_t blur : {0, 1}) {
        Frame(blur);
        // Every sample covers x 140..159 of the square's last 20 pixels of travel.
        for (int32_t x : {141, 150, 158}) {
            const uint32_t v = PixelAt(frame.data(), kPitch, x, 120);
            EXPECT_NEAR(int(v >> 16 & 0xFF), 0x20, 1) << blur << " at " << x;
            EXPECT_NEAR(int(v >> 8 & 0xFF), 0xC0, 1) << blur << " at " << x;
            EXPECT_NEAR(int(v & 0xFF), 0x60, 1) << blur << " at " << x;
        }
    }
}

// The reflection under a smeared picture is the smear's: it reaches back as far.
TEST_F(MovingSquare, TheReflectionIsSmearedToo) {
    EditRecord(engine.get(), &IVOM_Picture::GetReflection, &IVOM_Picture::SetReflection,
               [](MetaReflection& r) {
                   r.Enable = 1;
                   r.Offset = 0.0f;
                   r.BottomAlpha = 1.0f;
               });
    const RedCoverage smeared = Frame(1);
    ASSERT_EQ(smeared.top, 100);
    // The square's rows are 100..139; the reflection starts at the smear's bottom edge.
    std::vector<BYTE> below(frame.begin() + 140 * kPitch, frame.end());
    below.resize(frame.size(), 0);
    const RedCoverage reflection = CoverageOf(below);
    EXPECT_GT(reflection.mass, 0.0);
    EXPECT_NEAR(reflection.left, smeared.left, 1);
    EXPECT_EQ(reflection.right, smeared.right);
    EXPECT_GE(Drawn().bottom, 140 + reflection.bottom);
}

// Without a frame interval the vector has no movement, and the smear is the square itself.
TEST_F(MovingSquare, WithoutAFrameIntervalTheSquareIsDrawnUnsmeared) {
    EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
               [](MetaOutput& out) { out.FrameRate = 0.0f; });
    Frame(1);
    ASSERT_NE(p.MainView.RenderState.MotionBlurLayer.Bits, nullptr);
    EXPECT_EQ(p.MotionBlurVector.Dx, 0.0f);
    std::vector<BYTE> expected(frame.size());
    FillPixels(expected.data(), kW, kH, kPitch, kBlue);
    FillPixels(expected.data() + 100 * kPitch + 140 * 4, 40, 40, kPitch, kRed);
    EXPECT_TRUE(ImagesMatch({frame.data(), kW, kH, kPitch}, {expected.data(), kW, kH, kPitch}, 1,
                            "motion_blur_without_interval"));
}

struct BlockCase {
    const char* name;
    int32_t aspectX, aspectY;
    long blocks;  // pixel blocks granted to the frame
};

// A square pixel takes one block (the smear), any other three (the square-pixel source,
// the smear, the smear back in output pixels).
const BlockCase kBlocks[] = {{"square_smear", 4, 3, 0},
                             {"narrow_source", 64, 45, 0},
                             {"narrow_smear", 64, 45, 1},
                             {"narrow_output", 64, 45, 2}};

class SmearWithoutMemory : public MovingSquare, public testing::WithParamInterface<BlockCase> {};

TEST_P(SmearWithoutMemory, FailsTheFrameEmptyAndTheNextFrameDraws) {
    const BlockCase& c = GetParam();
    EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
               [&](MetaOutput& out) {
                   out.OutputAspectRatioX = c.aspectX;
                   out.OutputAspectRatioY = c.aspectY;
               });
    // Every layer is built and kept; the next frame moves the square only, so the smear is
    // all it builds, and it smears over the whole interval rather than half of it, so its
    // layer's block has to grow.
    EditRecord(engine.get(), &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
               [](MetaMotionBlur& b) {
                   b.Enable = 1;
                   b.Strength = 0.5f;
               });
    ASSERT_EQ(engine->RenderFrame(frame.data(), 0.45f), S_OK);
    EditRecord(engine.get(), &IVOM_Picture::GetMotionBlur, &IVOM_Picture::SetMotionBlur,
               [](MetaMotionBlur& b) { b.Strength = 1.0f; });
    const double mass = CoverageOf(frame).mass;
    ASSERT_GT(mass, 0.0);
    const long held = platform::LivePixelBlocks();
    FillPixels(frame.data(), kW, kH, kPitch, kBlue);
    const HRESULT hr =
        WithPixelBlocks(c.blocks, [&] { return engine->RenderFrame(frame.data(), 0.5f); });
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    const HeapCompositeBuffer& layer = p.MainView.RenderState.MotionBlurLayer;
    EXPECT_EQ(layer.Bits, nullptr);
    EXPECT_EQ(layer.Width, 0);
    // The earlier smear went, and nothing of the failed one stayed.
    EXPECT_EQ(platform::LivePixelBlocks(), held - 1);
    EXPECT_EQ(CoverageOf(frame).mass, 0.0);

    const RedCoverage next = Frame(1);
    EXPECT_NEAR(next.mass / mass, 1.0, 0.01);
    EXPECT_NE(layer.Bits, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SmearWithoutMemory, testing::ValuesIn(kBlocks),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
