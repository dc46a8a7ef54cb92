// The hue of a colour in degrees: the angle of (U - 128, V - 128), where U and V come from
// the BT.601 full-range matrix rounded to whole values, truncated and taken into 0..359; -1
// for a chroma of 5 or less. The U and V quoted are worked out by hand from the matrix.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/EngineHandle.h"

namespace {

struct HueCase {
    const char* name;
    COLORREF colour;  // 0x00BBGGRR
    int32_t degrees;
};

// Test names say which case failed; its bytes would not.
void PrintTo(const HueCase& c, std::ostream* os) { *os << c.name; }

const HueCase kCases[] = {
    {"Black", 0x000000, -1},
    {"White", 0xFFFFFF, -1},
    {"MidGrey", 0x808080, -1},
    // U 85, V 255: atan2(127, -43) = 108.7 degrees.
    {"Red", 0x0000FF, 108},
    // U 44, V 21: atan2(-107, -84) = -128.1, so 231.9... truncated to -128 first: 232.
    {"Green", 0x00FF00, 232},
    // U 255, V 107: atan2(-21, 127) = -9.39, truncated to -9: 351.
    {"Blue", 0xFF0000, 351},
    // U 1, V 149: atan2(21, -127) = 170.6.
    {"Yellow", 0x00FFFF, 170},
    // U 171, V 1: atan2(-127, 43) = -71.29, truncated to -71: 289.
    {"Cyan", 0xFFFF00, 289},
    // U 212, V 235: atan2(107, 84) = 51.9.
    {"Magenta", 0xFF00FF, 51},
    // (128, 128, 138): U 133, V 127, chroma 5.10, truncated to 5: too grey.
    {"ChromaFiveIsGrey", 0x8A8080, -1},
    // (128, 128, 139): U 134, V 127, chroma 6.08: atan2(-1, 6) = -9.46.
    {"ChromaSixHasAHue", 0x8B8080, 351},
    // (135, 128, 128): U 127, V 132, chroma 4.12.
    {"SlightlyRedGrey", 0x808087, -1},
};

class HueOfColour : public testing::TestWithParam<HueCase> {};

TEST_P(HueOfColour, IsTheAngleOfItsChromaInDegrees) {
    EngineHandle engine;
    EXPECT_EQ(engine->GetHueOfColor(GetParam().colour), GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(Cases, HueOfColour, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
