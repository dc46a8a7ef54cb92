// The combined layer over explicit inputs (no engine object): the shadow, border and face
// buffers are placed by their sizes around the face buffer, the union sizes the layer, and
// each region shows the topmost layer over it at that layer's opacity.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/compose/CombinedLayer.h"
#include "siblings/velmora/LoadedVelmora.h"
#include "tests/render/LayerFixtures.h"

namespace {

// Builds small single-colour layer buffers, hands them with a CombinedLook to the combining code
// and checks sizes, rectangles and single pixels of the result. Coordinates are counted from the
// face buffer's top-left corner, so borders and moved shadows reach negative values; the result's
// Rect holds the union in those coordinates, and subtracting Rect.left and Rect.top gives the
// layer's own pixel. The extents test needs sizes alone, while the others build real pixels
// through velmora().
constexpr uint32_t kRed = 0xFFFF0000u;  // BGRA bytes 0, 0, 255, 255
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The values are positional, so reordering like-typed fields of CombinedLook would change their
// meaning without a compile error. Tests take this look and alter single fields.
CombinedLook AllLayers() { return {true, true, true, 255, 255, 255, 0, 0, 0, kVelmoraBgra}; }

// Takes the layer's own coordinates, not the face's, and relies on rows packed without padding,
// Width * 4 bytes each. There is no bounds check, so callers must stay inside the layer.
uint32_t CombinedAt(const CompositeBuffer& c, int32_t x, int32_t y) {
    return PixelAt(c.Bits, c.Width * 4, x, y);
}

// Compares the four bytes one by one, alpha included, so that a rounding step in one channel
// cannot pass for a large difference of the whole number: 0xFF7F8081 is near 0xFF808080 at
// tolerance 1.
testing::AssertionResult Near(uint32_t actual, uint32_t expected, int32_t tolerance) {
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const int32_t a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (a - e > tolerance || e - a > tolerance)
            return testing::AssertionFailure() << std::hex << actual << " instead of " << expected;
    }
    return testing::AssertionSuccess();
}

// A borderW or shadowW of 0 means that the layer has no buffer. In the expected box right and
// bottom are exclusive.
struct ExtentCase {
    const char* name;
    int32_t faceW, faceH, borderW, borderH, shadowW, shadowH, shadowX, shadowY;
    CombinedExtents::Box all;
};

// First row: a 120 wide border on a 100 wide face starts at (100 - 120) / 2 = -10 and ends at 110;
// the shadow moved by 6 covers -4..116, so the union is -10..116. In the odd row (100 - 105) / 2
// is cut towards zero to -2, which leaves three extra columns on the right.
TEST(CombinedExtents, LayersCentredOnTheFaceAndTheShadowMovedByItsOffset) {
    const ExtentCase cases[] = {
        {"border and moved shadow", 100, 80, 120, 100, 120, 100, 6, 6, {-10, -10, 116, 96}},
        {"odd difference", 100, 80, 105, 80, 0, 0, 0, 0, {-2, 0, 103, 80}},
        {"shadow moved up-left", 10, 10, 0, 0, 10, 10, -4, -3, {-4, -3, 10, 10}},
        {"face alone", 30, 20, 0, 0, 0, 0, 0, 0, {0, 0, 30, 20}},
    };
    for (const ExtentCase& c : cases) {
        LayerBuffer face{}, border{}, shadow{};
        FillLayer(&face, c.faceW, c.faceH, kRed);
        // Without the fill the buffer stays all zero while the look still has the layer switched
        // on, so it is the missing size that must keep it out of the union.
        if (c.borderW) FillLayer(&border, c.borderW, c.borderH, kGreen);
        if (c.shadowW) FillLayer(&shadow, c.shadowW, c.shadowH, kBlack);
        CombinedLook look = AllLayers();
        look.shadowOffsetX = c.shadowX;
        look.shadowOffsetY = c.shadowY;
        const CombinedExtents e = CombinedExtentsOf(face, border, shadow, look);
        EXPECT_EQ(e.all.left, c.all.left) << c.name;
        EXPECT_EQ(e.all.top, c.all.top) << c.name;
        EXPECT_EQ(e.all.right, c.all.right) << c.name;
        EXPECT_EQ(e.all.bottom, c.all.bottom) << c.name;
    }
}

class CombinedLayerTest : public VelmoraTest {};

TEST_F(CombinedLayerTest, TheExampleSizesTheLayerToTheUnion) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 100, 80, kRed);
    FillLayer(&border, 120, 100, kGreen);
    FillLayer(&shadow, 120, 100, kBlack);
    CombinedLook look = AllLayers();
    look.shadowOffsetX = look.shadowOffsetY = 6;
    CompositeBuffer combined{};
    ASSERT_EQ(BuildCombinedLayer(&combined, face, border, shadow, look, velmora()), S_OK);
    EXPECT_EQ(combined.Width, 126);
    EXPECT_EQ(combined.Height, 106);
    // Width and Height alone do not tell where the layer lies; Rect keeps its offset from the
    // face, here 116 - (-10) = 126 wide and 96 - (-10) = 106 high.
    EXPECT_TRUE(SameRect(combined.Rect, {-10, -10, 116, 96}));
    // The block must start on a 32-byte boundary. Its requested size may exceed the 53,424 bytes
    // of pixels, hence the lower bound below.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(combined.Bits) % 32, 0u);
    EXPECT_GE(combined.Requested, 126 * 106 * 4);
}

// Face 4 x 4 at the origin, border 8 x 8 centred on it (-2..6), shadow 8 x 8 moved by
// (3, 3) (1..9): the union is -2..9, 11 x 11, so face pixel (x, y) is layer pixel
// (x + 2, y + 2).
struct RegionCase {
    const char* name;
    uint32_t layout;
    // The first three fill the buffers and are also the expected colours. The last is the value
    // where no layer lies: plain 0 in BGRA, but alpha 0 with Y 16 and U, V 128 in AYUV, where zero
    // bytes would not be neutral black.
    uint32_t face, border, shadow, transparent;
};

TEST_F(CombinedLayerTest, EachRegionShowsItsTopLayerInBothLayouts) {
    const RegionCase cases[] = {
        {"BGRA", kVelmoraBgra, kRed, kGreen, kBlack, 0u},
        {"AYUV", kVelmoraAyuv, AyuvPixel(255, 0, 0), AyuvPixel(0, 255, 0), AyuvPixel(0, 0, 0),
         0x00108080u},
    };
    for (const RegionCase& c : cases) {
        LayerBuffer face{}, border{}, shadow{};
        FillLayer(&face, 4, 4, c.face);
        FillLayer(&border, 8, 8, c.border);
        FillLayer(&shadow, 8, 8, c.shadow);
        CombinedLook look = AllLayers();
        look.layout = c.layout;
        look.shadowAlpha = 128;
        look.shadowOffsetX = look.shadowOffsetY = 3;
        CompositeBuffer combined{};
        ASSERT_EQ(BuildCombinedLayer(&combined, face, border, shadow, look, velmora()), S_OK);
        // Fatal checks, because the reads below go up to pixel (10, 10) and would leave a smaller
        // layer.
        ASSERT_EQ(combined.Width, 11);
        ASSERT_EQ(combined.Height, 11);
        // Layer pixel (3, 3) is face pixel (1, 1), where all three layers overlap. (0, 0) is (-2,
        // -2), covered by the border alone, as the shadow starts at 1.
        EXPECT_TRUE(Near(CombinedAt(combined, 3, 3), c.face, 1)) << c.name;
        EXPECT_TRUE(Near(CombinedAt(combined, 0, 0), c.border, 1)) << c.name;
        // The shadow's opacity goes into the alpha byte and the colour bytes stay unscaled, so the
        // layer's pixels are not premultiplied.
        const uint32_t halfShadow = (c.shadow & 0x00FFFFFFu) | 0x80000000u;
        EXPECT_TRUE(Near(CombinedAt(combined, 10, 10), halfShadow, 1)) << c.name;
        // (10, 0) is face pixel (8, -2), right of the border and above the shadow; (0, 10) is the
        // mirrored corner. Nothing is blended there, so the match must be exact.
        EXPECT_EQ(CombinedAt(combined, 10, 0), c.transparent) << c.name;
        EXPECT_EQ(CombinedAt(combined, 0, 10), c.transparent) << c.name;
    }
}

// The expected value of a switched-off border or shadow is a filler that the loop does not
// compare.
struct LookCase {
    const char* name;
    CombinedLook look;
    uint32_t atFace, atBorder, atShadow;  // face-buffer pixels (1, 1), (-2, -2), (8, 8)
};

TEST_F(CombinedLayerTest, SwitchedOffLayersAndTheFaceTint) {
    CombinedLook noBorder = AllLayers(), noShadow = AllLayers(), noFace = AllLayers();
    noBorder.border = false;
    noShadow.shadow = false;
    noFace.face = false;
    CombinedLook tinted = AllLayers();
    tinted.faceTint = 0xFFFF0000u;  // red in the tint's byte order
    CombinedLook faint = AllLayers();
    faint.faceAlpha = 128;
    // The border stays switched on at opacity 0, so (-2, -2) is still checked and must be 0. At
    // (1, 1) the white face at 128 lies over the opaque black shadow: 255 * 128 / 255 = 128, or
    // 0x80 in each colour.
    faint.borderAlpha = 0;
    const LookCase cases[] = {
        // Without the border, (0, 0) lies outside every layer.
        {"no border", noBorder, kWhite, 0u, kBlack},
        {"no shadow", noShadow, kWhite, kGreen, 0u},
        {"no face", noFace, kGreen, kGreen, kBlack},
        {"face tinted", tinted, kRed, kGreen, kBlack},
        {"face at half over the shadow", faint, 0xFF808080u, 0u, kBlack},
    };
    for (const LookCase& c : cases) {
        LayerBuffer face{}, border{}, shadow{};
        FillLayer(&face, 4, 4, kWhite);
        FillLayer(&border, 8, 8, kGreen);
        FillLayer(&shadow, 8, 8, kBlack);
        CombinedLook look = c.look;
        look.shadowOffsetX = look.shadowOffsetY = 3;
        CompositeBuffer combined{};
        ASSERT_EQ(BuildCombinedLayer(&combined, face, border, shadow, look, velmora()), S_OK)
            << c.name;
        // Face-buffer pixel (x, y) of the combined layer.
        const auto at = [&](int32_t x, int32_t y) {
            // With Rect.left and Rect.top at -2, face pixel (1, 1) is read at layer pixel (3, 3).
            return CombinedAt(combined, x - combined.Rect.left, y - combined.Rect.top);
        };
        EXPECT_TRUE(Near(at(1, 1), c.atFace, 1)) << c.name;
        // Without its layer the sample point can lie outside the union, and reading it would leave
        // the buffer. The shadow's check below is guarded for the same reason.
        if (c.look.border) {
            EXPECT_TRUE(Near(at(-2, -2), c.atBorder, 1)) << c.name;
        }
        if (c.look.shadow) {
            EXPECT_TRUE(Near(at(8, 8), c.atShadow, 1)) << c.name;
        }
    }
}

// Border and shadow are switched on here but have empty buffers, so the union shrinks to the face.
TEST_F(CombinedLayerTest, ALayerWithoutPixelsIsLeftOut) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 4, 4, kRed);
    CompositeBuffer combined{};
    ASSERT_EQ(BuildCombinedLayer(&combined, face, border, shadow, AllLayers(), velmora()), S_OK);
    EXPECT_TRUE(SameRect(combined.Rect, {0, 0, 4, 4}));
    EXPECT_EQ(CombinedAt(combined, 1, 1), kRed);
}

// Both shapes need 5,000 pixels, or 20,000 bytes, so the second build can keep the first one's
// block. A check of the byte count alone would miss the change of shape and leave Width at 50.
TEST_F(CombinedLayerTest, ARebuildOfTheSameBytesInAnotherShapeReportsTheNewShape) {
    LayerBuffer tall{}, wide{}, none{};
    FillLayer(&tall, 50, 100, kRed);
    FillLayer(&wide, 100, 50, kGreen);
    CompositeBuffer combined{};
    ASSERT_EQ(BuildCombinedLayer(&combined, tall, none, none, AllLayers(), velmora()), S_OK);
    const BYTE* first = combined.Bits;
    ASSERT_EQ(BuildCombinedLayer(&combined, wide, none, none, AllLayers(), velmora()), S_OK);
    EXPECT_EQ(combined.Bits, first);
    EXPECT_EQ(combined.Width, 100);
    EXPECT_EQ(combined.Height, 50);
    EXPECT_EQ(CombinedAt(combined, 99, 49), kGreen);
}

TEST_F(CombinedLayerTest, AShadowMovedBeyondAnyBlockLeavesTheLayerEmpty) {
    LayerBuffer face{}, border{}, shadow{};
    FillLayer(&face, 4, 4, kRed);
    FillLayer(&shadow, 4, 4, kBlack);
    CombinedLook look = AllLayers();
    // The shadow's right edge would be INT32_MAX + 4, beyond 32 bits, so the extents must be
    // worked out without wrapping round to a small size that could be allocated.
    look.shadowOffsetX = INT32_MAX;
    CompositeBuffer combined{};
    EXPECT_EQ(BuildCombinedLayer(&combined, face, border, shadow, look, velmora()), E_OUTOFMEMORY);
    // A failed build must not leave a size or rectangle without pixels behind it.
    EXPECT_EQ(combined.Bits, nullptr);
    EXPECT_EQ(combined.Width, 0);
    EXPECT_TRUE(platform::IsRectEmpty(&combined.Rect));
}

}  // namespace
