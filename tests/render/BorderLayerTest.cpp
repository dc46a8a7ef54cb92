// The border layer built from a face layer: its width in pixels, the solid band's four bands,
// the corner colours of each colour count, the transparent pixel of an AYUV frame, the inner
// band cut out of the face, and what a failed outline, an unknown type or no border leave.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "render/layers/BorderLayer.h"
#include "render/layers/CBorder.h"
#include "render/layers/LayerGeometry.h"
#include "support/VelmoraStub.h"

namespace {

// An opaque width x height face of colour 0x336699 inside a transparent margin.
struct Face {
    Face(int32_t width, int32_t height, int32_t faceMargin = 0) : margin(faceMargin) {
        EXPECT_EQ(ReserveLayer(&layer, width, height, margin), S_OK);
        ClearLayer(layer);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t pixel = 0xFF336699;
                std::memcpy(Pixel(x, y), &pixel, 4);
            }
    }
    BYTE* Pixel(int32_t x, int32_t y) { return layer.Picture().At(x, y); }

    LayerBuffer layer{};
    int32_t margin;
};

// The image module is asked only for YUV colours, which these layers need not get right.
class Library final : public VelmoraStub {};

MetaBorder Record(int32_t type, int32_t size, int32_t valueType = 1) {
    MetaBorder border{};
    border.Enable = 1;
    border.Size = size;
    border.Color1 = 0x0000FF;
    border.Color2 = 0x00FF00;
    border.Color3 = 0xFF0000;
    border.Color4 = 0x808080;
    border.Alpha = 255;
    border.BorderType = type;
    border.ValueType = valueType;
    return border;
}

struct Built {
    BorderLayerResult result;
    LayerBuffer layer{};
};

Built Build(Face& face, const MetaBorder& record, float scale = 1.0f, uint32_t yuv = 0,
            CBorder* outlines = nullptr) {
    static CBorder cache;
    Library library;
    MetaOutput output{};
    output.YUVFormat = yuv;
    Built built;
    built.result = BuildBorderLayer(&built.layer, &face.layer, record, output, scale, scale,
                                    library, outlines ? *outlines : cache);
    return built;
}

uint32_t PixelAt(const LayerBuffer& layer, int32_t x, int32_t y) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, layer.Buffer().At(x, y), 4);
    return pixel;
}

TEST(BorderLayerTest, WidthFollowsTheValueType) {
    // A 640 x 480 output is twice the 320 x 240 units each way.
    struct Case {
        int32_t valueType;
        int32_t expected;
    };
    for (const Case c : {Case{0, 10}, Case{1, 5}}) {
        Face face(40, 30);
        const Built built = Build(face, Record(1, 5, c.valueType), 2.0f);
        ASSERT_EQ(built.result.result, S_OK);
        EXPECT_EQ(built.result.widthPixels, c.expected);
        EXPECT_EQ(built.layer.Width, 40 + 2 * c.expected);
        EXPECT_EQ(built.layer.Height, 30 + 2 * c.expected);
        EXPECT_EQ(built.layer.Rect.right, built.layer.Width);
        EXPECT_EQ(built.layer.Rect.bottom, built.layer.Height);
    }
}

TEST(BorderLayerTest, SolidBandCoversItsFourBands) {
    Face face(100, 50);
    const Built built = Build(face, Record(3, 4));
    ASSERT_EQ(built.result.result, S_OK);
    ASSERT_EQ(built.layer.Width, 108);
    ASSERT_EQ(built.layer.Height, 58);
    const auto in = [](int32_t v, int32_t from, int32_t to) { return v >= from && v <= to; };
    int wrong = 0;
    for (int32_t y = 0; y < 58; ++y)
        for (int32_t x = 0; x < 108; ++x) {
            const bool upper = in(y, 4, 7) && in(x, 4, 103);
            const bool lower = in(y, 54, 57) && in(x, 4, 107);
            const bool left = in(y, 4, 53) && in(x, 4, 7);
            const bool right = in(y, 4, 57) && in(x, 104, 107);
            const uint32_t alpha = PixelAt(built.layer, x, y) >> 24;
            wrong += alpha != ((upper || lower || left || right) ? 255u : 0u);
        }
    EXPECT_EQ(wrong, 0);
}

// The gradient's closed form for one channel: the divisions truncate toward zero.
int32_t Interpolated(int32_t tl, int32_t tr, int32_t bl, int32_t br, int32_t x, int32_t y,
                     int32_t w, int32_t h) {
    const int32_t top = tl + x * (tr - tl) / w;
    const int32_t bottom = bl + x * (br - bl) / w;
    return top + (bottom - top) * y / h;
}

// Pixel bytes 0, 1, 2 of a colour 0x00BBGGRR with the band's full alpha.
uint32_t Expected(const uint32_t corners[4], int32_t x, int32_t y) {
    uint32_t pixel = 0xFF000000;
    for (int slot = 0; slot < 3; ++slot) {
        const int shift = 16 - 8 * slot;
        const auto c = [&](int i) { return static_cast<int32_t>((corners[i] >> shift) & 0xFF); };
        pixel |= static_cast<uint32_t>(Interpolated(c(0), c(1), c(2), c(3), x, y, 108, 58) & 0xFF)
                 << (8 * slot);
    }
    return pixel;
}

TEST(BorderLayerTest, CornerColoursOfEachColourCount) {
    struct Case {
        int32_t colours;
        int32_t gradType;
        uint32_t corners[4];  // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {0, 2, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}},
        {1, 0, {0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF}},
        {1, 2, {0x00FF00, 0x0000FF, 0x00FF00, 0x0000FF}},
        {2, 5, {0x0000FF, 0x00FF00, 0xFF0000, 0x808080}},
        {3, 0, {0x0000FF, 0x00FF00, 0xFF0000, 0x808080}},
        {4, 1, {0x0000FF, 0x00FF00, 0xFF0000, 0x808080}},
    };
    // Band pixels nearest each corner of the 108 x 58 solid band.
    const int32_t places[4][2] = {{4, 4}, {107, 4}, {4, 57}, {107, 57}};
    for (const Case& c : cases) {
        Face face(100, 50);
        MetaBorder record = Record(3, 4);
        record.GradColorNum = c.colours;
        record.GradType = c.gradType;
        const Built built = Build(face, record);
        ASSERT_EQ(built.result.result, S_OK);
        for (const auto& p : places)
            EXPECT_EQ(PixelAt(built.layer, p[0], p[1]), Expected(c.corners, p[0], p[1]))
                << c.colours << " colours, type " << c.gradType << " at " << p[0] << ", " << p[1];
    }
}

TEST(BorderLayerTest, AyuvTransparentInThePictureAndZeroInTheMargin) {
    Face face(20, 10);
    MetaBorder record = Record(3, 3);
    record.BlurRadius = 2;
    const Built built = Build(face, record, 1.0f, 1);
    ASSERT_EQ(built.result.result, S_OK);
    ASSERT_EQ(built.result.blurPixels, 2);
    const LayerBuffer& layer = built.layer;
    ASSERT_EQ(layer.StridePixels(), 26 + 4);
    // Corner of the margin, corner of the picture (outside every band), and a band pixel.
    EXPECT_EQ(PixelAt(layer, 0, 0), 0u);
    EXPECT_EQ(PixelAt(layer, layer.StridePixels() - 1, layer.Rows() - 1), 0u);
    EXPECT_EQ(PixelAt(layer, 2, 2), 0x108080u);
    EXPECT_EQ(PixelAt(layer, 2 + 25, 2 + 1), 0x108080u);
    EXPECT_EQ(PixelAt(layer, 2 + 25, 2 + 15) >> 24, 255u);
}

TEST(BorderLayerTest, InnerBandIsCutOutOfTheFace) {
    // Radius 2 around an opaque 6 x 6 face: the band covers all but the 2 x 2 centre.
    Face face(6, 6, 1);
    const Built built = Build(face, Record(0, 2));
    ASSERT_EQ(built.result.result, S_OK);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            const bool centre = x >= 2 && x <= 3 && y >= 2 && y <= 3;
            EXPECT_EQ(face.Pixel(x, y)[3], centre ? 255 : 0) << x << ", " << y;
            EXPECT_EQ(PixelAt(built.layer, x + 2, y + 2) >> 24, centre ? 0u : 255u);
        }
}

class FailingOutlines final : public CBorder {
public:
    HRESULT Acquire(float, float, BorderKernel*) override { return E_OUTOFMEMORY; }
};

TEST(BorderLayerTest, FailedOutlineOrUnknownTypeLeavesATransparentLayer) {
    struct Case {
        const char* name;
        int32_t type;
        bool failing;
    };
    const Case cases[] = {
        {"inner band, failing outline", 0, true},
        {"outer band, failing outline", 1, true},
        {"centred band, failing outline", 2, true},
        {"unknown type", 7, false},
        {"negative type", -1, false},
    };
    for (const Case& c : cases) {
        Face face(12, 8);
        FailingOutlines failing;
        const Built built = Build(face, Record(c.type, 3), 1.0f, 1, c.failing ? &failing : nullptr);
        EXPECT_EQ(built.result.result, S_FALSE) << c.name;
        const LayerBuffer& layer = built.layer;
        int coloured = 0;
        for (int32_t y = 0; y < layer.Rows(); ++y)
            for (int32_t x = 0; x < layer.StridePixels(); ++x)
                coloured += PixelAt(layer, x, y) != 0;
        EXPECT_EQ(coloured, 0) << c.name;
        EXPECT_EQ(face.Pixel(0, 0)[3], 255) << c.name;
    }
}

TEST(BorderLayerTest, NoBorderOrAnUnreachableSize) {
    Face face(12, 8);
    for (const int32_t size : {0, -3}) {
        const Built built = Build(face, Record(1, size));
        EXPECT_EQ(built.result.result, S_OK);
        EXPECT_EQ(built.result.widthPixels, 0);
        EXPECT_EQ(built.layer.Width, 0);
        EXPECT_EQ(built.layer.Rect.right, 0);
    }
    MetaBorder off = Record(1, 4);
    off.Enable = 0;
    EXPECT_EQ(Build(face, off).layer.Width, 0);

    // Beyond the picture bound, in either unit: refused before anything is committed.
    for (const MetaBorder& record : {Record(1, std::numeric_limits<int32_t>::max()),
                                     Record(1, 20000, 1), Record(1, 1 << 30, 0)}) {
        const Built built = Build(face, record, 1e9f);
        EXPECT_EQ(built.result.result, E_OUTOFMEMORY);
        EXPECT_EQ(built.layer.Bits, nullptr);
        EXPECT_EQ(face.Pixel(0, 0)[3], 255);
    }
}

}  // namespace
