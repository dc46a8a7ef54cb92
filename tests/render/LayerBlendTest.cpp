// Blending one layer into a frame: where it lands on whole pixels and at fractional
// positions, the shadow offset, the opacity and tint handed to the blend, and that nothing
// outside the clip is written. Layers are filled by hand; positions are worked out from
// the centre and the buffer size.
#include <gtest/gtest.h>

#include <vector>

#include "render/compose/BlendVariant.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/GuardedFrame.h"
#include "tests/support/Sentinel.h"
#include "tests/support/VelmoraStub.h"

namespace {

// Drives CPicture::BlendLayer with hand-filled layers and checks the returned rectangle, the
// pixels, or the arguments handed to the blend module. The fixture puts a 41x21 opaque face at
// (100.7, 50.2) over a transparent frame, and each test changes the picture record from there.
// Without animation keys the layer lands on whole pixels; with any key it keeps its fraction.
// Tests that need only the blend arguments swap in a recording module, which draws nothing, and
// the rest read the real frame.
constexpr uint32_t kRed = 0xFFFF0000u;

class LayerBlend : public testing::Test {
protected:
    // Both centre coordinates have a fraction, so the whole-pixel and the sub-pixel path give
    // different rectangles. The frame is cleared to 0 because the centroid and the changed-pixel
    // counts take 0 as untouched.
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        p.MainView.Placement.CenterX = 100.7f;
        p.MainView.Placement.CenterY = 50.2f;
        p.MainView.Placement.Alpha = 255;
        FillLayer(&p.MainView.RenderState.FaceLayer, 41, 21, kRed);
        FillPixels(frame.data(), kW, kH, kPitch, 0);
    }

    // The clip defaults to the whole frame. The rectangle that was drawn comes back in the member
    // drawn, which the next call overwrites.
    HRESULT Blend(int32_t layer, RECT clip = {0, 0, kW, kH}, int32_t variant = kBlendSource) {
        return p.BlendLayer(frame.data(), kW, kH, kPitch, clip, &drawn, &p.MainView.RenderState,
                            &p.MainView.Placement, layer, variant);
    }
    // One key is enough to switch to sub-pixel drawing. Nothing here removes it again, so loops
    // over both modes must run the unanimated pass first.
    void Animate() { p.MotionKeys.Keys[0.5f] = {}; }

    static constexpr int32_t kW = 200, kH = 100, kPitch = kW * 4;
    EngineHandle engine;
    // Initialised from engine, so it has to stay declared after it.
    CPicture& p = *engine.picture();
    std::vector<BYTE> frame = std::vector<BYTE>(size_t(kPitch) * kH);
    RECT drawn{};
};

TEST_F(LayerBlend, PictureWithoutKeysLandsOnWholePixels) {
    // Starts at 1 so that the 0 expected below proves the blend resets the flag.
    p.MainView.Placement.SubPixelDrawn = 1;
    ASSERT_EQ(Blend(0), S_OK);
    // 100.7 - 20.5 and 50.2 - 10.5, truncated.
    EXPECT_TRUE(SameRect(drawn, RECT{80, 39, 121, 60}));
    EXPECT_EQ(p.MainView.Placement.SubPixelDrawn, 0);
    EXPECT_EQ(PixelAt(frame.data(), kPitch, 80, 39), kRed);
    EXPECT_EQ(PixelAt(frame.data(), kPitch, 120, 59), kRed);
    EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, drawn, 0), 0);
    // All 861 pixels are fully opaque, so nothing was spread over neighbouring pixels.
    EXPECT_EQ(AlphaCentroid(frame.data(), kW, kH, kPitch).Mass, 41.0 * 21 * 255);
}

TEST_F(LayerBlend, AnimatedPictureLandsAtItsExactPosition) {
    Animate();
    ASSERT_EQ(Blend(0), S_OK);
    // The layer spans 80.2 to 121.2 and 39.7 to 60.7. Rounding outwards to cover the partly filled
    // edges gives one column and one row more than the whole-pixel case.
    EXPECT_TRUE(SameRect(drawn, RECT{80, 39, 122, 61}));
    EXPECT_EQ(p.MainView.Placement.SubPixelDrawn, 1);
    const Centroid c = AlphaCentroid(frame.data(), kW, kH, kPitch);
    EXPECT_NEAR(c.X, 100.7, 0.05);
    EXPECT_NEAR(c.Y, 50.2, 0.05);
    // Splitting edge pixels rounds their alpha, so the total may be off by two levels per layer
    // pixel on average.
    EXPECT_NEAR(c.Mass, 41.0 * 21 * 255, 41.0 * 21 * 2);
    EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, drawn, 0), 0);
}

TEST_F(LayerBlend, EffectTrackKeysAnimateThePictureToo) {
    // MotionKeys stays empty here; a key time alone must select the sub-pixel path.
    p.KeyTimes = {0.5f};
    ASSERT_EQ(Blend(0), S_OK);
    EXPECT_EQ(p.MainView.Placement.SubPixelDrawn, 1);
}

TEST_F(LayerBlend, ShadowMovesByItsScaledOffset) {
    FillLayer(&p.MainView.RenderState.ShadowLayer, 41, 21, kRed);
    p.Shadow.Alpha = 255;
    p.Shadow.OffsetX = p.Shadow.OffsetY = 3.0f;
    p.ScaleX = 2.5f;
    p.ScaleY = 1.5f;
    ASSERT_EQ(Blend(2), S_OK);
    // The offsets 3 * 2.5 = 7.5 and 3 * 1.5 = 4.5 are truncated to 7 and 4 apart from the
    // position. Truncating the sum instead would give a top of 44 (39.7 + 4.5 = 44.2), not 43.
    EXPECT_EQ(drawn.left, 80 + 7);
    EXPECT_EQ(drawn.top, 39 + 4);

    // The centroid weighs every pixel of the frame, so the first shadow has to go before the
    // second is measured.
    FillPixels(frame.data(), kW, kH, kPitch, 0);
    Animate();
    ASSERT_EQ(Blend(2), S_OK);
    const Centroid c = AlphaCentroid(frame.data(), kW, kH, kPitch);
    EXPECT_NEAR(c.X, 100.7 + 7.5, 0.05);
    EXPECT_NEAR(c.Y, 50.2 + 4.5, 0.05);
}

// Records the opacity and tint of each blend, and answers the colour conversion with
// fixed values so the tint's byte order shows.
class SpyVelmora final : public VelmoraStub {
public:
    // Keeps the real module before taking its place in the picture, so the destructor can put it
    // back. A spy must therefore end before the fixture does, and a loop can create a fresh one
    // per pass.
    explicit SpyVelmora(CPicture& p) : p_(p), real_(p.Velmora) { p.Velmora = this; }
    ~SpyVelmora() { p_.Velmora = real_; }
    HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) override {
        rgb = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        *y = 0x12;
        *u = 0x34;
        *v = 0x56;
        return S_OK;
    }
    // Stands in for the whole-pixel source blend. It keeps the opacity and tint and writes no
    // pixels, so the frame says nothing about a blend made under the spy.
    HRESULT BlendRectSource(BYTE*, const BYTE*, int32_t, int32_t, int32_t, int32_t, uint8_t a,
                            uint32_t t, uint32_t, uint32_t, float, float) noexcept override {
        return Record(a, t);
    }
    // The same record for the sub-pixel path, so a test can count calls without knowing which path
    // was taken.
    HRESULT BlendRectSubpixelSource(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t,
                                    int32_t, const float*, uint8_t a, uint32_t t, uint32_t,
                                    const RECT*) noexcept override {
        return Record(a, t);
    }
    int calls = 0;
    uint8_t alpha = 0;
    uint32_t tint = 0, rgb = 0;

private:
    HRESULT Record(uint8_t a, uint32_t t) {
        ++calls;
        alpha = a;
        tint = t;
        return S_OK;
    }
    CPicture& p_;
    ::Velmora* real_;
};

// One blend and the opacity it should hand over. With Calls at 0 the blend must be skipped, and
// Expected is not compared.
struct OpacityCase {
    const char* Name;
    int32_t Layer;
    uint8_t LayerAlpha;
    int32_t BorderType;
    uint8_t PlacementAlpha;
    int Calls;
    uint8_t Expected;
};

// The placement scales a layer's opacity by (alpha + 1) / 256: 200 at 50 gives 200 * 51 >> 8 = 39,
// and 255 leaves it whole. A border of type 3 ignores the placement, and the motion blur takes the
// placement's alpha alone.
const OpacityCase kOpacity[] = {
    {"face 255 at placement 0", 0, 255, 1, 0, 0, 0},
    {"face 128 at placement 255", 0, 128, 1, 255, 1, 128},
    {"face 255 at placement 255", 0, 255, 1, 255, 1, 255},
    {"border 200 at placement 50", 1, 200, 1, 50, 1, (200 * 51) >> 8},
    {"solid border 200 at placement 50", 1, 200, 3, 50, 1, 200},
    {"border opacity 0", 1, 0, 3, 255, 0, 0},
    {"shadow 128 at placement 255", 2, 128, 1, 255, 1, 128},
    {"motion blur at placement 77", 3, 0, 1, 77, 1, 77},
};

TEST_F(LayerBlend, OpacityFollowsLayerAndPlacement) {
    FillLayer(&p.MainView.RenderState.BorderLayer, 41, 21, kRed);
    FillLayer(&p.MainView.RenderState.ShadowLayer, 41, 21, kRed);
    p.Border.Enable = 1;
    std::vector<BYTE> blur(41 * 21 * 4 + 32);
    p.MainView.RenderState.MotionBlurLayer.Bits = blur.data();
    p.MainView.RenderState.MotionBlurLayer.Width = 41;
    p.MainView.RenderState.MotionBlurLayer.Height = 21;
    for (const OpacityCase& c : kOpacity) {
        SpyVelmora spy(p);
        // All three records get the same opacity, so one row serves any layer. The motion blur row
        // sets 0 here, which shows that its 77 comes from the placement.
        p.Face.Alpha = p.Border.Alpha = p.Shadow.Alpha = c.LayerAlpha;
        p.Border.BorderType = c.BorderType;
        p.MainView.Placement.Alpha = c.PlacementAlpha;
        EXPECT_EQ(Blend(c.Layer), S_OK) << c.Name;
        EXPECT_EQ(spy.calls, c.Calls) << c.Name;
        if (c.Calls) {
            EXPECT_EQ(spy.alpha, c.Expected) << c.Name;
        } else {
            EXPECT_EQ(drawn.right - drawn.left, 0) << c.Name;
        }
    }
    // The picture outlives the local vector, so it must not keep a pointer into it.
    p.MainView.RenderState.MotionBlurLayer.Bits = nullptr;
}

TEST_F(LayerBlend, BorderWithoutSizeIsNoBorder) {
    FillLayer(&p.MainView.RenderState.BorderLayer, 41, 21, kRed);
    p.Border.Enable = 1;
    // The border is enabled and its buffer is filled, so the size alone has to stop the blend, and
    // it does so without an error.
    for (int32_t size : {0, -3}) {
        SpyVelmora spy(p);
        p.Border.Size = size;
        EXPECT_EQ(Blend(1), S_OK);
        EXPECT_EQ(spy.calls, 0);
    }
}

TEST_F(LayerBlend, TintIsTheBlendingColourInTheFrameLayout) {
    SpyVelmora spy(p);
    p.Face.EnableBlendingColor = 1;
    p.Face.BlendingColor = 0x00332211;  // R 0x11, G 0x22, B 0x33
    ASSERT_EQ(Blend(0), S_OK);
    // The colour holds red in its low byte and the frame holds blue there, so the two swap places.
    // The top byte is set to 0xFF, which keeps even a black tint distinct from 0, no tint.
    EXPECT_EQ(spy.tint, 0xFF112233u);
    p.Output.YUVFormat = 1;
    ASSERT_EQ(Blend(0), S_OK);
    // The conversion must receive red first, before its fixed answer is packed into the tint.
    EXPECT_EQ(spy.rgb, 0x112233u);
    EXPECT_EQ(spy.tint, 0xFF123456u);  // V in byte 0, U in byte 1, Y in byte 2
    p.Face.EnableBlendingColor = 0;
    ASSERT_EQ(Blend(0), S_OK);
    EXPECT_EQ(spy.tint, 0u);
    // Only the face is tinted.
    p.Face.EnableBlendingColor = 1;
    FillLayer(&p.MainView.RenderState.ShadowLayer, 41, 21, kRed);
    ASSERT_EQ(Blend(2), S_OK);
    EXPECT_EQ(spy.tint, 0u);
}

TEST_F(LayerBlend, LayerPastEveryEdgeWritesOnlyInsideTheClip) {
    const int32_t w = 16, h = 8, pitch = w * 4;
    const RECT clips[] = {{0, 0, w, h}, {-5, -5, 10, 6}, {3, 2, 40, 30}};
    for (bool animated : {false, true}) {
        if (animated) Animate();
        for (GuardedFrame::Guard guard : {GuardedFrame::Guard::After, GuardedFrame::Guard::Before})
            for (const RECT& clip : clips) {
                GuardedFrame target(w, h, pitch, guard);
                FillPixels(target.data(), w, h, pitch);
                FillLayer(&p.MainView.RenderState.FaceLayer, 40, 30, kRed);
                // A 40x30 layer centred at (8.3, 4.6) spans about -11.7 to 28.3 and -10.4 to 19.6.
                // It covers the 16x8 frame on every side, with its soft edges well outside.
                p.MainView.Placement.CenterX = 8.3f;
                p.MainView.Placement.CenterY = 4.6f;
                ASSERT_EQ(
                    p.BlendLayer(target.data(), w, h, pitch, clip, &drawn, &p.MainView.RenderState,
                                 &p.MainView.Placement, 0, kBlendSource),
                    S_OK);
                // The clip cut to the frame: {-5, -5, 10, 6} becomes {0, 0, 10, 6} and {3, 2, 40,
                // 30} becomes {3, 2, 16, 8}.
                const RECT inside{std::max(0, clip.left), std::max(0, clip.top),
                                  std::min(w, clip.right), std::min(h, clip.bottom)};
                EXPECT_TRUE(SameRect(drawn, inside));
                EXPECT_EQ(CountChangedOutside(target.data(), w, h, pitch, inside), 0);
                EXPECT_EQ(PixelAt(target.data(), pitch, inside.left, inside.top), kRed);
                EXPECT_EQ(PixelAt(target.data(), pitch, inside.right - 1, inside.bottom - 1), kRed);
            }
    }
}

TEST_F(LayerBlend, LayerOutsideTheClipDrawsNothing) {
    for (bool animated : {false, true}) {
        if (animated) Animate();
        // The layer ends at column 121, or 122 when animated, well left of 150. Missing the clip
        // is a success with an empty rectangle.
        ASSERT_EQ(Blend(0, RECT{150, 0, 200, 100}), S_OK);
        EXPECT_EQ(drawn.right - drawn.left, 0);
        EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}, 0), 0);
    }
}

TEST_F(LayerBlend, AShadowOffsetPastTheInt32RangeReachesNoBlend) {
    // The picture lies off the top left, so an offset far up or left takes the layer's
    // edges below the 32-bit range even once the offset has saturated to it.
    p.MainView.Placement.CenterX = -100.f;
    p.MainView.Placement.CenterY = -100.f;
    FillLayer(&p.MainView.RenderState.ShadowLayer, 41, 21, kRed);
    p.Shadow.Alpha = 255;
    const float offsets[][2] = {{-1e30f, 0.f}, {0.f, -1e30f}, {-1e30f, -1e30f}, {1e30f, 1e30f},
                                {-3e9f, 0.f},  {0.f, 3e9f},   {1e30f, -1e30f}};
    for (bool animated : {false, true}) {
        if (animated) Animate();
        for (const auto& offset : offsets) {
            SpyVelmora spy(p);
            p.Shadow.OffsetX = offset[0];
            p.Shadow.OffsetY = offset[1];
            // Starts with a width of 2, so the zero width below shows that the skipped blend still
            // resets the rectangle.
            drawn = RECT{1, 2, 3, 4};
            EXPECT_EQ(Blend(2), S_OK);
            EXPECT_EQ(spy.calls, 0) << offset[0] << ", " << offset[1];
            EXPECT_EQ(drawn.right - drawn.left, 0);
        }
    }
    EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}, 0), 0);
}

TEST_F(LayerBlend, BadArgumentsAndMissingLayers) {
    drawn = RECT{1, 2, 3, 4};
    EXPECT_EQ(p.BlendLayer(nullptr, kW, kH, kPitch, RECT{0, 0, kW, kH}, &drawn,
                           &p.MainView.RenderState, &p.MainView.Placement, 0, 0),
              E_INVALIDARG);
    // A null frame is refused before the output rectangle is written.
    EXPECT_EQ(drawn.left, 1);  // untouched
    EXPECT_EQ(p.BlendLayer(frame.data(), kW, 0, kPitch, RECT{0, 0, kW, kH}, &drawn,
                           &p.MainView.RenderState, &p.MainView.Placement, 0, 0),
              E_INVALIDARG);
    EXPECT_EQ(p.BlendLayer(frame.data(), kW, kH, kPitch, RECT{0, 0, kW, kH}, nullptr,
                           &p.MainView.RenderState, &p.MainView.Placement, 0, 0),
              E_INVALIDARG);
    // Layers run from 0 to 3, so 4 names none and is answered like a layer without a buffer.
    EXPECT_EQ(Blend(4), E_POINTER);
    EXPECT_EQ(Blend(2), E_POINTER);  // no shadow buffer
    // By now the missing layers have left the rectangle without width, whereas the null frame left
    // it alone.
    EXPECT_EQ(drawn.right - drawn.left, 0);
    EXPECT_EQ(CountChangedOutside(frame.data(), kW, kH, kPitch, RECT{}, 0), 0);
}

}  // namespace
