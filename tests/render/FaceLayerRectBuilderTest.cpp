// The rectangular face builder over explicit inputs, with no engine object (this test links
// only the layer builders and loads the image module beside it): the source lands in the
// face layer's picture pixel for pixel when upright and moved by the quarter turn when
// turned, inside a transparent margin of the face blur's width.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/BufferSizes.h"
#include "base/CThreadPool.h"
#include "render/layers/FaceLayerRect.h"
#include "siblings/velmora/LoadedVelmora.h"

namespace {

constexpr int32_t kSourceW = 3, kSourceH = 2;
constexpr int32_t kBlurRadius = 2;  // in 320 x 240 units, at scale 1 a margin of 2 pixels

// An opaque colour of its own for every source pixel.
uint32_t SourceColour(int32_t x, int32_t y) {
    return 0xFF000000u | uint32_t(0x10 * (x + 1)) << 16 | uint32_t(0x40 * (y + 1)) << 8 | 0x05u;
}

struct Source {
    Source() {
        const PaddedSize size = PaddedSizeOf(kSourceW, kSourceH);
        buffer.Base = platform::VirtualBlock::Allocate(size_t(size.BlockBytes));
        buffer.Aligned = platform::AlignUp(buffer.Base.Get(), 32);
        buffer.Width = kSourceW;
        buffer.Height = kSourceH;
        const PixelView pixels = buffer.Pixels();
        for (int32_t y = 0; y < kSourceH; ++y)
            for (int32_t x = 0; x < kSourceW; ++x) {
                const uint32_t v = SourceColour(x, y);
                std::memcpy(pixels.At(x, y), &v, 4);
            }
    }
    PaddedBuffer buffer{};
};

uint32_t BufferPixel(const LayerBuffer& layer, int32_t x, int32_t y) {
    uint32_t v;
    std::memcpy(&v, layer.Buffer().At(x, y), 4);
    return v;
}

class FaceLayerRectBuilderTest : public VelmoraTest {
protected:
    EffectSnapshot Effects() {
        EffectSnapshot effects{};
        effects.face.BlurRadius = kBlurRadius;
        effects.output.OutputQuality = 2;
        effects.scaleX = effects.scaleY = 1.0f;
        effects.pixelAspect = 1.0f;
        effects.library = &velmora();
        effects.pool = &pool_;
        effects.threads = 1;
        return effects;
    }

    static Placement PlacementOf(float degrees, float cos, float sin) {
        Placement placement{};
        placement.Right = kSourceW;
        placement.Bottom = kSourceH;
        placement.Degree = degrees;
        placement.Cos = cos;
        placement.Sin = sin;
        return placement;
    }

    static SourceRegionState WholeSource() {
        SourceRegionState region{};
        region.RectF = {0.0f, 0.0f, float(kSourceW), float(kSourceH)};
        return region;
    }

private:
    CThreadPool pool_;
};

TEST_F(FaceLayerRectBuilderTest, UprightAndQuarterTurnedPicturesInsideATransparentMargin) {
    struct Case {
        const char* name;
        float degrees, cos, sin;
        int32_t width, height;
        // The source pixel that lands on face picture pixel (x, y).
        void (*from)(int32_t x, int32_t y, int32_t* sx, int32_t* sy);
    };
    const Case cases[] = {
        {"upright", 0.0f, 1.0f, 0.0f, kSourceW, kSourceH,
         [](int32_t x, int32_t y, int32_t* sx, int32_t* sy) { *sx = x, *sy = y; }},
        // Clockwise on screen: the source's top row becomes the right-hand column.
        {"quarter turn", 90.0f, 0.0f, 1.0f, kSourceH, kSourceW,
         [](int32_t x, int32_t y, int32_t* sx, int32_t* sy) { *sx = y, *sy = kSourceH - 1 - x; }},
    };
    const Source source;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderState state = InitialRenderState();
        ASSERT_EQ(BuildFaceLayerRect(&state, Effects(), source.buffer, WholeSource(),
                                     PlacementOf(c.degrees, c.cos, c.sin)),
                  S_OK);
        const LayerBuffer& face = state.FaceLayer;
        ASSERT_EQ(face.Width, c.width);
        ASSERT_EQ(face.Height, c.height);
        EXPECT_EQ(face.Margin, kBlurRadius);
        EXPECT_EQ(face.Rect.right, c.width);
        EXPECT_EQ(face.Rect.bottom, c.height);
        for (int32_t y = 0; y < face.Rows(); ++y)
            for (int32_t x = 0; x < face.StridePixels(); ++x) {
                const int32_t px = x - face.Margin, py = y - face.Margin;
                const bool picture = px >= 0 && px < c.width && py >= 0 && py < c.height;
                uint32_t expected = 0;
                if (picture) {
                    int32_t sx = 0, sy = 0;
                    c.from(px, py, &sx, &sy);
                    expected = SourceColour(sx, sy);
                }
                EXPECT_EQ(BufferPixel(face, x, y), expected) << x << ", " << y;
            }
    }
}

}  // namespace
