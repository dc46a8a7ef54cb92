// The shadow is left out beneath the face's opaque interior. The opaque interior found in a
// layer is opaque, the pieces around a hole cover the rest exactly, and a frame drawn with
// the shadow around the face is byte for byte the frame of every layer blended in full, for
// each blend variant, on whole pixels and at fractions, for opaque, soft-edged, translucent
// and turned faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/RecordDefaults.h"
#include "platform/Rect.h"
#include "render/layers/FaceCover.h"
#include "render/layers/LayerGeometry.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"

namespace {

// A layer whose alpha at (x, y) is alpha(x, y).
template <typename Alpha>
LayerBuffer AlphaLayer(int32_t width, int32_t height, Alpha alpha) {
    LayerBuffer layer{};
    EXPECT_EQ(ReserveLayer(&layer, width, height, 0), S_OK);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) layer.Bits[(y * width + x) * 4 + 3] = alpha(x, y);
    layer.Rect = {0, 0, width, height};
    return layer;
}

bool AllOpaque(const LayerBuffer& layer, const RECT& r) {
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            if (layer.Bits[(y * layer.StridePixels() + x) * 4 + 3] != 255) return false;
    return true;
}

int64_t Area(const RECT& r) { return int64_t{r.right - r.left} * (r.bottom - r.top); }

TEST(OpaqueInterior, IsOpaqueAndAsLargeAsTheShapeAllows) {
    // A 40 x 30 opaque block inside a soft 5-pixel rim.
    LayerBuffer rimmed = AlphaLayer(50, 40, [](int32_t x, int32_t y) {
        return x >= 5 && x < 45 && y >= 5 && y < 35 ? 255
                                                    : 40 * std::min({x, y, 49 - x, 39 - y}) / 5;
    });
    EXPECT_TRUE(SameRect(OpaqueInterior(rimmed), RECT{5, 5, 45, 35}));
    // A diamond: |x - 30| + |y - 20| < 20; the best upright rectangle inside it is 20 x 20.
    LayerBuffer diamond = AlphaLayer(61, 41, [](int32_t x, int32_t y) {
        return std::abs(x - 30) + std::abs(y - 20) < 20 ? 255 : 0;
    });
    const RECT inside = OpaqueInterior(diamond);
    EXPECT_TRUE(AllOpaque(diamond, inside));
    EXPECT_GE(Area(inside), 19 * 19);
    // Nothing opaque at the centre, or nothing fully opaque at all.
    LayerBuffer holed =
        AlphaLayer(20, 20, [](int32_t x, int32_t y) { return x == 10 && y == 10 ? 0 : 255; });
    EXPECT_EQ(Area(OpaqueInterior(holed)), 0);
    LayerBuffer translucent = AlphaLayer(20, 20, [](int32_t, int32_t) { return 254; });
    EXPECT_EQ(Area(OpaqueInterior(translucent)), 0);
    EXPECT_EQ(Area(OpaqueInterior(LayerBuffer{})), 0);
}

TEST(RectsAround, CoverTheAreaLessTheHoleExactly) {
    const RECT area{2, 3, 40, 30};
    const RECT holes[] = {{10, 10, 20, 20}, {0, 0, 100, 100}, {2, 3, 40, 10},
                          {35, 25, 60, 60}, {50, 50, 60, 60}, {10, 10, 10, 20}};
    for (const RECT& hole : holes) {
        RECT pieces[4];
        const int32_t count = RectsAround(area, hole, pieces);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 50; ++x) {
                int covered = 0;
                for (int32_t i = 0; i < count; ++i)
                    covered += x >= pieces[i].left && x < pieces[i].right && y >= pieces[i].top &&
                               y < pieces[i].bottom;
                const bool inArea =
                    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                const bool inHole = x >= hole.left && x < hole.right && y >= hole.top &&
                                    y < hole.bottom && hole.right > hole.left;
                ASSERT_EQ(covered, inArea && !inHole ? 1 : 0) << x << ", " << y;
            }
    }
}

enum class FaceKind { Opaque, SoftEdged, Translucent, FadedPicture, Turned };

struct CoverCase {
    const char* name;
    FaceKind face;
    uint32_t variant;
    bool animated;
    bool covers;  // whether the face hides part of the shadow at all
};

std::ostream& operator<<(std::ostream& os, const CoverCase& c) { return os << c.name; }

constexpr int32_t kW = 320, kH = 240, kPitch = kW * 4;

class ShadowAroundTheFace : public testing::TestWithParam<CoverCase> {
protected:
    void SetUp() override {
        const CoverCase& c = GetParam();
        // A 96 x 72 picture, opaque but for a soft rim where that is asked for.
        host_.resize(96 * 72);
        for (int32_t y = 0; y < 72; ++y)
            for (int32_t x = 0; x < 96; ++x) {
                const int32_t rim = std::min({x, y, 95 - x, 71 - y});
                const uint32_t alpha =
                    c.face == FaceKind::SoftEdged && rim < 6 ? uint32_t(rim * 40) : 255u;
                host_[y * 96 + x] =
                    alpha << 24 | uint32_t(x * 2) << 16 | uint32_t(y * 3) << 8 | 0x40;
            }
        const MetaBufferSource buffer{96, 72, reinterpret_cast<BYTE*>(host_.data()), 96 * 4, 0};
        ASSERT_EQ(engine->SetBufferSource(&buffer), S_OK);
        MetaSource source;
        engine->GetSource(&source);
        source.Type = 3;
        source.UseAlpha = 1;
        source.SrcFixed = 0;  // drawn straight into the frame, not through the render cache
        ASSERT_EQ(engine->SetSource(&source), S_OK);
        MetaOutput out;
        engine->GetOutput(&out);
        out.Source = c.variant == 2;
        out.UseSourceAlpha = c.variant == 1;
        ASSERT_EQ(engine->SetOutput(&out), S_OK);
        MetaPosition pos;
        engine->GetPosition(&pos);
        pos.Width = 0.3f;
        pos.Height = 0.3f;
        pos.CenterX = 0.43f;
        pos.CenterY = 0.52f;
        if (c.face == FaceKind::Turned) pos.Degree = 17.f;
        if (c.face == FaceKind::FadedPicture) pos.Alpha = 200;
        ASSERT_EQ(engine->SetPosition(&pos), S_OK);
        if (c.animated) {
            ASSERT_EQ(engine->AddMotionKeyframe(0.0f, &pos, AllTracksFlag, nullptr, nullptr, 0),
                      S_OK);
        }
        MetaFace face = DefaultFace();
        if (c.face == FaceKind::Translucent) face.Alpha = 254;
        ASSERT_EQ(engine->SetFace(&face), S_OK);
        MetaShadow shadow = DefaultShadow();
        shadow.EnableShape = 1;
        shadow.Alpha = 180;
        shadow.OffsetX = 4.6f;
        shadow.OffsetY = 3.2f;
        ASSERT_EQ(engine->SetShadow(&shadow), S_OK);
    }
    // A frame of every colour and alpha, so any pixel the shadow should have touched shows.
    static std::vector<BYTE> Background() {
        std::vector<BYTE> frame(size_t(kPitch) * kH);
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = BYTE((i * 37) ^ (i >> 7));
        return frame;
    }
    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<uint32_t> host_;
};

TEST_P(ShadowAroundTheFace, GivesTheFrameOfEveryLayerBlendedInFull) {
    const CoverCase& c = GetParam();
    std::vector<BYTE> frame = Background();
    ASSERT_EQ(engine->RenderFrame(frame.data(), 0.5f), S_OK);
    const RECT all{0, 0, kW, kH};
    EXPECT_EQ(Area(p.FaceCover(kW, kH, all, p.MainView.RenderState, p.MainView.Placement,
                               int32_t(c.variant))) > 0,
              c.covers);

    // The same layers, shadow, border and face, each blended over the whole frame.
    std::vector<BYTE> full = Background();
    RECT union_{};
    for (int32_t layer : {2, 1, 0}) {
        RECT drawn{};
        p.BlendLayer(full.data(), kW, kH, kPitch, all, &drawn, &p.MainView.RenderState,
                     &p.MainView.Placement, layer, int32_t(c.variant));
        platform::UnionRect(&union_, &union_, &drawn);
    }
    EXPECT_TRUE(frame == full);
    RECT drawn;
    ASSERT_EQ(engine->GetDrawnRect(&drawn), S_OK);
    EXPECT_TRUE(SameRect(drawn, union_));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShadowAroundTheFace,
    testing::Values(CoverCase{"OpaqueMixStill", FaceKind::Opaque, 0, false, true},
                    CoverCase{"OpaqueOverStill", FaceKind::Opaque, 1, false, true},
                    CoverCase{"OpaqueSourceStill", FaceKind::Opaque, 2, false, true},
                    CoverCase{"OpaqueMixAnimated", FaceKind::Opaque, 0, true, true},
                    CoverCase{"OpaqueOverAnimated", FaceKind::Opaque, 1, true, true},
                    CoverCase{"OpaqueSourceAnimated", FaceKind::Opaque, 2, true, true},
                    CoverCase{"SoftEdgedMixAnimated", FaceKind::SoftEdged, 0, true, true},
                    CoverCase{"SoftEdgedOverStill", FaceKind::SoftEdged, 1, false, true},
                    CoverCase{"TurnedMixStill", FaceKind::Turned, 0, false, true},
                    CoverCase{"TurnedOverAnimated", FaceKind::Turned, 1, true, true},
                    CoverCase{"TurnedSourceAnimated", FaceKind::Turned, 2, true, true},
                    CoverCase{"TranslucentOverStill", FaceKind::Translucent, 1, false, false},
                    CoverCase{"TranslucentMixAnimated", FaceKind::Translucent, 0, true, false},
                    CoverCase{"FadedPictureSourceAnimated", FaceKind::FadedPicture, 2, true,
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
