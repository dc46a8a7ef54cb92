// The background colour of a host's image: which class wins (every class starts counted
// once, a tie goes to the later of hue 20, hue 200, hue 100, white, black), the share (a
// quarter of the class's percentage), the colour and the key tolerance (200 standard
// deviations of the hues within half a degree of the family's mean hue, or 100 when none
// lies there). The hues quoted are those of the HSI model, worked out by hand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"

namespace {

// Bytes 2, 1, 0 of a pixel: R, G, B of a B, G, R, A image, Y, U, V of an AYUV one.
struct Bytes210 {
    BYTE b2, b1, b0;
};

constexpr uint32_t kBgra = 0;
constexpr uint32_t kAyuv = 1;

struct BackgroundCase {
    const char* name;
    uint32_t format;
    int32_t width, height;
    // Repeated along the rows to fill the image.
    std::vector<Bytes210> pixels;
    COLORREF colour;
    double percent;
    int32_t tolerance;
};

// Test names say which case failed; its bytes would not.
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

const Bytes210 kRed{200, 0, 0};            // hue 0
const Bytes210 kYellow{200, 200, 0};       // hue 60, halfway between 20 and 100
const Bytes210 kGreen{0, 200, 0};          // hue 120
const Bytes210 kOrange{200, 100, 0};       // hue 30
const Bytes210 kGrey{128, 128, 128};       // hue 0
const Bytes210 kRedBelowTurn{200, 0, 30};  // hue 352.006
const Bytes210 kBlack{0, 0, 0};

const BackgroundCase kCases[] = {
    // White counted twice, every other class once.
    {"OneWhitePixel", kBgra, 1, 1, {{255, 255, 255}}, 0xFFFFFF, 200.0 / 4, 2},
    {"HueFamilyTiedWithBlackGivesBlack", kBgra, 2, 1, {kRed, kBlack}, 0, 200.0 / 8, 2},
    {"BlackOverAWholeImage", kBgra, 2, 2, {kBlack}, 0, 500.0 / 16, 2},
    // A grey's hue 0 counts in family 20, whose mean hue 20 / 101 keeps 0 in its window.
    {"GreyCountsInFamilyTwenty", kBgra, 10, 10, {kGrey}, 0x808080, 10100.0 / 400, 200 * 20 / 101},
    // Family 20 holds both (mean hue 80 / 3): no hue in its window.
    {"HueSixtyCountsInFamilyTwenty", kBgra, 2, 1, {kRed, kYellow}, 0x0064C8, 300.0 / 8, 100},
    // Family 100 holds both (mean hue 280 / 3).
    {"HueSixtyCountsInFamilyHundred", kBgra, 2, 1, {kYellow, kGreen}, 0x00C864, 300.0 / 8, 100},
    // Hue 352.006 lies 27.994 from 20 round the circle: the family's mean hue is
    // (20 - 100 x 7.994) / 101, 27.994 / 101 from each pixel's.
    {"HueBelowTheTurnCountsInFamilyTwenty",
     kBgra,
     10,
     10,
     {kRedBelowTurn},
     0x1E00C8,
     10100.0 / 400,
     55},
    // Mean hue (100 + 4096 x 120) / 4097, 20 / 4097 from each pixel's; 20 / 101 at 10 x 10.
    {"UniformGreenLargeImage", kBgra, 64, 64, {kGreen}, 0x00C800, 409700.0 / 16384, 0},
    {"UniformGreenSmallImage", kBgra, 10, 10, {kGreen}, 0x00C800, 10100.0 / 400, 39},
    // Hues 0, 30, 0 and the start 20: mean 12.5, none within half a degree.
    {"SpreadHuesGiveTheFamilysMeanColour",
     kBgra,
     3,
     1,
     {kRed, kOrange, kRed},
     0x0021C8,
     400.0 / 12,
     100},
    // (V, U, Y) = (128, 128, 200) is R = G = B = 200, as the B, G, R, A grey beside it.
    {"AyuvGreyCountsAsItsColour", kAyuv, 1, 1, {{200, 128, 128}}, 0xC8C8C8, 200.0 / 4, 100},
    {"BgraGreyOfTheSameLevel", kBgra, 1, 1, {{200, 200, 200}}, 0xC8C8C8, 200.0 / 4, 100},
    // Y 100, U 192: R = 100, G = 100 - 352 x 64 / 1024 = 78, B = 100 + 1814 x 64 / 1024 =
    // 213; the colour is reported as R, G, B.
    {"AyuvColourIsReportedAsRgb", kAyuv, 1, 1, {{100, 192, 128}}, 0xD54E64, 200.0 / 4, 100},
};

// Rows `padding` bytes longer than their pixels, the extra bytes white: read as pixels
// they would make white the background.
constexpr int32_t kPadding = 12;

std::vector<BYTE> Fill(const BackgroundCase& c, int32_t pitch) {
    std::vector<BYTE> bytes(static_cast<size_t>(pitch * c.height), 0xFF);
    size_t next = 0;
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const Bytes210& p = c.pixels[next++ % c.pixels.size()];
            BYTE* at = bytes.data() + y * pitch + x * 4;
            at[0] = p.b0;
            at[1] = p.b1;
            at[2] = p.b2;
            at[3] = 0;
        }
    return bytes;
}

class BackgroundColour : public testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundColour, ChoosesTheClassAndItsColour) {
    const BackgroundCase& c = GetParam();
    const int32_t pitch = c.width * 4 + kPadding;
    const std::vector<BYTE> bytes = Fill(c, pitch);
    EngineHandle engine;
    EditRecord(engine.get(), &IVOM_Picture::GetOutput, &IVOM_Picture::SetOutput,
               [&](MetaOutput& out) { out.YUVFormat = c.format; });
    COLORREF colour = 0xDEADBEEF;
    double percent = -1.0;
    int32_t tolerance = -1;
    ASSERT_EQ(engine->DetectBackgroundColor(bytes.data(), c.width, c.height, pitch, &colour,
                                            &percent, &tolerance),
              S_OK);
    EXPECT_EQ(colour, c.colour);
    // The share is worked out in single precision.
    EXPECT_NEAR(percent, c.percent, 1e-5);
    EXPECT_EQ(tolerance, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackgroundColour, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadBackground {
    const char* name;
    bool nullBits;
    int32_t width, height, pitch;
    bool nullColour, nullPercent, nullTolerance;
    HRESULT expected;
};

// Test names say which case failed; its bytes would not.
void PrintTo(const BadBackground& c, std::ostream* os) { *os << c.name; }

const BadBackground kBadCases[] = {
    {"NullBits", true, 2, 2, 8, false, false, false, E_INVALIDARG},
    {"NoWidth", false, 0, 2, 8, false, false, false, E_INVALIDARG},
    {"NoHeight", false, 2, 0, 8, false, false, false, E_INVALIDARG},
    {"PitchShorterThanARow", false, 2, 2, 7, false, false, false, E_INVALIDARG},
    {"TallerThanTheBound", false, 1, 32769, 4, false, false, false, E_INVALIDARG},
    {"NullColour", false, 2, 2, 8, true, false, false, E_POINTER},
    {"NullPercent", false, 2, 2, 8, false, true, false, E_POINTER},
    {"NullTolerance", false, 2, 2, 8, false, false, true, E_POINTER},
};

class BadBackgroundArguments : public testing::TestWithParam<BadBackground> {};

TEST_P(BadBackgroundArguments, AreRefusedWithNothingWritten) {
    const BadBackground& c = GetParam();
    const std::vector<BYTE> bytes(2 * 2 * 4, 0x40);
    EngineHandle engine;
    COLORREF colour = 0xDEADBEEF;
    double percent = -1.0;
    int32_t tolerance = -1;
    EXPECT_EQ(engine->DetectBackgroundColor(c.nullBits ? nullptr : bytes.data(), c.width, c.height,
                                            c.pitch, c.nullColour ? nullptr : &colour,
                                            c.nullPercent ? nullptr : &percent,
                                            c.nullTolerance ? nullptr : &tolerance),
              c.expected);
    EXPECT_EQ(colour, 0xDEADBEEFu);
    EXPECT_EQ(percent, -1.0);
    EXPECT_EQ(tolerance, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBackgroundArguments, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
