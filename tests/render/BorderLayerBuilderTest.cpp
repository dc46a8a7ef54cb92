// The border builder over explicit inputs, with no engine object and no border cache: a
// stand-in outline source covers the band it is asked for, and the layer takes the band in
// the border's colour around the face's place, grown by the border width on every side.
#include <gtest/gtest.h>

#include <cstring>

#include "render/layers/BorderLayer.h"
#include "support/VelmoraStub.h"
#include "tests/render/LayerFixtures.h"

namespace {

constexpr COLORREF kColour = 0x00445566;  // 0x00BBGGRR
constexpr uint32_t kPixel = 0x00665544;   // its bytes 0x44, 0x55, 0x66 in a BGRA pixel

class Library final : public VelmoraStub {};

// Covers the whole mask, as a band wide enough to reach the face's centre would.
class CoveringOutlines final : public BorderOutlines {
public:
    HRESULT DrawBorder(int32_t type, const OutlinePicture& picture, const OutlineMask& mask,
                       float rx, float, const OutlineThreads&) override {
        calls++;
        lastType = type;
        lastRadius = rx;
        pictureWidth = picture.width;
        for (int32_t y = 0; y < mask.height; ++y)
            std::memset(mask.pixels + ptrdiff_t(y) * mask.pitch, 255, size_t(mask.width));
        return S_OK;
    }
    int32_t calls = 0, lastType = -1, pictureWidth = 0;
    float lastRadius = 0;
};

TEST(BorderLayerBuilder, TheOutlineBandInTheBorderColourAroundTheFace) {
    LayerBuffer face{}, border{};
    FillLayer(&face, 4, 3, 0xFF000000u);
    MetaBorder record{};
    record.Enable = 1;
    record.BorderType = 1;
    record.ValueType = 1;  // the size in pixels
    record.Size = 2;
    record.Color1 = kColour;
    MetaOutput output{};
    Library library;
    CoveringOutlines outlines;
    const BorderLayerResult built =
        BuildBorderLayer(&border, &face, record, output, 1.0f, 1.0f, library, outlines);
    ASSERT_EQ(built.result, S_OK);
    EXPECT_EQ(outlines.calls, 1);
    EXPECT_EQ(outlines.lastType, 1);
    EXPECT_EQ(outlines.lastRadius, 2.0f);
    EXPECT_EQ(outlines.pictureWidth, 4);
    EXPECT_EQ(built.widthPixels, 2);
    EXPECT_EQ(border.FaceInset, 2);
    ASSERT_EQ(border.Width, 8);
    ASSERT_EQ(border.Height, 7);
    for (int32_t y = 0; y < border.Height; ++y)
        for (int32_t x = 0; x < border.Width; ++x) {
            uint32_t v;
            std::memcpy(&v, border.Picture().At(x, y), 4);
            EXPECT_EQ(v, 0xFF000000u | kPixel) << x << ", " << y;
        }
}

}  // namespace
