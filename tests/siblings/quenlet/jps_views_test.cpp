// Side-by-side and above-below (JPS) pictures deliver the views the options ask for.
#include <optional>

#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

enum class Arrangement { LeftRight, TopBottom };

struct JpsCase {
    const char* name;
    Arrangement arrangement;  // red left or on top, blue in the other half
    std::optional<uint32_t> layout;
    std::optional<uint32_t> view;
    SIZE size;
    Rgba leftQuarter;   // colour at a quarter of the width
    Rgba rightQuarter;  // and at three quarters
};

constexpr auto LR = Arrangement::LeftRight;
constexpr auto TB = Arrangement::TopBottom;

// The picture is 64 x 32. Layouts: 2 left view on the left, 3 left view on the right, 4 left
// view on top, 5 left view at the bottom. Views: 0 left, 1 right, 2 both, left first.
const JpsCase kCases[] = {
    {"no_options_whole", LR, {}, {}, {64, 32}, kRed, kBlue},
    {"view_alone_no_effect", LR, {}, 1, {64, 32}, kRed, kBlue},
    {"unknown_layout_ignored", LR, 7, 0, {64, 32}, kRed, kBlue},
    {"parallel_both", LR, 2, 2, {64, 32}, kRed, kBlue},
    {"parallel_left", LR, 2, 0, {32, 32}, kRed, kRed},
    {"parallel_right", LR, 2, 1, {32, 32}, kBlue, kBlue},
    {"parallel_no_view_left", LR, 2, {}, {32, 32}, kRed, kRed},
    {"crossed_left", LR, 3, 0, {32, 32}, kBlue, kBlue},
    {"crossed_right", LR, 3, 1, {32, 32}, kRed, kRed},
    {"crossed_both", LR, 3, 2, {64, 32}, kBlue, kRed},
    {"top_first_both", TB, 4, 2, {128, 16}, kRed, kBlue},
    {"top_first_right", TB, 4, 1, {64, 16}, kBlue, kBlue},
    {"bottom_first_both", TB, 5, 2, {128, 16}, kBlue, kRed},
    {"bottom_first_left", TB, 5, 0, {64, 16}, kBlue, kBlue},
};

std::vector<uint8_t> JpsFile(Arrangement arrangement) {
    const RgbaPicture picture = arrangement == LR ? LeftRightPicture(64, 32, kRed, kBlue)
                                                  : TopBottomPicture(64, 32, kRed, kBlue);
    return EncodeJpeg(picture, JpegKind::Baseline);
}

class JpsViewTest : public DecoderFixture, public ::testing::WithParamInterface<JpsCase> {};

TEST_P(JpsViewTest, DeliversTheAskedViews) {
    const JpsCase& c = GetParam();
    if (c.layout) SetOption(QuenletOptionJpsLayout, *c.layout);
    if (c.view) SetOption(QuenletOptionView, *c.view);
    ASSERT_EQ(OpenFile("pair.jps", JpsFile(c.arrangement)), S_OK);
    const DecodedBuffer decoded = DecodeAtReportedSize(c.size);
    ASSERT_EQ(decoded.result, S_OK);
    const SIZE size{decoded.width, decoded.height};
    for (int32_t y : {2, size.cy / 2, size.cy - 3}) {
        EXPECT_TRUE(ColourNear(decoded.At(size.cx / 4, y), c.leftQuarter, kJpegTolerance));
        EXPECT_TRUE(ColourNear(decoded.At(3 * size.cx / 4, y), c.rightQuarter, kJpegTolerance));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, JpsViewTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine decodes both views into a buffer twice the width of its chosen view size.
TEST_F(DecoderFixture, BothViewsScaleIntoTheirHalvesOfTheBuffer) {
    SetOption(QuenletOptionJpsLayout, 3);
    SetOption(QuenletOptionView, 2);
    ASSERT_EQ(OpenFile("pair.jps", JpsFile(LR)), S_OK);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 40, 10);
    ASSERT_EQ(decoded.result, S_OK);
    // Columns 0 to 2 of each half lie over the middle of the picture, which JPEG blurs.
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 3; x < 17; ++x) {
            EXPECT_TRUE(ColourNear(decoded.At(x, y), kBlue, kJpegTolerance)) << x << ", " << y;
            EXPECT_TRUE(ColourNear(decoded.At(39 - x, y), kRed, kJpegTolerance))
                << 39 - x << ", " << y;
        }
    }
}

// Settings describe the next file only: a file opened after without them comes whole.
TEST_F(DecoderFixture, StereoSettingsApplyToOneOpenOnly) {
    SetOption(QuenletOptionJpsLayout, 3);
    SetOption(QuenletOptionView, 0);
    const std::vector<uint8_t> file = JpsFile(LR);
    ASSERT_EQ(OpenFile("pair.jps", file), S_OK);
    EXPECT_EQ(OpenSize().cx, 32);
    ASSERT_EQ(OpenFile("pair.jps", file), S_OK);
    EXPECT_EQ(OpenSize().cx, 64);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 64, 32);
    ASSERT_EQ(decoded.result, S_OK);
    EXPECT_TRUE(ColourNear(decoded.At(8, 16), kRed, kJpegTolerance));
    EXPECT_TRUE(ColourNear(decoded.At(56, 16), kBlue, kJpegTolerance));
}

}  // namespace
}  // namespace quenlet_test
