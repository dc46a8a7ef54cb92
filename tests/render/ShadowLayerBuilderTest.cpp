// The shadow builder over explicit inputs, with no engine object (this test links only the
// layer builders): the shadow takes its source layer's alpha inside its own margin, in the
// look's colour, and with a border source adds the face's alpha where the border layer
// says the face sits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "render/layers/ShadowLayer.h"
#include "tests/render/LayerFixtures.h"

namespace {

// Red is the low byte here but the third byte of a pixel, so 0x33 moves from bits 0-7 to bits
// 16-23 in kShadowPixel. Both leave the top byte zero so a test can OR in the alpha it expects.
constexpr uint32_t kColour = 0x00112233;  // 0x00BBGGRR: bytes 0x11, 0x22, 0x33 in a pixel
constexpr uint32_t kShadowPixel = 0x00332211;

// Coordinates count from the picture's corner inside the margin, unlike Buffer().At, which counts
// from the corner of the margin itself. With a margin of 1, (0, 0) here is (1, 1) there.
uint32_t PictureAt(const LayerBuffer& layer, int32_t x, int32_t y) {
    uint32_t v;
    std::memcpy(&v, layer.Picture().At(x, y), 4);
    return v;
}

// The initialiser is positional, so it depends on the member order of ShadowLook. Both colour
// slots get the same value, and a border test has to set borderWidth afterwards.
ShadowLook Look(ShadowSource source, int32_t margin, bool blurOnPlane = false) {
    return {source, true, 0, margin, kColour, kColour, 0, blurOnPlane};
}

TEST(ShadowLayerBuilder, TheFaceShapeInTheShadowColourInsideItsMargin) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 3, 2, 0x40FFFFFFu);
    ASSERT_EQ(BuildShadowLayer(&shadow, face, border, Look(ShadowSource::Face, 2)), S_OK);
    EXPECT_EQ(shadow.Margin, 2);
    // The margin counts on both sides: 3 + 2 x 2 = 7 pixels across and 2 + 2 x 2 = 6 rows.
    EXPECT_EQ(shadow.StridePixels(), 7);
    EXPECT_EQ(shadow.Rows(), 6);
    EXPECT_TRUE(SameRect(shadow.Rect, face.Rect));
    const PixelView buffer = shadow.Buffer();
    for (int32_t y = 0; y < buffer.Height; ++y)
        for (int32_t x = 0; x < buffer.Width; ++x) {
            const bool picture = x >= 2 && x < 5 && y >= 2 && y < 4;
            uint32_t v;
            std::memcpy(&v, buffer.At(x, y), 4);
            // The source is white, so a colour copied from it instead of taken from the look would
            // show up here.
            EXPECT_EQ(v, picture ? (0x40000000u | kShadowPixel) : 0u) << x << "," << y;
        }
}

TEST(ShadowLayerBuilder, ABorderSourceAddsTheFaceAtTheBorderInset) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 3, 2, 0x90FFFFFFu);
    // The border layer is the 3 x 2 face grown by borderWidth 1 on each side, which puts the face
    // at columns 1-3 and rows 1-2.
    FillLayer(&border, 5, 4, 0x80FFFFFFu);
    ShadowLook look = Look(ShadowSource::Border, 0);
    look.borderWidth = 1;
    ASSERT_EQ(BuildShadowLayer(&shadow, face, border, look), S_OK);
    EXPECT_EQ(shadow.Width, 5);
    EXPECT_EQ(shadow.Height, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            // The sum is 0x110, so an addition that wrapped would leave 0x10 rather than 0xFF.
            const bool underFace = x >= 1 && x < 4 && y >= 1 && y < 3;
            // 0x80 + 0x90 saturates.
            EXPECT_EQ(PictureAt(shadow, x, y) >> 24, underFace ? 0xFFu : 0x80u) << x << "," << y;
        }
}

TEST(ShadowLayerBuilder, APlaneBlurLeavesThePixelsToBePaintedFromThePlane) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 2, 2, 0xFF000000u);
    ASSERT_EQ(BuildShadowLayer(&shadow, face, border, Look(ShadowSource::Face, 1, true)), S_OK);
    const PlaneView plane = shadow.Plane();
    ASSERT_NE(plane.First, nullptr);
    // One alpha byte per pixel, margin included: 2 + 2 x 1 = 4.
    EXPECT_EQ(plane.RowBytes, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool picture = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(*plane.At(x, y), picture ? 0xFF : 0) << x << "," << y;
        }
    PaintShadowFromPlane(shadow, kColour);
    EXPECT_EQ(PictureAt(shadow, 0, 0), 0xFF000000u | kShadowPixel);
    // Where the plane holds 0 the whole pixel must be 0, not the shadow colour with zero alpha.
    uint32_t corner;
    std::memcpy(&corner, shadow.Buffer().At(0, 0), 4);
    EXPECT_EQ(corner, 0u);
}

TEST(ShadowLayerBuilder, ASizeBeyondThePictureBoundIsRefusedWithoutPixels) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 2, 2, 0xFF000000u);
    // The face is only 2 x 2; the margin alone makes each side 80002 pixels.
    EXPECT_EQ(BuildShadowLayer(&shadow, face, border, Look(ShadowSource::Face, 40000)),
              E_OUTOFMEMORY);
    EXPECT_EQ(shadow.Bits, nullptr);
    EXPECT_EQ(shadow.Plane2(), nullptr);
    EXPECT_EQ(shadow.Requested, 0);
}

}  // namespace
