// The legacy chroma keyer: its falloff table, its key classes and their rules on AYUV
// pixels (whose Y and chroma are exact), the four-pixel path of a colour key, and the
// arguments it refuses. Expected alphas are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "render/keying/KeyMath.h"
#include "render/keying/LegacyFalloff.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/VelmoraStub.h"

namespace {

// The engine's module for the conversions, reporting the level a test asks for.
class LevelVelmora : public VelmoraStub {
public:
    LevelVelmora(Velmora* real, int32_t level) : real_(real), level_(level) {}
    int32_t GetCapabilityLevel() override { return level_; }
    HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) override {
        return real_->RgbToYuv(r, g, b, y, u, v);
    }
    HRESULT RgbToYuv4(const BYTE* pixels, int32_t* y, int32_t* u, int32_t* v) noexcept override {
        return real_->RgbToYuv4(pixels, y, u, v);
    }

private:
    Velmora* real_;
    int32_t level_;
};

// The same, converting whole rows too.
class RowVelmora : public LevelVelmora {
public:
    RowVelmora(Velmora* real, int32_t level) : LevelVelmora(real, level), real_(real) {}
    HRESULT ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                          BYTE* dst, int32_t dstPitch) override {
        return real_->ConvertToAyuv(src, width, height, srcPitch, dst, dstPitch);
    }

private:
    Velmora* real_;
};

constexpr COLORREF Key(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Bytes V, U, Y, A.
uint32_t Ayuv(uint32_t y, uint32_t u, uint32_t v, uint32_t a) {
    return a << 24 | y << 16 | u << 8 | v;
}

class LegacyChromaKeyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(real_, nullptr); }
    void TearDown() override { picture().Velmora = real_; }
    CPicture& picture() { return *engine_.picture(); }
    void UseLevel(int32_t level, uint32_t yuvFormat, bool convertsRows = false) {
        if (convertsRows)
            fake_ = std::make_unique<RowVelmora>(real_, level);
        else
            fake_ = std::make_unique<LevelVelmora>(real_, level);
        picture().Velmora = fake_.get();
        picture().Output.YUVFormat = yuvFormat;
    }
    // One row of pixels with four canary bytes after it.
    HRESULT KeyRow(std::vector<uint32_t>& pixels, COLORREF key, int32_t tolerance) {
        const int32_t width = int32_t(pixels.size()) - 1;
        return picture().ApplyLegacyChromaKey(reinterpret_cast<BYTE*>(pixels.data()), width, 1,
                                              width * 4, key, tolerance);
    }

    EngineHandle engine_;
    Velmora* real_ = engine_.picture()->Velmora;
    std::unique_ptr<LevelVelmora> fake_;
};

TEST(LegacyFalloffTest, TheCurveKeepsSmallValuesNearZeroAndEndsAt255) {
    BYTE table[256];
    BuildLegacyFalloff(table);
    for (int32_t v = 0; v <= 18; ++v) EXPECT_EQ(table[v], 0) << v;
    const struct {
        int32_t v;
        BYTE alpha;
    } rows[] = {{19, 1},    {50, 11},   {100, 59},  {128, 97}, {150, 129},
                {200, 196}, {230, 231}, {254, 254}, {255, 255}};
    for (const auto& row : rows) EXPECT_EQ(table[row.v], row.alpha) << row.v;
    for (int32_t v = 1; v < 256; ++v) EXPECT_GE(table[v], table[v - 1]) << v;
}

TEST(KeyMathTest, PowersHuesAndTheirEdges) {
    EXPECT_EQ(PowInt(0.5f, 4), 0.0625f);
    EXPECT_EQ(PowInt(3.0f, 0), 1.0f);
    EXPECT_EQ(PowInt(2.0f, -3), 0.125f);
    EXPECT_EQ(PowInt(-2.0f, 3), -8.0f);
    EXPECT_EQ(PowInt(1.0f, INT32_MIN), 1.0f);
    EXPECT_EQ(PowF(4.0f, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(HueAngleOfUV(128, 200), 0.0f);        // along +U
    EXPECT_FLOAT_EQ(HueAngleOfUV(200, 128), 1.5707964f);  // along +V
    EXPECT_FLOAT_EQ(HueAngleOfUV(128, 50), 3.1415927f);   // along -U
    EXPECT_FLOAT_EQ(HueAngleOfUV(50, 128), -1.5707964f);
}

// Key classes and their rules, one AYUV pixel each.
TEST_F(LegacyChromaKeyTest, EachKeyClassKeysByItsRule) {
    const struct {
        const char* name;
        COLORREF key;
        int32_t tolerance;
        uint32_t pixel;
        BYTE alpha;
    } rows[] = {
        // Black (20, 20, 20) at 100: limit 50. Y 25: f 0.5 -> 0.0625, T[15]; Y 40: T[204].
        {"black, deep", Key(20, 20, 20), 100, Ayuv(25, 134, 136, 255), 0},
        {"black, near the limit", Key(20, 20, 20), 100, Ayuv(40, 134, 136, 255), 201},
        {"black, too much chroma", Key(20, 20, 20), 100, Ayuv(25, 150, 150, 255), 255},
        // White (250, 250, 250) at 10: limit 245. Y 250, chroma 20: f 0.5 -> T[12].
        {"white", Key(250, 250, 250), 10, Ayuv(250, 140, 144, 200), 0},
        {"white, at the limit", Key(250, 250, 250), 10, Ayuv(245, 140, 144, 200), 200},
        // (100, 130, 100) differs by exactly 30: a colour key, which ignores luma, so the
        // key's own chroma at Y 10 goes. At a difference of 29 it is a grey key, which
        // leaves a pixel darker than 30 alone.
        {"difference 30 is a colour", Key(100, 130, 100), 20, Ayuv(10, 118, 115, 255), 0},
        {"difference 29 is a grey", Key(100, 129, 100), 20, Ayuv(10, 118, 115, 255), 255},
        // (100, 108, 100) differs by exactly 8: a tinted grey, which refuses the opposite
        // hue; (100, 107, 100) is neutral and keys the same pixel by luma alone.
        {"difference 8 is tinted", Key(100, 108, 100), 10, Ayuv(105, 131, 131, 255), 255},
        {"difference 7 is neutral", Key(100, 107, 100), 10, Ayuv(104, 131, 131, 255), 0},
        // Neutral grey (100, 100, 100) at 10: dY 15 of 20 -> f 0.5625, T[143] = 118.
        {"grey, soft band", Key(100, 100, 100), 10, Ayuv(115, 128, 128, 255), 118},
        // Tolerance 0: black and white keys admit nothing, a grey key its own Y only, a
        // colour key its own hue and chroma only.
        {"black at 0", Key(20, 20, 20), 0, Ayuv(0, 128, 128, 255), 255},
        {"white at 0", Key(250, 250, 250), 0, Ayuv(255, 128, 128, 255), 255},
        {"grey at 0, own luma", Key(100, 100, 100), 0, Ayuv(100, 128, 128, 255), 0},
        {"grey at 0, next luma", Key(100, 100, 100), 0, Ayuv(101, 128, 128, 255), 255},
        {"colour at 0, own chroma", Key(40, 100, 40), 0, Ayuv(75, 108, 103, 255), 0},
        {"colour at 0, next hue", Key(40, 100, 40), 0, Ayuv(75, 108, 104, 255), 255},
        // A key of hue 3.1 ((U, V) - 128 = (-48, 2)) and a pixel of hue -3.1 (-48, -2) are
        // 0.083 apart, within the window of 30 (0.471): r 0.18, f 0.031, T[7].
        {"hues wrap at pi", Key(87, 100, 0), 30, Ayuv(85, 80, 126, 255), 0},
        {"opposite hue", Key(87, 100, 0), 30, Ayuv(85, 176, 128, 255), 255},
        // A transparent pixel stays transparent whatever its colour.
        {"transparent", Key(40, 100, 40), 100, Ayuv(75, 108, 103, 0), 0},
    };
    UseLevel(3, 1);
    for (const auto& row : rows) {
        std::vector<uint32_t> pixels = {row.pixel, 0xA5A5A5A5u};
        ASSERT_EQ(KeyRow(pixels, row.key, row.tolerance), S_OK) << row.name;
        EXPECT_EQ(pixels[0] >> 24, row.alpha) << row.name;
        EXPECT_EQ(pixels[0] & 0xFFFFFFu, row.pixel & 0xFFFFFFu) << row.name;
        EXPECT_EQ(pixels[1], 0xA5A5A5A5u) << row.name;
    }
}

// (60, 73, 62) has chroma (-3, -6): 6.708, 7 rounded in single precision and 6 truncated
// from double precision. Under the colour key (40, 100, 40) at 100 chroma 7 qualifies and
// is cleared (r 0.13); chroma 6 is below the colour rule's minimum of 7 and stays.
TEST_F(LegacyChromaKeyTest, FourPixelsAtATimeRoundTheirChroma) {
    int32_t y = 0, u = 0, v = 0;
    ASSERT_EQ(real_->RgbToYuv(60, 73, 62, &y, &u, &v), S_OK);
    ASSERT_EQ(u - 128, -3);
    ASSERT_EQ(v - 128, -6);
    const struct {
        int32_t level;
        BYTE alphas[6];
    } rows[] = {{3, {0, 0, 0, 0, 255, 255}}, {0, {255, 255, 255, 255, 255, 255}}};
    for (const auto& row : rows) {
        UseLevel(row.level, 0);
        std::vector<uint32_t> pixels(7, 0xFF3C493Eu);
        pixels[6] = 0xA5A5A5A5u;
        ASSERT_EQ(KeyRow(pixels, Key(40, 100, 40), 100), S_OK);
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(pixels[x] >> 24, row.alphas[x]) << "level " << row.level << " pixel " << x;
            EXPECT_EQ(pixels[x] & 0xFFFFFFu, 0x3C493Eu);
        }
        EXPECT_EQ(pixels[6], 0xA5A5A5A5u);
    }
}

// A BGRA picture of rows padded with canaries: the padding is never read or written.
TEST_F(LegacyChromaKeyTest, TheBytesBetweenRowsStayAsTheyWere) {
    for (int32_t level : {0, 3}) {
        UseLevel(level, 0);
        constexpr int32_t kW = 7, kH = 3, kPitch = kW * 4 + 12;
        std::vector<BYTE> bytes(kPitch * kH, 0xA5);
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const uint32_t green = 0xFF00FF00u;
                std::memcpy(&bytes[y * kPitch + x * 4], &green, 4);
            }
        ASSERT_EQ(picture().ApplyLegacyChromaKey(bytes.data(), kW, kH, kPitch, Key(0, 255, 0), 40),
                  S_OK);
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) EXPECT_EQ(bytes[y * kPitch + x * 4 + 3], 0);
            for (int32_t i = kW * 4; i < kPitch; ++i) EXPECT_EQ(bytes[y * kPitch + i], 0xA5);
        }
    }
}

// The module converts whole runs of a row where it can; a module that only converts single
// pixels and groups of four (the fake above) has them keyed one by one. Both give the same
// bytes, for every class, both pixel formats and both levels, on random pictures of an odd
// width (a ragged last group and run), row 0 made of the tests' special pixels.
TEST_F(LegacyChromaKeyTest, RowConversionKeysAsPixelByPixelDoes) {
    constexpr int32_t kW = 263, kH = 5, kPitch = kW * 4 + 8;
    std::mt19937 random(27);
    std::vector<BYTE> original(size_t(kPitch) * kH);
    for (BYTE& byte : original) byte = BYTE(random());
    const uint32_t special[] = {0xFF3C493Eu,
                                Ayuv(25, 134, 136, 255),
                                Ayuv(250, 140, 144, 200),
                                Ayuv(10, 118, 115, 255),
                                Ayuv(105, 131, 131, 255),
                                Ayuv(85, 80, 126, 255),
                                0xFF00FF00u,
                                0x00FF00FFu};
    // Row 0 holds them one after another, so that each falls at every place of a group.
    for (int32_t x = 0; x < kW; ++x)
        std::memcpy(&original[x * 4], &special[x % std::size(special)], 4);
    const struct {
        COLORREF key;
        int32_t tolerance;
    } keys[] = {{Key(20, 20, 20), 100},   {Key(250, 250, 250), 10}, {Key(100, 100, 100), 60},
                {Key(100, 108, 100), 90}, {Key(40, 100, 40), 100},  {Key(0, 255, 0), 40},
                {Key(87, 100, 0), 30},    {Key(40, 100, 40), 0}};
    for (const auto& key : keys)
        for (int32_t level : {0, 3})
            for (uint32_t format : {0u, 1u}) {
                std::vector<BYTE> byRuns = original, oneByOne = original;
                UseLevel(level, format, true);
                ASSERT_EQ(picture().ApplyLegacyChromaKey(byRuns.data(), kW, kH, kPitch, key.key,
                                                         key.tolerance),
                          S_OK);
                UseLevel(level, format);
                ASSERT_EQ(picture().ApplyLegacyChromaKey(oneByOne.data(), kW, kH, kPitch, key.key,
                                                         key.tolerance),
                          S_OK);
                EXPECT_EQ(byRuns, oneByOne)
                    << key.key << " level " << level << " format " << format;
            }
}

TEST_F(LegacyChromaKeyTest, BadArgumentsAreRefusedAndChangeNothing) {
    UseLevel(3, 0);
    std::vector<BYTE> bytes(64, 0x7F);
    const std::vector<BYTE> before = bytes;
    const struct {
        const char* name;
        BYTE* bits;
        int32_t width, height, pitch, tolerance;
    } rows[] = {
        {"null", nullptr, 2, 2, 8, 10},
        {"no width", bytes.data(), 0, 2, 8, 10},
        {"no height", bytes.data(), 2, 0, 8, 10},
        {"short pitch", bytes.data(), 2, 2, 7, 10},
        {"negative pitch", bytes.data(), 2, 2, -8, 10},
        {"negative tolerance", bytes.data(), 2, 2, 8, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(picture().ApplyLegacyChromaKey(row.bits, row.width, row.height, row.pitch,
                                                 Key(0x7F, 0x7F, 0x7F), row.tolerance),
                  E_INVALIDARG)
            << row.name;
        EXPECT_EQ(bytes, before) << row.name;
    }
}

}  // namespace
