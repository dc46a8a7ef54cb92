// Key-colour statistics derived when the chroma-key colour changes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/EngineHandle.h"

namespace {

// Feeds a chroma-key colour through GetShape and SetShape on a new engine and reads back the
// numbers the picture derives from it. The typical colours go through a table of class numbers,
// while the later tests check luma, saturation and hue. Reading the shape first keeps its other
// fields at their present values, so the colour and the hue range are the only inputs that vary.
struct KeyCase {
    const char* name;
    COLORREF color;  // 0x00BBGGRR
    int32_t keyClass;
};

}  // namespace

TEST(KeyStatistics, ClassOfTypicalKeyColours) {
    const KeyCase cases[] = {
        {"grey", 0x808080, 0},  {"white", 0xFFFFFF, 0}, {"blue", 0xFF0000, 1},
        {"green", 0x00FF00, 2}, {"red", 0x0000FF, 3},
    };
    for (const KeyCase& c : cases) {
        EngineHandle engine;
        ASSERT_NE(engine.picture()->Velmora, nullptr);
        MetaShape shape;
        engine->GetShape(&shape);
        shape.ColorKey = c.color;
        shape.ColorKeyRangeH = 30;
        ASSERT_EQ(engine->SetShape(&shape), S_OK);
        const KeyStatistics& stats = engine.picture()->KeyStats;
        EXPECT_EQ(stats.KeyClass, c.keyClass) << c.name;
        EXPECT_EQ(stats.KeyColor, c.color) << c.name;
        // The range is given in degrees and kept in radians: 30 becomes about 0.5236. The
        // comparison is exact, so another order of the float operations could fail by a rounding
        // step.
        EXPECT_EQ(stats.RangeHRadians, 30.0f / 180.0f * 3.1415927f) << c.name;
        EXPECT_EQ(stats.RangeS, 20) << c.name;
        EXPECT_EQ(stats.Range, 15) << c.name;
        EXPECT_EQ(stats.EdgeSharpness, 1.5f) << c.name;
    }
}

TEST(KeyStatistics, GreyHasNoSaturation) {
    EngineHandle engine;
    MetaShape shape;
    engine->GetShape(&shape);
    shape.ColorKey = 0x404040;
    engine->SetShape(&shape);
    EXPECT_EQ(engine.picture()->KeyStats.KeySaturation, 0);
    EXPECT_EQ(engine.picture()->KeyStats.KeyClass, 0);
}

TEST(KeyStatistics, SaturationAndHueFromTheChromaOfTheColour) {
    EngineHandle engine;
    MetaShape shape;
    engine->GetShape(&shape);
    shape.ColorKey = 0x00FF00;
    engine->SetShape(&shape);
    int32_t y, u, v;
    // The expected luma and chroma come from the module's own conversion, so no coefficients are
    // repeated here. Subtracting 128 centres the chroma on zero, and the cast truncates the root.
    engine.picture()->Velmora->RgbToYuv(0, 255, 0, &y, &u, &v);
    const KeyStatistics& stats = engine.picture()->KeyStats;
    EXPECT_EQ(stats.KeyLuma, y);
    EXPECT_EQ(
        stats.KeySaturation,
        static_cast<int32_t>(std::sqrt(double((u - 128) * (u - 128) + (v - 128) * (v - 128)))));
    EXPECT_FLOAT_EQ(stats.KeyHue, std::atan2(float(v - 128), float(u - 128)));
}
