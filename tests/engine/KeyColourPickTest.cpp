// Key-colour picking on a host's B, G, R, A image: the colour the region grown from the
// start pixel averages to, and which alpha bytes turn transparent. Each image is drawn as
// rows of letters, one a pixel, from the case's palette; every other byte of the buffer,
// the bytes beyond each row's pixels included, must be as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"

namespace {

struct Rgb {
    BYTE r, g, b;
};

constexpr BYTE kAlpha = 0x7F;
constexpr BYTE kCanary = 0xA5;

struct HostImage {
    int32_t width = 0, height = 0, pitch = 0;
    std::vector<BYTE> bytes;
    BYTE* Pixel(int32_t x, int32_t y) { return bytes.data() + y * pitch + x * 4; }
};

// The rows drawn with palette, each row `padding` bytes longer than its pixels.
HostImage Draw(const std::vector<std::string>& rows, const std::map<char, Rgb>& palette,
               int32_t padding) {
    HostImage image;
    image.width = static_cast<int32_t>(rows[0].size());
    image.height = static_cast<int32_t>(rows.size());
    image.pitch = image.width * 4 + padding;
    image.bytes.assign(static_cast<size_t>(image.pitch * image.height), kCanary);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb c = palette.at(rows[y][x]);
            BYTE* p = image.Pixel(x, y);
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
            p[3] = kAlpha;
        }
    return image;
}

struct PickCase {
    const char* name;
    std::map<char, Rgb> palette;
    std::vector<std::string> rows;
    int32_t x, y;
    int32_t padding;
    COLORREF expected;
    std::vector<std::string> cleared;  // 'x' where the alpha byte must become 0
};

// Test names say which case failed; its bytes would not.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

const Rgb kRed{200, 10, 10};
const Rgb kGreen{10, 200, 10};

const PickCase kCases[] = {
    {"OnePixelGivesItsOwnColourAndKeepsItsAlpha",
     {{'a', {90, 60, 30}}},
     {"a"},
     0,
     0,
     0,
     0x1E3C5A,
     {"."}},
    {"UniformColourClearsAllButTheStart",
     {{'r', kRed}},
     {"rrrrr", "rrrrr", "rrrrr", "rrrrr", "rrrrr"},
     2,
     2,
     8,
     0x0A0AC8,
     {"xxxxx", "xxxxx", "xx.xx", "xxxxx", "xxxxx"}},
    // 240 is not above the white limit: a grey key, whose band (100, 290) takes a near
    // white and a mid grey but not a grey of mean 100, and nothing beyond that.
    {"LightGreyKeyTakesItsBand",
     {{'L', {240, 240, 240}},
      {'W', {250, 250, 250}},
      {'G', {200, 200, 200}},
      {'g', {101, 101, 101}},
      {'d', {100, 100, 100}}},
     {"LWGgdG"},
     0,
     0,
     4,
     (240 + 250 + 200 + 101) / 4 * 0x010101u,
     {".xxx.."}},
    // Mean 25 with a tint: a grey key of band (-5, 245), from black to near white.
    {"DarkTintedGreyKeyTakesBlackToNearWhite",
     {{'s', {35, 20, 20}}, {'k', {0, 0, 0}}, {'h', {244, 244, 244}}, {'H', {245, 245, 245}}},
     {"skhHk"},
     0,
     0,
     0,
     (35 + 0 + 244) / 3 | (20 + 0 + 244) / 3 << 8 | (20 + 0 + 244) / 3 << 16,
     {".xx.."}},
    // Mean 165: band (60, 215).
    {"MidGreyKeyBandEndsFiftyAbove",
     {{'m', {165, 165, 165}},
      {'T', {215, 215, 215}},
      {'A', {214, 214, 214}},
      {'n', {61, 61, 61}},
      {'N', {60, 60, 60}}},
     {"TmAnN"},
     1,
     0,
     0,
     (165 + 214 + 61) / 3 * 0x010101u,
     {"..xx."}},
    {"BlackKeyStopsAtTheLimit",
     {{'k', {10, 10, 10}}, {'K', {34, 0, 34}}, {'j', {35, 0, 0}}},
     {"kKjK"},
     0,
     0,
     0,
     (10 + 34) / 2 | (10 + 0) / 2 << 8 | (10 + 34) / 2 << 16,
     {".x.."}},
    {"WhiteKeyStopsAtTheLimit",
     {{'w', {250, 250, 250}}, {'W', {241, 255, 241}}, {'v', {240, 255, 255}}},
     {"wWvW"},
     0,
     0,
     0,
     (250 + 241) / 2 | (250 + 255) / 2 << 8 | (250 + 241) / 2 << 16,
     {".x.."}},
    // Start hue 0 and mean 73: hue 14.7 degrees is taken, 28.3 is not; a mean 43 brighter
    // is taken, 52 brighter is not.
    {"ColourKeyTakesItsHueAndBrightnessWindows",
     {{'r', kRed},
      {'o', {200, 60, 10}},
      {'O', {200, 100, 10}},
      {'p', {250, 50, 50}},
      {'P', {255, 60, 60}}},
     {"OropP"},
     1,
     0,
     0,
     (200 + 200 + 250) / 3 | (10 + 60 + 50) / 3 << 8 | (10 + 10 + 50) / 3 << 16,
     {"..xx."}},
    // Hues 1.3 and 358.7 degrees lie 2.6 degrees apart round the circle.
    {"RedRegionAcrossHueZeroIsTakenWhole",
     {{'a', {200, 10, 5}}, {'b', {200, 5, 10}}, {'g', kGreen}},
     {"aabbg", "bbaag"},
     0,
     0,
     0,
     // Four of each: green and blue both sum to 60.
     200 | 60 / 8 << 8 | 60 / 8 << 16,
     {".xxx.", "xxxx."}},
    {"RegionBehindARingStaysOut",
     {{'r', kRed}, {'g', kGreen}},
     {"rrrrrrr", "rgggggr", "rgrrrgr", "rgrrrgr", "rgrrrgr", "rgggggr", "rrrrrrr"},
     3,
     3,
     12,
     0x0A0AC8,
     {".......", ".......", "..xxx..", "..x.x..", "..xxx..", ".......", "......."}},
};

class KeyColourPick : public testing::TestWithParam<PickCase> {};

TEST_P(KeyColourPick, AveragesTheGrownRegionAndClearsItsAlpha) {
    const PickCase& c = GetParam();
    HostImage image = Draw(c.rows, c.palette, c.padding);
    std::vector<BYTE> expected = image.bytes;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            if (c.cleared[y][x] == 'x') expected[y * image.pitch + x * 4 + 3] = 0;

    EngineHandle engine;
    COLORREF colour = 0xDEADBEEF;
    ASSERT_EQ(engine->PickKeyColor(image.bytes.data(), image.width, image.height, image.pitch,
                                   &colour, c.x, c.y),
              S_OK);
    EXPECT_EQ(colour, c.expected);
    EXPECT_EQ(image.bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyColourPick, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadPick {
    const char* name;
    bool nullBits;
    int32_t width, height, pitch;
    int32_t x, y;
    bool nullColour;
    bool pitchCase;  // packed rows, as GetPixelColor reads them, are fine
};

// Test names say which case failed; its bytes would not.
void PrintTo(const BadPick& c, std::ostream* os) { *os << c.name; }

// On a 4 x 4 buffer with packed rows; a size beyond the picture bound is refused before
// its rows, which the buffer does not hold, could be read.
const BadPick kBadPicks[] = {
    {"NullBits", true, 4, 4, 16, 0, 0, false, false},
    {"NoWidth", false, 0, 4, 16, 0, 0, false, false},
    {"NoHeight", false, 4, 0, 16, 0, 0, false, false},
    {"NegativeHeight", false, 4, -1, 16, 0, 0, false, false},
    {"WiderThanTheBound", false, 32769, 1, 32769 * 4, 0, 0, false, false},
    {"TooManyPixels", false, 32768, 16385, 32768 * 4, 0, 0, false, false},
    {"PitchShorterThanARow", false, 4, 4, 15, 0, 0, false, true},
    {"NegativePitch", false, 4, 4, -16, 0, 0, false, true},
    {"LeftOfTheImage", false, 4, 4, 16, -1, 0, false, false},
    {"RightOfTheImage", false, 4, 4, 16, 4, 0, false, false},
    {"AboveTheImage", false, 4, 4, 16, 0, -1, false, false},
    {"BelowTheImage", false, 4, 4, 16, 0, 4, false, false},
    {"NullColour", false, 4, 4, 16, 1, 1, true, false},
};

class BadPickArguments : public testing::TestWithParam<BadPick> {};

TEST_P(BadPickArguments, AreRefusedWithNothingWritten) {
    const BadPick& c = GetParam();
    std::vector<BYTE> bytes(4 * 4 * 4, 0x40);
    const std::vector<BYTE> before = bytes;
    EngineHandle engine;
    COLORREF colour = 0xDEADBEEF;
    BYTE* bits = c.nullBits ? nullptr : bytes.data();
    COLORREF* out = c.nullColour ? nullptr : &colour;
    EXPECT_EQ(engine->PickKeyColor(bits, c.width, c.height, c.pitch, out, c.x, c.y), E_INVALIDARG);
    if (!c.pitchCase) {
        EXPECT_EQ(engine->GetPixelColor(bits, c.width, c.height, out, c.x, c.y), E_INVALIDARG);
    }
    EXPECT_EQ(colour, 0xDEADBEEFu);
    EXPECT_EQ(bytes, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPickArguments, testing::ValuesIn(kBadPicks),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pixel of a large image joins the region: the queue holds them all at once.
TEST(KeyColourPickLarge, TakesAWholeUniformImage) {
    constexpr int32_t kSide = 1024;
    HostImage image =
        Draw(std::vector<std::string>(kSide, std::string(kSide, 'r')), {{'r', kRed}}, 0);
    EngineHandle engine;
    COLORREF colour = 0;
    ASSERT_EQ(
        engine->PickKeyColor(image.bytes.data(), kSide, kSide, image.pitch, &colour, 0, kSide - 1),
        S_OK);
    EXPECT_EQ(colour, 0x0A0AC8u);
    int64_t cleared = 0;
    for (size_t i = 3; i < image.bytes.size(); i += 4) cleared += image.bytes[i] == 0;
    EXPECT_EQ(cleared, int64_t{kSide} * kSide - 1);
    EXPECT_EQ(image.Pixel(0, kSide - 1)[3], kAlpha);
}

TEST(PixelColour, ReadsRedGreenBlueOfPackedRowsAndIgnoresAlpha) {
    // 3 x 2, packed: pixel (2, 1) starts at byte (1 x 3 + 2) x 4 = 20.
    std::vector<BYTE> bytes(3 * 2 * 4, 0xFF);
    const BYTE pixel[4] = {0x10, 0x20, 0x30, 0x00};
    std::copy(pixel, pixel + 4, bytes.begin() + 20);
    EngineHandle engine;
    COLORREF colour = 0;
    ASSERT_EQ(engine->GetPixelColor(bytes.data(), 3, 2, &colour, 2, 1), S_OK);
    EXPECT_EQ(colour, 0x102030u);
    ASSERT_EQ(engine->GetPixelColor(bytes.data(), 3, 2, &colour, 0, 0), S_OK);
    EXPECT_EQ(colour, 0xFFFFFFu);
}

}  // namespace
