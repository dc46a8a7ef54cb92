// Whole frames with a reflection: an 80 x 60 picture at (120, 90) of a 320 x 240 frame has
// its reflection from its bottom edge (row 150, plus the gap) down, mirrored and fading
// from the bottom factor; the reflection carries the face's tint, and a still picture's
// reflection composed into the render cache gives the frame one drawn straight gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/CPicture.h"
#include "engine/RecordDefaults.h"
#include "keyframes/MotionKeyframe.h"
#include "platform/Rect.h"
#include "tests/render/CountingVelmora.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/Sentinel.h"

namespace {

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;
constexpr uint32_t kBlack = 0xFF000000u;

class ReflectionRender : public testing::Test {
public:
    void SetUp() override {
        SetFrameSize(engine.get(), kW, kH);
        MetaPosition pos = DefaultPosition();
        pos.Width = pos.Height = 0.25f;
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
    }
    // Host picture pixel (x, y) = colour(x, y); fixed says whether it may change per frame.
    template <typename Colour>
    void UseHostPicture(Colour colour, BOOL fixed) {
        host.assign(80 * 60, 0);
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 80; ++x) host[size_t(y) * 80 + x] = colour(x, y);
        const MetaBufferSource buffer{80, 60, reinterpret_cast<BYTE*>(host.data()), 80 * 4, 1};
        ASSERT_EQ(engine->SetBufferSource(&buffer), S_OK);
        MetaSource source;
        engine->GetSource(&source);
        source.Type = 3;
        source.SrcFixed = fixed;
        ASSERT_EQ(engine->SetSource(&source), S_OK);
    }
    void UseReflection(float offset, float bottomAlpha) {
        const MetaReflection reflection{1, offset, bottomAlpha};
        ASSERT_EQ(engine->SetReflection(&reflection), S_OK);
    }
    std::vector<BYTE> Render(uint32_t background = kBlack) {
        std::vector<BYTE> frame(size_t(kPitch) * kH);
        FillPixels(frame.data(), kW, kH, kPitch, background);
        EXPECT_EQ(engine->RenderFrame(frame.data(), 0.5f), S_OK);
        return frame;
    }
    RECT Drawn() {
        RECT r;
        EXPECT_EQ(engine->GetDrawnRect(&r), S_OK);
        return r;
    }
    EngineHandle engine;
    std::vector<uint32_t> host;
};

uint32_t Channel(uint32_t pixel, int32_t shift) { return (pixel >> shift) & 0xFF; }

struct PlaceCase {
    const char* name;
    float offset;
    int32_t firstRow;  // the reflection's first frame row
};

// Picture row y holds grey level 2y, so the reflection's row i shows 2 (59 - i) at
// 255 x (0.8 - 0.8 i / 60) over black.
TEST_F(ReflectionRender, MirroredRowsStartAtThePicturesBottomPlusTheGap) {
    const PlaceCase cases[] = {{"no gap", 0.0f, 150}, {"gap of a tenth", 0.1f, 156}};
    for (const PlaceCase& c : cases) {
        UseHostPicture([](int32_t, int32_t y) { return 0xFF000000u | uint32_t(2 * y) * 0x010101u; },
                       1);
        UseReflection(c.offset, 0.8f);
        const std::vector<BYTE> frame = Render();
        EXPECT_TRUE(SameRect(Drawn(), {120, 90, 200, c.firstRow + 60})) << c.name;
        for (int32_t i : {0, 20, 59}) {
            const double f = 0.8 - 0.8 * i / 60.0;
            const uint32_t v = PixelAt(frame.data(), kPitch, 160, c.firstRow + i);
            EXPECT_NEAR(double(Channel(v, 16)), 2.0 * (59 - i) * f, 1.5) << c.name << " row " << i;
        }
        EXPECT_EQ(PixelAt(frame.data(), kPitch, 160, c.firstRow - 1),
                  c.offset == 0.0f ? 0xFF767676u : kBlack)
            << c.name;
        EXPECT_EQ(PixelAt(frame.data(), kPitch, 160, c.firstRow + 60), kBlack) << c.name;
        EXPECT_EQ(PixelAt(frame.data(), kPitch, 119, c.firstRow + 10), kBlack) << c.name;
    }
}

TEST_F(ReflectionRender, ATintedPictureStaysTintedInItsReflection) {
    UseHostPicture([](int32_t, int32_t) { return 0xFFFFFFFFu; }, 1);
    MetaFace face;
    engine->GetFace(&face);
    face.EnableBlendingColor = 1;
    face.BlendingColor = 0x0000FF;  // red
    ASSERT_EQ(engine->SetFace(&face), S_OK);
    UseReflection(0.0f, 1.0f);
    const std::vector<BYTE> frame = Render();
    EXPECT_EQ(PixelAt(frame.data(), kPitch, 160, 120), 0xFFFF0000u);
    for (int32_t i : {0, 30, 50}) {
        const uint32_t v = PixelAt(frame.data(), kPitch, 160, 150 + i);
        EXPECT_NEAR(double(Channel(v, 16)), 255.0 * (1.0 - i / 60.0), 1.5) << i;
        EXPECT_LE(Channel(v, 8), 1u) << i;
        EXPECT_LE(Channel(v, 0), 1u) << i;
    }
}

// A picture that may change per frame is never cached, so it is drawn straight; the same
// still picture is composed into the cache and then served from it.
void ExpectCachedEqualsStraight(ReflectionRender& test) {
    const auto colour = [](int32_t x, int32_t y) {
        return uint32_t(128 + x) << 24 | uint32_t(3 * x) << 16 | uint32_t(4 * y) << 8 | 0x40u;
    };
    for (uint32_t variant : {0u, 1u, 2u}) {
        EditRecord(test.engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
                   [&](MetaOutput& out) {
                       out.Source = variant == 2;
                       out.UseSourceAlpha = variant == 1;
                   });
        test.UseReflection(0.05f, 0.7f);
        test.UseHostPicture(colour, 0);
        const std::vector<BYTE> straight = test.Render(0x80336699u);
        const RECT straightDrawn = test.Drawn();
        test.UseHostPicture(colour, 1);
        const std::vector<BYTE> composed = test.Render(0x80336699u);
        EXPECT_TRUE(SameRect(test.Drawn(), straightDrawn)) << variant;
        CountingVelmora counter(*test.engine.picture());
        const std::vector<BYTE> served = test.Render(0x80336699u);
        EXPECT_EQ(counter.blends, 1) << variant;  // the cache's one blend
        EXPECT_TRUE(served == composed) << variant;
        for (size_t i = 0; i < straight.size(); ++i)
            ASSERT_NEAR(int(straight[i]), int(composed[i]), 1) << variant << " byte " << i;
    }
}

TEST_F(ReflectionRender, AReflectionServedFromTheCacheEqualsOneDrawnStraight) {
    ExpectCachedEqualsStraight(*this);
}

// Two equal keys keep the picture still, so it is cached, but drawn at its fraction.
TEST_F(ReflectionRender, AReflectionAtAFractionServedFromTheCacheEqualsOneDrawnStraight) {
    MetaPosition pos = DefaultPosition();
    pos.Width = pos.Height = 0.25f;
    pos.CenterX = 0.5f + 0.3f / kW;
    pos.CenterY = 0.5f + 0.6f / kH;
    for (float t : {0.0f, 1.0f})
        ASSERT_EQ(engine->AddMotionKeyframe(t, &pos, AllTracksFlag, nullptr, nullptr, 0), S_OK);
    ExpectCachedEqualsStraight(*this);
}

// The visible area is the frame's right quarter (x 240 .. 320); the picture and its
// reflection lie at x 120 .. 200, wholly left of it, on whole pixels and at fractions.
TEST_F(ReflectionRender, AReflectionWhollyOutsideTheVisibleAreaDrawsNothing) {
    for (bool keyed : {false, true}) {
        UseHostPicture([](int32_t, int32_t) { return 0xFFFFFFFFu; }, 0);
        UseReflection(0.0f, 1.0f);
        EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
                   [](MetaOutput& out) {
                       out.VisibleRect[0] = 0.75f;
                       out.VisibleRect[2] = 0.25f;
                   });
        if (keyed) {
            MetaPosition pos = DefaultPosition();
            pos.Width = pos.Height = 0.25f;
            for (float t : {0.0f, 1.0f})
                ASSERT_EQ(engine->AddMotionKeyframe(t, &pos, AllTracksFlag, nullptr, nullptr, 0),
                          S_OK);
        }
        const std::vector<BYTE> frame = Render();
        EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}, kBlack), 0) << keyed;
        const RECT drawn = Drawn();
        EXPECT_TRUE(platform::IsRectEmpty(&drawn)) << keyed;
    }
}

// The motion-blur layer's reflection starts at that layer's own bottom edge: its Rect.top
// plus its height, from the face buffer's corner.
TEST_F(ReflectionRender, TheMotionBlurLayersReflectionStartsAtItsBottomEdge) {
    CPicture& p = *engine.picture();
    ASSERT_NE(p.Velmora, nullptr);
    RenderState state = InitialRenderState();
    state.FaceLayer.Width = 8;  // face buffer 8 x 6 centred on (50, 40): its corner at (46, 37)
    state.FaceLayer.Height = 6;
    HeapCompositeBuffer& blur = state.MotionBlurLayer;
    blur.Base = platform::HeapBlock::Allocate(10 * 4 * 4, 32);
    blur.Bits = blur.Base.Get();
    blur.Width = 10;
    blur.Height = 4;
    blur.Rect = {-3, -2, 7, 2};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const uint32_t v = 0xFF000000u | uint32_t(10 * y + 5) << 16;
            std::memcpy(blur.Bits + (y * 10 + x) * 4, &v, 4);
        }
    Placement placement{};
    placement.CenterX = 50.0f;
    placement.CenterY = 40.0f;
    std::vector<BYTE> frame(size_t(kPitch) * kH, 0);
    RECT drawn{};
    ASSERT_EQ(p.DrawReflection(frame.data(), kW, kH, kPitch, {0, 0, kW, kH}, state, true, placement,
                               &drawn, 2, 255, 0, 1.0f),
              S_OK);
    EXPECT_TRUE(SameRect(drawn, {43, 39, 53, 43}));
    // Its first row is the layer's last (red 35) at full opacity.
    EXPECT_EQ(PixelAt(frame.data(), kPitch, 43, 39), 0xFF230000u);
    EXPECT_EQ(PixelAt(frame.data(), kPitch, 43, 38), 0u);
}

}  // namespace
