// The face layer of a free-form placement: where its source corners come from, that an
// upright quad shows what the rectangle shows, the solid frame edge, the blur margin, a mask
// that cannot be fitted, an empty box (the chroma key of a quad: ChromaKeyRenderTest.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/warp/CFreeformPiP.h"
#include "render/warp/FrameEdgeFix.h"
#include "tests/render/EffectLayerFixture.h"
#include "tests/support/GuardedFrame.h"

namespace {

// Builds quad face layers through the picture and reads them back from state().FaceLayer. The
// fixture fixes the frame at 512 x 256, so pixel sizes turn into exact fractions, and each test
// passes a source, a region, a placement box and a quad to BuildQuad, in most cases with box and
// quad of the same size. The later tests need no picture: they call SolidFrameEdges straight on a
// small pixel area and look only at the alpha bytes.
class FaceLayerQuadTest : public EffectLayerTest {
protected:
    void SetUp() override {
        EffectLayerTest::SetUp();
        picture().Output.Width = 512;
        picture().Output.Height = 256;
    }
    // The corners of the layer-pixel box (0, 0) .. (w, h) in the frame's fractions, as the
    // quad record holds them (about its centre).
    MetaPosition2 UprightQuad(int32_t w, int32_t h) const {
        MetaPosition2 q{};
        q.CenterX = w / 2.0f / 512;
        q.CenterY = h / 2.0f / 256;
        // Corners run clockwise from the top left and are offsets from the centre. For 128 x 64
        // the centre is (0.125, 0.125) and the offsets are 0.125 each way, so the quad spans 0 to
        // 0.25 on both axes: 128 of 512 columns and 64 of 256 rows.
        const float x = w / 2.0f / 512, y = h / 2.0f / 256;
        q.X1 = -x, q.Y1 = -y, q.X2 = x, q.Y2 = -y, q.X3 = x, q.Y3 = y, q.X4 = -x, q.Y4 = y;
        return q;
    }
    HRESULT BuildQuad(const PaddedBuffer& source, const SourceRegionState& region,
                      const Placement& placement, const MetaPosition2& quad) {
        return picture().BuildFaceLayerQuad(&state(), source, &region, &placement, quad);
    }
};

TEST_F(FaceLayerQuadTest, TheSourceCornersReachOnePastTheRegion) {
    PaddedPicture src(320, 240);
    src.Fill(0xFF808080u);
    SourceRegionState region{};
    // Right and bottom name the last column and row here. The corners must add one to them;
    // without it the middle below would map to 159.5 and 119.5 instead of 160 and 120.
    region.RectF = {0.f, 0.f, 319.f, 239.f};
    ASSERT_EQ(BuildQuad(src.buffer(), region, UprightPlacement(128, 64), UprightQuad(128, 64)),
              S_OK);
    // Half way across the quad is half way across (0, 0) .. (320, 240).
    const float middle[2] = {64, 32};
    float out[2];
    picture().Freeform->MapPoint(middle, out);
    EXPECT_FLOAT_EQ(out[0], 160);
    EXPECT_FLOAT_EQ(out[1], 120);
}

TEST_F(FaceLayerQuadTest, AnUprightQuadShowsWhatTheRectangleShows) {
    constexpr int32_t w = 64, h = 32;
    PaddedPicture src(w, h);
    // A gentle ramp, red rising by 1 a column (40 to 103) and green by 2 a row (30 to 92), so a
    // blend of neighbouring pixels stays within the small tolerance used below.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            src.SetPixel(x, y,
                         0xFF000000u | uint32_t(x + 40) << 16 | uint32_t(2 * y + 30) << 8 | 90);
    const SourceRegionState region = WholeRegion(src.buffer());
    const Placement placement = UprightPlacement(w, h);
    ASSERT_EQ(picture().BuildFaceLayerRect(&state(), src.buffer(), &region, &placement), S_OK);
    // The pixels are copied out because the quad build that follows writes into the same
    // FaceLayer.
    std::vector<uint32_t> rect;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) rect.push_back(LayerPixel(state().FaceLayer, 0, x, y));
    ASSERT_EQ(BuildQuad(src.buffer(), region, placement, UprightQuad(w, h)), S_OK);
    // The outermost ring is left out, so nothing is claimed here about how the quad's border
    // pixels are blended.
    for (int32_t y = 1; y < h - 1; ++y)
        for (int32_t x = 1; x < w - 1; ++x) {
            const uint32_t a = rect[size_t(y) * w + x], b = LayerPixel(state().FaceLayer, 0, x, y);
            // Each byte is compared by itself as a signed int; a difference of whole pixels would
            // let one channel carry into the next.
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_LE(std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)), 2)
                    << x << "," << y << " byte " << shift / 8;
        }
}

TEST_F(FaceLayerQuadTest, TheBlurMarginStaysTransparent) {
    picture().Face.BlurRadius = 5;
    PaddedPicture src(40, 20);
    src.Fill(0xFF4080C0u);
    const SourceRegionState region = WholeRegion(src.buffer());
    ASSERT_EQ(BuildQuad(src.buffer(), region, UprightPlacement(40, 20), UprightQuad(40, 20)), S_OK);
    const LayerBuffer& face = state().FaceLayer;
    ASSERT_EQ(face.Margin, 5);
    for (int32_t y = 0; y < face.Rows(); ++y)
        for (int32_t x = 0; x < face.StridePixels(); ++x) {
            // A 40 x 20 picture behind a margin of 5 fills columns 5 to 44 and rows 5 to 24 of the
            // buffer.
            const bool margin = x < 5 || y < 5 || x >= 45 || y >= 25;
            if (margin) {
                ASSERT_EQ(LayerPixel(face, 0, x, y), 0u) << x << "," << y;
            }
        }
    // An inner pixel keeps the source colour, so the zeros above do not come from a layer left
    // empty.
    EXPECT_EQ(LayerPixel(face, 5, 10, 10), 0xFF4080C0u);
}

TEST_F(FaceLayerQuadTest, AMaskThatCannotBeFittedLeavesThePictureUnmasked) {
    // The settings ask for a mask, but the test supplies no mask pixels to fit. The build must
    // still succeed and leave alpha at 255.
    picture().MaskLoaded = 1;
    picture().ChromaKeyAndMask.MaskFile[0] = u'm';
    PaddedPicture src(40, 20);
    src.Fill(0xFF4080C0u);
    const SourceRegionState region = WholeRegion(src.buffer());
    ASSERT_EQ(BuildQuad(src.buffer(), region, UprightPlacement(40, 20), UprightQuad(40, 20)), S_OK);
    EXPECT_EQ(LayerPixel(state().FaceLayer, 0, 10, 10), 0xFF4080C0u);
    EXPECT_EQ(LayerPixel(state().FaceLayer, 0, 38, 18), 0xFF4080C0u);
}

TEST_F(FaceLayerQuadTest, AnEmptyBoxGivesACommittedTransparentLayer) {
    PaddedPicture src(40, 20);
    src.Fill(0xFF4080C0u);
    const SourceRegionState region = WholeRegion(src.buffer());
    // One side at zero is enough to make the box empty. The quad keeps its 40 x 20 size, so it is
    // the placement that decides.
    for (const Placement& placement : {UprightPlacement(0, 20), UprightPlacement(40, 0)}) {
        ASSERT_EQ(BuildQuad(src.buffer(), region, placement, UprightQuad(40, 20)), S_OK);
        EXPECT_NE(state().FaceLayer.Bits, nullptr);
        EXPECT_EQ(state().FaceLayer.Rect.right, 0);
        EXPECT_EQ(state().FaceLayer.Rect.bottom, 0);
    }
}

// The frame-edge fix on a layer-sized area whose last byte is followed by a guard page.
struct EdgeCase {
    const char* name;
    // Four x, y pairs, clockwise from the top left.
    int32_t corners[8];
    bool lastColumnCopied;
};

// In the first case both right-hand corners lie on x = 720, the area's width, though they reach
// above and below its 40 rows. In the second the edge runs from 720 at the top to 700 at the
// bottom, so it is not upright.
const EdgeCase kEdgeCases[] = {
    {"right_edge_on_the_frame", {0, 0, 720, -5, 720, 70, 0, 40}, true},
    {"leaning_right_edge", {0, 0, 720, 0, 700, 40, 0, 40}, false},
};

class FrameEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(FrameEdge, TheLastColumnTakesTheColumnBeforeItOnlyAlongAStraightEdge) {
    constexpr int32_t w = 720, h = 40;
    GuardedFrame frame(w, h, w * 4);
    const PixelView area{frame.data(), w, h, w * 4};
    // Three different alphas tell the outcomes apart: 255 in the last column means it was copied
    // from 718, 90 that it was left alone, and 0 that some other column was used.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            frame.at(x, y)[3] = BYTE(x == 718 ? 255 : x == 719 ? 90 : 0);
    // The area ends at the frame width of 720 but far above the height of 1080, so only the right
    // edge is in play.
    SolidFrameEdges(area, GetParam().corners, w, 1080);
    for (int32_t y = 0; y < h; ++y)
        ASSERT_EQ(frame.at(719, y)[3], GetParam().lastColumnCopied ? 255 : 90) << y;
}

INSTANTIATE_TEST_SUITE_P(Edges, FrameEdge, testing::ValuesIn(kEdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameEdgeBottom, TheLastRowTakesTheRowAboveBetweenTheBottomCorners) {
    constexpr int32_t w = 30, h = 20;
    GuardedFrame frame(w, h, w * 4);
    const PixelView area{frame.data(), w, h, w * 4};
    for (int32_t x = 0; x < w; ++x) {
        frame.at(x, h - 2)[3] = 255;
        frame.at(x, h - 1)[3] = 60;
    }
    // Here the bottom corners lie on the frame's last line, at x = 25 and x = 5, while the width
    // of 640 keeps the right edge out of it.
    const int32_t corners[8] = {0, 0, 30, 0, 25, 20, 5, 20};
    SolidFrameEdges(area, corners, 640, h);
    // The span is half open: columns 5 and 24 take 255, columns 4 and 25 keep 60.
    for (int32_t x = 0; x < w; ++x)
        EXPECT_EQ(frame.at(x, h - 1)[3], x >= 5 && x < 25 ? 255 : 60) << x;
}

}  // namespace
