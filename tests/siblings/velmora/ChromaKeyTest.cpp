// The module's chroma keyer on pictures whose answer is plain by eye: the key colour goes,
// colours far from it stay, the edge between falls off monotonically, and alpha never
// rises. Key records are worked out here from the key colour with the module's matrix,
// as the engine derives them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

namespace {

// Pixels are written as alpha, red, green, blue from the top byte down, which in memory is the
// order B, G, R, A.
constexpr uint32_t kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u, kWhite = 0xFFFFFFFFu,
                   kMidGrey = 0xFF808080u;
constexpr float kDegree = 3.14159265f / 180.f;

// Nothing is clamped, so each part must be 0..255 or it spills into the next channel. Rgb(60, 200,
// 60) gives 0xFF3CC83C.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
    return a << 24 | r << 16 | g << 8 | b;
}
// Works for AYUV pictures too, because both formats keep alpha in the top byte.
BYTE AlphaOf(uint32_t pixel) { return BYTE(pixel >> 24); }
// The cast drops the red and alpha bits that the shift leaves above green. Meaningful only for
// BGRA pixels.
BYTE GreenOf(uint32_t pixel) { return BYTE(pixel >> 8); }

// Builds a key from a colour, applies it in place to a picture in either format, and supplies the
// shared test ramp. The tests take a copy before keying, because the original pixels are gone
// afterwards.
class ChromaKeyTest : public VelmoraTest {
protected:
    // The key of a colour: its chroma's angle and length, its luma, class 0 for a colour
    // without chroma.
    VelmoraChromaKey KeyOf(uint8_t r, uint8_t g, uint8_t b, uint32_t algorithm, float hueDegrees,
                           int32_t saturationRange, float sharpness = 1.5f) {
        int32_t y = 0, u = 0, v = 0;
        // Uses the module's own conversion, so key and pixels agree on the matrix. EXPECT rather
        // than ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(velmora().RgbToYuv(r, g, b, &y, &u, &v), S_OK);
        VelmoraChromaKey key{};
        key.Algorithm = algorithm;
        // U and V are centred on 128, so subtracting it gives a vector whose angle is the hue, in
        // radians from -pi to pi.
        key.KeyHue = std::atan2(float(v - 128), float(u - 128));
        // The length is cut to a whole number, not rounded. Offsets of 3 and 4 give 5, which still
        // counts as no chroma below.
        key.KeySaturation =
            int32_t(std::sqrt(double((u - 128) * (u - 128) + (v - 128) * (v - 128))));
        key.KeyLuma = y;
        // At a length of 5 or less the hue angle is mostly rounding noise, so such a colour gets
        // class 0 and is keyed by luma.
        key.KeyClass = key.KeySaturation <= 5 ? 0 : 2;
        key.RangeHRadians = hueDegrees * kDegree;
        key.RangeS = saturationRange;
        // The luma tolerance, separate from the saturation range passed in. A test that wants
        // another value sets it after this call.
        key.Range = 20;
        key.EdgeSharpness = sharpness;
        return key;
    }
    // The green key shared by most tests: 40 degrees of hue and a saturation range of 60.
    VelmoraChromaKey GreenKey(uint32_t algorithm, float sharpness = 1.5f) {
        return KeyOf(0, 255, 0, algorithm, 40.f, 60, sharpness);
    }
    // The image record refers to the picture's own pixels, so the keyer's changes appear in the
    // picture passed in.
    HRESULT Key(TestPicture& picture, const VelmoraChromaKey& key, uint32_t format = kVelmoraBgra) {
        VelmoraImage image = ImageOf(picture);
        return velmora().ApplyChromaKey(&image, &key, format);
    }
    TestPicture ToAyuv(const TestPicture& bgra) {
        // Copying first gives the result the same size, pitch and row padding; the conversion then
        // overwrites the pixels.
        TestPicture ayuv = bgra;
        EXPECT_EQ(velmora().ConvertToAyuv(bgra.data(), bgra.width, bgra.height, bgra.pitch,
                                          ayuv.data(), ayuv.pitch),
                  S_OK);
        return ayuv;
    }
    // Green to red through the hues between: G falls as R rises.
    static TestPicture Ramp() {
        // Red and green add up to 255 and blue is 0, so x = 0 is pure green, x = 100 is (100, 155,
        // 0) and x = 255 is pure red.
        TestPicture ramp(256, 1, 12);
        for (uint32_t i = 0; i < 256; ++i) ramp.SetPixel(int32_t(i), 0, Rgb(i, 255 - i, 0));
        return ramp;
    }
};

// Tests loop over both, so a rule checked there holds for either algorithm unless the test treats
// one apart.
const uint32_t kAlgorithms[] = {kVelmoraKeyHueSaturation, kVelmoraKeyChromaPlane};

TEST_F(ChromaKeyTest, TheKeyColourGoesAndColoursFarFromItStay) {
    const struct {
        uint32_t colour;
        bool keyed;
    } rows[] = {{kGreen, true}, {kRed, false}, {kWhite, false}, {kMidGrey, false}};
    for (uint32_t algorithm : kAlgorithms)
        for (uint32_t format : {kVelmoraBgra, kVelmoraAyuv}) {
            // One column for each colour, repeated over three rows so that the pitch and the
            // padding between rows come into play.
            TestPicture bgra(int32_t(std::size(rows)), 3, 8);
            for (int32_t x = 0; x < bgra.width; ++x)
                for (int32_t y = 0; y < 3; ++y) bgra.SetPixel(x, y, rows[x].colour);
            TestPicture picture = format == kVelmoraAyuv ? ToAyuv(bgra) : bgra;
            // Copied after the conversion, so kept pixels are compared in the format that was
            // keyed, without conversion rounding.
            const TestPicture before = picture;
            ASSERT_EQ(Key(picture, GreenKey(algorithm), format), S_OK);
            for (int32_t x = 0; x < picture.width; ++x)
                for (int32_t y = 0; y < 3; ++y) {
                    // For a keyed pixel only alpha is checked, while a kept pixel must match in
                    // all four bytes.
                    if (rows[x].keyed)
                        EXPECT_EQ(AlphaOf(picture.Pixel(x, y)), 0) << algorithm << " " << x;
                    else
                        EXPECT_EQ(picture.Pixel(x, y), before.Pixel(x, y)) << algorithm << " " << x;
                }
            // The bytes between rows are not the keyer's.
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t i = 0; i < 8; ++i)
                    EXPECT_EQ(picture.at(picture.width, y)[i], TestPicture::kRowPadding);
        }
}

TEST_F(ChromaKeyTest, AlphaRisesMonotonicallyAlongAHueRampAwayFromTheKey) {
    for (uint32_t algorithm : kAlgorithms) {
        TestPicture ramp = Ramp();
        ASSERT_EQ(Key(ramp, GreenKey(algorithm)), S_OK);
        EXPECT_EQ(AlphaOf(ramp.Pixel(0, 0)), 0) << algorithm;
        EXPECT_EQ(AlphaOf(ramp.Pixel(255, 0)), 255) << algorithm;
        // Counts pixels that are neither gone nor fully kept. Without it, a hard cut from 0 to 255
        // would also pass as monotonic.
        int partly = 0;
        for (int32_t x = 1; x < 256; ++x) {
            EXPECT_GE(AlphaOf(ramp.Pixel(x, 0)), AlphaOf(ramp.Pixel(x - 1, 0)))
                << algorithm << " at " << x;
            partly += AlphaOf(ramp.Pixel(x, 0)) > 0 && AlphaOf(ramp.Pixel(x, 0)) < 255;
        }
        EXPECT_GT(partly, 0) << algorithm;
    }
}

TEST_F(ChromaKeyTest, ASharperEdgeHasANarrowerTransition) {
    for (uint32_t algorithm : kAlgorithms) {
        // Starts far above the 256 pixels of the ramp, so the first sharpness always passes and
        // each later one must be strictly narrower than the one before.
        int previous = 1 << 30;
        for (float sharpness : {0.f, 1.5f, 6.f}) {
            // A new ramp for each sharpness, since keying changes the picture in place.
            TestPicture ramp = Ramp();
            ASSERT_EQ(Key(ramp, GreenKey(algorithm, sharpness)), S_OK);
            int partly = 0;
            for (int32_t x = 0; x < 256; ++x)
                partly += AlphaOf(ramp.Pixel(x, 0)) > 0 && AlphaOf(ramp.Pixel(x, 0)) < 255;
            EXPECT_LT(partly, previous) << algorithm << " sharpness " << sharpness;
            previous = partly;
        }
    }
}

// (60, 200, 60) lies just outside a saturation range of 50 from pure green: kept by both
// algorithms, and the chroma-plane keyer takes the green spill out of it.
TEST_F(ChromaKeyTest, TheChromaPlaneKeyerTakesGreenSpillOutOfKeptPixelsAndLeavesRed) {
    for (uint32_t format : {kVelmoraBgra, kVelmoraAyuv}) {
        TestPicture bgra(2, 1);
        bgra.SetPixel(0, 0, Rgb(60, 200, 60));
        // Red is the control: it holds no green spill, so it must come through both algorithms
        // unchanged.
        bgra.SetPixel(1, 0, kRed);
        for (uint32_t algorithm : kAlgorithms) {
            TestPicture picture = format == kVelmoraAyuv ? ToAyuv(bgra) : bgra;
            const TestPicture before = picture;
            // Uses a saturation range of 50 where the shared green key has 60, because the test
            // needs the first pixel kept and not partly keyed.
            ASSERT_EQ(Key(picture, KeyOf(0, 255, 0, algorithm, 40.f, 50), format), S_OK);
            EXPECT_EQ(AlphaOf(picture.Pixel(0, 0)), 255) << algorithm;
            EXPECT_EQ(picture.Pixel(1, 0), before.Pixel(1, 0)) << algorithm;
            if (algorithm == kVelmoraKeyHueSaturation) {
                // The hue and saturation keyer changes alpha only, so the spill stays in the
                // colour.
                EXPECT_EQ(picture.Pixel(0, 0), before.Pixel(0, 0));
            } else if (format == kVelmoraBgra) {
                // Weakening the chroma at constant luma pulls the colour towards grey: green must
                // fall below 190 while red and blue rise above 60.
                EXPECT_LT(GreenOf(picture.Pixel(0, 0)), 200 - 10);
                EXPECT_GT(BYTE(picture.Pixel(0, 0) >> 16), 60);  // red
                EXPECT_GT(BYTE(picture.Pixel(0, 0)), 60);        // blue
                // The starting luma is 17.94 + 117.4 + 6.84 = 142.18. The allowance of 1.5 covers
                // rounding in the three channels.
                EXPECT_NEAR(0.299 * BYTE(picture.Pixel(0, 0) >> 16) +
                                0.587 * GreenOf(picture.Pixel(0, 0)) +
                                0.114 * BYTE(picture.Pixel(0, 0)),
                            0.299 * 60 + 0.587 * 200 + 0.114 * 60, 1.5)
                    << "luma stays";
            } else {
                // Green's chroma is low U and low V: both move towards 128, luma stays.
                EXPECT_GT(picture.at(0, 0)[0], before.at(0, 0)[0] + 5);
                EXPECT_GT(picture.at(0, 0)[1], before.at(0, 0)[1] + 5);
                // Bytes 0 and 1 hold the chroma and byte 2 the luma. Luma must match exactly,
                // since AYUV needs no trip back through RGB.
                EXPECT_EQ(picture.at(0, 0)[2], before.at(0, 0)[2]);
            }
        }
    }
}

TEST_F(ChromaKeyTest, BgraAndAyuvGiveTheSameAlpha) {
    TestPicture bgra = Ramp();
    std::mt19937 random(3);
    TestPicture noise(64, 16, 4);
    // Setting the top bit keeps alpha at 128..255, so every noise pixel has alpha to lose. Writing
    // pixel by pixel leaves the row padding alone.
    for (int32_t y = 0; y < noise.height; ++y)
        for (int32_t x = 0; x < noise.width; ++x)
            noise.SetPixel(x, y, uint32_t(random()) | 0x80000000u);
    // The ramp follows one line of hues without blue, and the noise adds colours from the whole
    // range.
    for (const TestPicture* source : {&bgra, &noise})
        for (uint32_t algorithm : kAlgorithms) {
            TestPicture asBgra = *source;
            TestPicture asAyuv = ToAyuv(*source);
            ASSERT_EQ(Key(asBgra, GreenKey(algorithm)), S_OK);
            ASSERT_EQ(Key(asAyuv, GreenKey(algorithm), kVelmoraAyuv), S_OK);
            // A difference of 1 is allowed, because the AYUV picture was rounded to whole bytes
            // before it was keyed.
            for (int32_t y = 0; y < source->height; ++y)
                for (int32_t x = 0; x < source->width; ++x)
                    EXPECT_NEAR(AlphaOf(asBgra.Pixel(x, y)), AlphaOf(asAyuv.Pixel(x, y)), 1)
                        << algorithm << " at " << x << "," << y;
        }
}

// A grey key has no usable hue, so pixels are judged by their distance in luma: 0 goes, 30 is
// beyond the range of 20 and stays, and 14 is partly removed. Green must stay as well.
TEST_F(ChromaKeyTest, AKeyWithoutChromaKeysByLuma) {
    for (uint32_t algorithm : kAlgorithms) {
        TestPicture picture(4, 1);
        picture.SetPixel(0, 0, kMidGrey);
        picture.SetPixel(1, 0, OpaqueGrey(0x80 + 30));
        picture.SetPixel(2, 0, kGreen);
        picture.SetPixel(3, 0, OpaqueGrey(0x80 + 14));  // inside the range of 20, in its soft band
        const TestPicture before = picture;
        // The last argument is the saturation range. The luma range of 20 that decides this test
        // is the one KeyOf sets itself.
        ASSERT_EQ(Key(picture, KeyOf(0x80, 0x80, 0x80, algorithm, 40.f, 20)), S_OK);
        EXPECT_EQ(AlphaOf(picture.Pixel(0, 0)), 0) << algorithm;
        EXPECT_EQ(picture.Pixel(1, 0), before.Pixel(1, 0)) << algorithm;
        EXPECT_EQ(picture.Pixel(2, 0), before.Pixel(2, 0)) << algorithm;
        // 14 / 20 is 0.7 of the range, with the band from 0.6: strength (1 - 0.7) / 0.4.
        EXPECT_NEAR(AlphaOf(picture.Pixel(3, 0)), 255 * (1 - 0.75), 1) << algorithm;
    }
}

TEST_F(ChromaKeyTest, NoAlphaEverRisesAndTransparentPixelsStayAsTheyWere) {
    std::mt19937 random(27);
    // Algorithm alternates every round and format every two, so each of the four pairings gets 10
    // rounds.
    for (int round = 0; round < 40; ++round) {
        TestPicture picture(37, 5, 4);
        // Fills the padding too, and gives every pixel a random alpha that may be 0.
        for (BYTE& b : picture.bytes) b = BYTE(random());
        VelmoraChromaKey key =
            KeyOf(BYTE(random()), BYTE(random()), BYTE(random()), kAlgorithms[round % 2],
                  float(random() % 200), int32_t(random() % 120), float(random() % 50) / 10.f);
        // Replaces the fixed 20 with 0..59, so an empty luma range can come up too.
        key.Range = int32_t(random() % 60);
        const uint32_t format = round % 4 < 2 ? kVelmoraBgra : kVelmoraAyuv;
        const TestPicture before = picture;
        ASSERT_EQ(Key(picture, key, format), S_OK);
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                EXPECT_LE(AlphaOf(picture.Pixel(x, y)), AlphaOf(before.Pixel(x, y)));
                // Colour must survive where the pixel was already transparent or where the
                // algorithm touches alpha only. The chroma-plane keyer may recolour the other
                // pixels, so they are left out here.
                if (AlphaOf(before.Pixel(x, y)) == 0 || key.Algorithm == kVelmoraKeyHueSaturation) {
                    EXPECT_EQ(picture.Pixel(x, y) & 0xFFFFFFu, before.Pixel(x, y) & 0xFFFFFFu);
                }
            }
        // Padding is compared with the copy, not with the usual padding value, because it was
        // filled with noise.
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t i = 0; i < 4; ++i)
                EXPECT_EQ(picture.at(picture.width, y)[i], before.at(picture.width, y)[i]);
    }
}

TEST_F(ChromaKeyTest, BadArgumentsAreRefusedAndChangeNothing) {
    TestPicture picture(4, 3, 4);
    picture.Fill(kGreen);
    const TestPicture before = picture;
    const VelmoraChromaKey green = GreenKey(kVelmoraKeyChromaPlane);
    // Makes a valid image record and lets the caller spoil one field. Unless that field is the
    // pointer, it still refers to the real picture, so a write before the refusal would show.
    const auto image = [&](auto edit) {
        VelmoraImage i = ImageOf(picture);
        edit(i);
        return i;
    };
    // Each row has a single fault. A pitch of 15 is one byte short of four 4-byte pixels, and
    // algorithms 0 and 3 lie just either side of the accepted ones.
    const struct {
        const char* name;
        VelmoraImage image;
        uint32_t algorithm, format;
    } rows[] = {
        {"null pixels", image([](VelmoraImage& i) { i.Pixels = nullptr; }), 2, kVelmoraBgra},
        {"no width", image([](VelmoraImage& i) { i.Width = 0; }), 2, kVelmoraBgra},
        {"negative height", image([](VelmoraImage& i) { i.Height = -1; }), 2, kVelmoraBgra},
        {"pitch short of the row", image([](VelmoraImage& i) { i.Pitch = 15; }), 2, kVelmoraBgra},
        {"three-byte pixels", image([](VelmoraImage& i) { i.BytesPerPixel = 3; }), 2, kVelmoraBgra},
        {"unknown format", image([](VelmoraImage&) {}), 2, 3},
        {"algorithm 0", image([](VelmoraImage&) {}), 0, kVelmoraBgra},
        {"algorithm 3", image([](VelmoraImage&) {}), 3, kVelmoraAyuv},
    };
    for (const auto& row : rows) {
        // Works on copies because the table is const and the call takes a pointer to an image it
        // may modify.
        VelmoraImage i = row.image;
        VelmoraChromaKey key = green;
        key.Algorithm = row.algorithm;
        EXPECT_EQ(velmora().ApplyChromaKey(&i, &key, row.format), E_INVALIDARG) << row.name;
        EXPECT_EQ(picture.bytes, before.bytes) << row.name;
    }
    // With a valid image and a valid key at hand, the null pointer is the only reason left for
    // each refusal below.
    VelmoraImage valid = image([](VelmoraImage&) {});
    EXPECT_EQ(velmora().ApplyChromaKey(nullptr, &green, kVelmoraBgra), E_INVALIDARG);
    EXPECT_EQ(velmora().ApplyChromaKey(&valid, nullptr, kVelmoraBgra), E_INVALIDARG);
    EXPECT_EQ(picture.bytes, before.bytes);
}

}  // namespace
