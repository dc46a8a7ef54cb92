// A blur split into its row phase and its column phase, each cut into bands of any height
// or width, gives exactly the bytes of the whole blur; bands beyond the area are refused
// without a write.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "siblings/velmora/LoadedVelmora.h"

namespace {

using WholeBlurFn = HRESULT (Velmora::*)(BYTE*, int32_t, int32_t, int32_t, float) noexcept;

// Ties each whole blur to the kind number that the band calls take instead, so one test body can
// run both routes on the same bytes.
struct Kind {
    const char* name;
    uint32_t kind;
    WholeBlurFn whole;
    // Sets the row size of the test pictures, and only a value of 4 gets the alpha blocks, since a
    // mask has no separate alpha byte.
    int32_t bytesPerPixel;
};

const Kind kKinds[] = {{"BlurImage", kVelmoraBlurImage, &Velmora::BlurImage, 4},
                       {"BlurImageFast", kVelmoraBlurImageFast, &Velmora::BlurImageFast, 4},
                       {"BlurMask", kVelmoraBlurMask, &Velmora::BlurMask, 1}};

struct Picture {
    int32_t width, height, pitch;
    std::vector<BYTE> bytes;
};

// Random bytes with transparent and opaque blocks, so that the alpha weighting matters,
// and padding after each row that no phase may touch.
Picture RandomPicture(int32_t width, int32_t height, int32_t bytesPerPixel, std::mt19937& random) {
    // The 5 extra bytes make the pitch differ from the row length, and with 4-byte pixels it is no
    // multiple of 4: a width of 7 gives 33.
    Picture p{width, height, width * bytesPerPixel + 5, {}};
    p.bytes.resize(size_t(p.pitch) * size_t(height));
    // The padding gets noise as well, so a stray write there shows up when the whole vectors are
    // compared.
    for (BYTE& b : p.bytes) b = BYTE(random());
    if (bytesPerPixel == 4)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Tiles of 6 x 4 pixels cycle through opaque, transparent and left random. At (13,
                // 5) the sum is 2 + 1 = 3, so block 0, opaque.
                const int32_t block = (x / 6 + y / 4) % 3;
                if (block < 2) p.bytes[size_t(y) * p.pitch + x * 4 + 3] = block == 0 ? 255 : 0;
            }
    return p;
}

class BlurBandsTest : public VelmoraTest {};

TEST_F(BlurBandsTest, RowBandsThenColumnBandsGiveTheWholeBlur) {
    struct Case {
        int32_t width, height;
        float radius;
    };
    // Sizes run from a single pixel to pictures smaller than the radius, such as 17 rows under a
    // radius of 40.
    const Case kCases[] = {{1, 1, 1.f},   {7, 3, 2.f},    {40, 33, 5.f},
                           {65, 70, 9.f}, {33, 90, 14.f}, {120, 17, 40.f}};
    std::mt19937 random(31);
    // A band of 1000 is larger than every case here, so it covers the one-band split, while 1, 3
    // and 13 cut at places that fit no power of two.
    for (const Kind& kind : kKinds)
        for (const Case& c : kCases)
            for (int32_t band : {1, 3, 4, 8, 13, 32, 1000}) {
                SCOPED_TRACE(testing::Message() << kind.name << " " << c.width << "x" << c.height
                                                << " radius " << c.radius << " band " << band);
                const Picture src = RandomPicture(c.width, c.height, kind.bytesPerPixel, random);
                // Both copies start from the same source because the blurs work in place.
                Picture whole = src, split = src;
                ASSERT_EQ((velmora().*kind.whole)(whole.bytes.data(), c.width, c.height,
                                                  whole.pitch, c.radius),
                          S_OK);
                // Bands taken from the far end first: no band may depend on another's order.
                for (int32_t end = c.height; end > 0; end -= band) {
                    // The last band is cut short at 0. With 33 rows and bands of 13 the calls
                    // cover 20..32, 7..19 and then 0..6.
                    const int32_t first = std::max(0, end - band);
                    ASSERT_EQ(velmora().BlurRows(split.bytes.data(), c.width, c.height, split.pitch,
                                                 c.radius, kind.kind, first, end - first),
                              S_OK);
                }
                // Starts only when every row band is done, because the column phase takes the
                // finished rows as its input.
                for (int32_t end = c.width; end > 0; end -= band) {
                    const int32_t first = std::max(0, end - band);
                    ASSERT_EQ(
                        velmora().BlurColumns(split.bytes.data(), c.width, c.height, split.pitch,
                                              c.radius, kind.kind, first, end - first),
                        S_OK);
                }
                // Compares the padding too, and exactly: a split blur may not differ from the
                // whole one even by rounding.
                ASSERT_EQ(split.bytes, whole.bytes);
            }
}

TEST_F(BlurBandsTest, BandsBeyondTheAreaOrAnUnknownKindAreRefusedUntouched) {
    struct Case {
        const char* name;
        bool rows;
        uint32_t kind;
        int32_t first, count;
    };
    // A 10 x 6 picture: rows 0..5, columns 0..9.
    const Case kCases[] = {{"row band past the bottom", true, kVelmoraBlurImage, 4, 3},
                           {"negative first row", true, kVelmoraBlurImage, -1, 2},
                           {"negative row count", true, kVelmoraBlurImage, 0, -1},
                           {"column band past the right", false, kVelmoraBlurImage, 8, 3},
                           {"count that wraps", false, kVelmoraBlurImage, 2, INT32_MAX},
                           {"unknown kind", true, 3, 0, 6}};
    std::mt19937 random(5);
    const Picture src = RandomPicture(10, 6, 4, random);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps a write in one from being blamed on the next.
        Picture p = src;
        const HRESULT hr = c.rows ? velmora().BlurRows(p.bytes.data(), 10, 6, p.pitch, 3.f, c.kind,
                                                       c.first, c.count)
                                  : velmora().BlurColumns(p.bytes.data(), 10, 6, p.pitch, 3.f,
                                                          c.kind, c.first, c.count);
        EXPECT_EQ(hr, E_INVALIDARG);
        EXPECT_EQ(p.bytes, src.bytes);
    }
}

// Neither call is an error. The row band starts at 6, one past the last row, which is allowed
// because its count is 0; the column band is full width but its radius is 0.9. Both calls share
// one picture, so the single comparison at the end covers both.
TEST_F(BlurBandsTest, AnEmptyBandOrARadiusBelowOnePixelChangesNothing) {
    std::mt19937 random(6);
    const Picture src = RandomPicture(10, 6, 4, random);
    Picture p = src;
    EXPECT_EQ(velmora().BlurRows(p.bytes.data(), 10, 6, p.pitch, 3.f, kVelmoraBlurImage, 6, 0),
              S_OK);
    EXPECT_EQ(velmora().BlurColumns(p.bytes.data(), 10, 6, p.pitch, 0.9f, kVelmoraBlurImage, 0, 10),
              S_OK);
    EXPECT_EQ(p.bytes, src.bytes);
}

}  // namespace
