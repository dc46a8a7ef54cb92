// JPEG files, baseline, progressive, grey and CMYK, decode to the colours they hold, at
// their own size and scaled.
#include <algorithm>

#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

// Encodes pictures with one colour in each half, decodes them and samples points on both sides of
// the split. One suite varies the kind of JPEG at a fixed size, the other varies the source and
// target sizes of a baseline file. Colours are compared within kJpegTolerance because JPEG is
// lossy, and the samples keep away from the split, where it mixes the halves.
struct JpegCase {
    const char* name;
    JpegKind kind;
    Rgba left;
    Rgba right;
};

// The grey entry needs equal channels, since only red is stored and comes back in all three.
const JpegCase kKinds[] = {
    {"baseline", JpegKind::Baseline, kRed, kBlue},
    {"progressive", JpegKind::Progressive, kRed, kBlue},
    {"grey", JpegKind::Grey, {40, 40, 40, 255}, {220, 220, 220, 255}},
    {"cmyk", JpegKind::Cmyk, kRed, kBlue},
};

class JpegKindTest : public DecoderFixture, public ::testing::WithParamInterface<JpegCase> {};

TEST_P(JpegKindTest, HalvesKeepTheirColours) {
    const JpegCase& c = GetParam();
    ASSERT_EQ(
        OpenFile("picture.jpg", EncodeJpeg(LeftRightPicture(64, 32, c.left, c.right), c.kind)),
        S_OK);
    const SIZE size = OpenSize();
    EXPECT_EQ(size.cx, 64);
    EXPECT_EQ(size.cy, 32);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 64, 32);
    ASSERT_EQ(decoded.result, S_OK);
    // The split lies at column 32. Columns up to 27 and their mirror images from 63 - 27 = 36
    // leave the eight between them unchecked.
    for (int32_t x : {1, 16, 27}) {
        for (int32_t y : {1, 16, 30}) {
            EXPECT_TRUE(ColourNear(decoded.At(x, y), c.left, kJpegTolerance)) << x << ", " << y;
            EXPECT_TRUE(ColourNear(decoded.At(63 - x, y), c.right, kJpegTolerance))
                << 63 - x << ", " << y;
        }
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, JpegKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    int32_t sourceWidth, sourceHeight;
    int32_t width, height;
};

class JpegScaleTest : public DecoderFixture, public ::testing::WithParamInterface<ScaleCase> {};

// Reductions by 16, by a factor the codec cannot make alone, none, and an enlargement.
TEST_P(JpegScaleTest, ScaledPictureKeepsItsHalves) {
    const ScaleCase& c = GetParam();
    const RgbaPicture picture = LeftRightPicture(c.sourceWidth, c.sourceHeight, kRed, kBlue);
    ASSERT_EQ(OpenFile("picture.jpg", EncodeJpeg(picture, JpegKind::Baseline)), S_OK);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), c.width, c.height);
    ASSERT_EQ(decoded.result, S_OK);
    const int32_t w = c.width, h = c.height;
    // Near the split, keep clear of the few source pixels over which JPEG itself blurs it.
    const int32_t clear = std::max(3, 4 * w / c.sourceWidth);
    EXPECT_TRUE(ColourNear(decoded.At(w / 4, h / 2), kRed, kJpegTolerance));
    // The corners show whether scaling shifts the picture or mixes in something from beyond its
    // edge.
    EXPECT_TRUE(ColourNear(decoded.At(0, 0), kRed, kJpegTolerance));
    // For 1024 to 64, 4 x 64 / 1024 is 0, so the minimum of 3 applies. For 64 to 128 the margin is
    // 8, which tests columns 56 and 72.
    EXPECT_TRUE(ColourNear(decoded.At(w / 2 - clear, h - 1), kRed, kJpegTolerance));
    EXPECT_TRUE(ColourNear(decoded.At(3 * w / 4, h / 2), kBlue, kJpegTolerance));
    EXPECT_TRUE(ColourNear(decoded.At(w - 1, h - 1), kBlue, kJpegTolerance));
    EXPECT_TRUE(ColourNear(decoded.At(w / 2 + clear, 0), kBlue, kJpegTolerance));
}

// Source and target have the same proportions in each case. A width of 125 puts the split at 62.5,
// and the margin of 3 tests columns 59 and 65.
INSTANTIATE_TEST_SUITE_P(Sizes, JpegScaleTest,
                         ::testing::Values(ScaleCase{1024, 512, 64, 32},
                                           ScaleCase{1024, 512, 300, 150},
                                           ScaleCase{1024, 512, 1024, 512},
                                           ScaleCase{1000, 600, 125, 75},
                                           ScaleCase{64, 32, 128, 64}));

}  // namespace
}  // namespace quenlet_test
