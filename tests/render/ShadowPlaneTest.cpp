// The shadow blurred as its alpha plane and coloured afterwards shows exactly what the
// four-channel blur of the painted shadow shows: the same alpha everywhere and the same
// colour wherever alpha is above 0 (the blends never look at the colour of a transparent
// pixel). Both roads run through the real image library on the same shapes; the choice of
// road is checked case by case.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/layers/LayerGeometry.h"
#include "render/layers/ShadowLayer.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"

namespace {

ShadowLook SolidLook(int32_t margin, uint32_t colour) {
    return {ShadowSource::Face, false, 0, margin, colour, colour, 0, false};
}

// What a blend can see of a layer: alpha, and colour where alpha is not 0.
std::vector<BYTE> Visible(const LayerBuffer& layer) {
    const size_t bytes = size_t(layer.StridePixels()) * layer.Rows() * 4;
    std::vector<BYTE> seen(layer.Bits, layer.Bits + bytes);
    for (size_t i = 0; i < bytes; i += 4)
        if (seen[i + 3] == 0) seen[i] = seen[i + 1] = seen[i + 2] = 0;
    return seen;
}

class ShadowPlane : public testing::Test {
protected:
    void TearDown() override {
        face_ = {};
        shadow_ = {};
    }
    // A face of width x height whose alpha is alpha(x, y), its colour a grey the shadow
    // must not take.
    template <typename Alpha>
    void MakeFace(int32_t width, int32_t height, Alpha alpha) {
        ASSERT_EQ(ReserveLayer(&face_, width, height, 0), S_OK);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t pixel = uint32_t(alpha(x, y)) << 24 | 0x808080u;
                std::memcpy(face_.Bits + (size_t(y) * width + x) * 4, &pixel, 4);
            }
        face_.Rect = {0, 0, width, height};
    }
    // The shadow's buffer after its build and its blur, by one road or the other.
    std::vector<BYTE> Shadow(ShadowLook look, bool onPlane) {
        look.blurOnPlane = onPlane;
        EXPECT_EQ(BuildShadowLayer(&shadow_, face_, LayerBuffer{}, look), S_OK);
        const auto radius = float(look.margin);
        if (onPlane) {
            EXPECT_EQ(library_->BlurMask(shadow_.Plane2(), shadow_.StridePixels(), shadow_.Rows(),
                                         shadow_.StridePixels(), radius),
                      S_OK);
            PaintShadowFromPlane(shadow_, look.colour1);
        } else {
            EXPECT_EQ(library_->BlurImage(shadow_.Bits, shadow_.StridePixels(), shadow_.Rows(),
                                          shadow_.StridePixels() * 4, radius),
                      S_OK);
        }
        return Visible(shadow_);
    }

    EngineHandle engine_;
    Velmora* library_ = engine_.picture()->Velmora;
    LayerBuffer face_{};
    LayerBuffer shadow_{};
};

struct PlaneCase {
    const char* name;
    int32_t margin;
    uint32_t colour;
};

std::ostream& operator<<(std::ostream& os, const PlaneCase& c) { return os << c.name; }

class ShadowPlaneRoads : public ShadowPlane, public testing::WithParamInterface<PlaneCase> {};

TEST_P(ShadowPlaneRoads, ShowTheSameBytesOnASoftEdgedFace) {
    const PlaneCase& c = GetParam();
    // Opaque inside, a ragged edge of every alpha, holes, and single faint pixels.
    MakeFace(37, 23, [](int32_t x, int32_t y) {
        if ((x * 7 + y * 13) % 11 == 0) return 0;
        if (x < 3 || y < 3 || x > 33 || y > 19) return (x * 31 + y * 17) % 256;
        return x == 20 && y == 11 ? 1 : 255;
    });
    const ShadowLook look = SolidLook(c.margin, c.colour);
    ASSERT_TRUE(ShadowBlursAsPlane(look, 3));
    EXPECT_EQ(Shadow(look, true), Shadow(look, false));
}

INSTANTIATE_TEST_SUITE_P(Table, ShadowPlaneRoads,
                         testing::Values(PlaneCase{"BlackRadius1", 1, 0x000000},
                                         PlaneCase{"BlackRadius2", 2, 0x000000},
                                         PlaneCase{"WhiteRadius5", 5, 0xFFFFFF},
                                         PlaneCase{"RedRadius17", 17, 0x0000FF},
                                         PlaneCase{"MagentaRadius64", 64, 0xFF00FF},
                                         PlaneCase{"CyanRadius300", 300, 0xFFFF00}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowPlane, AFaintPixelAtTheLargestPlaneRadiusStaysAlike) {
    // Alpha 1 alone, spread as far as the plane road goes: its sums come closest to 0.
    MakeFace(3, 1, [](int32_t x, int32_t) { return x == 1 ? 1 : 0; });
    const ShadowLook look = SolidLook(762, 0xFFFFFF);
    ASSERT_TRUE(ShadowBlursAsPlane(look, 3));
    const std::vector<BYTE> plane = Shadow(look, true);
    EXPECT_EQ(plane, Shadow(look, false));
}

TEST(ShadowPlaneChoice, OnlyWhereTheBytesAreProvablyTheSame) {
    struct Case {
        const char* name;
        ShadowLook look;
        int32_t passes;
        bool plane;
    };
    ShadowLook gradient = SolidLook(4, 0x000000);
    gradient.colour2 = 0xFFFFFF;
    const Case cases[] = {
        {"black", SolidLook(4, 0x000000), 3, true},
        {"white", SolidLook(4, 0xFFFFFF), 3, true},
        {"green", SolidLook(4, 0x00FF00), 3, true},
        {"grey", SolidLook(4, 0x808080), 3, false},
        {"yuv black", SolidLook(4, 0x808010), 3, false},
        {"one channel off", SolidLook(4, 0xFFFFFE), 3, false},
        {"a gradient", gradient, 3, false},
        {"two passes", SolidLook(4, 0x000000), 2, false},
        {"no margin", SolidLook(0, 0x000000), 3, false},
        {"largest box 254", SolidLook(762, 0x000000), 3, true},
        {"largest box 255", SolidLook(763, 0x000000), 3, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShadowBlursAsPlane(c.look, c.passes), c.plane) << c.name;
}

}  // namespace
