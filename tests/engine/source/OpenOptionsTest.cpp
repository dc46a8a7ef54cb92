// Before opening a file the engine tells the decoder its decode option and, by the file's
// extension and the stereoscopic settings, how to lay out the views; the engine then adopts
// the stereoscopic source mode that layout gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/engine/source/RecordingDecoder.h"
#include "tests/support/EngineHandle.h"

namespace {

// Opens files through the engine with a recording decoder in place and checks what the decoder was
// told, in what order, and what the open left in the source settings. The table test covers the
// choice of options; the tests after it cover a decoder without options, a failed open, unusable
// sizes, refused paths and a missing decoder. Most failure tests start from StereoEngine, whose
// settings would change the stereo source mode if the open went through, so an unchanged mode
// means something.
struct OptionCase {
    const char* name;
    const char16_t* file;
    int32_t imageStereoMode;
    int32_t stereoOutputMode;
    // Empty means the option must not be sent at all. Image modes 1 to 4 expect mode + 1, so mode
    // 3 gives 4; modes 0 and 7 fall back to 2.
    std::optional<uint32_t> jpsLayout;
    // Image mode 2 expects 1, modes 0 and 1 expect 0, and empty means the decoder is not told.
    std::optional<uint32_t> mpoSecondView;
    // With a stereo image mode, output modes 1, 2 and 3 expect 0, 1 and 2, while 0 and 9 expect 0.
    // A flat jps expects 2 even at output mode 1.
    uint32_t view;
    // 3 needs a jps or mpo name, a nonzero image mode and output mode 3 together; every other row
    // expects 0.
    int32_t s3dSourceMode;
};

// Lets a failure print the case name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const OptionCase& c) { return os << c.name; }

class OpenOptions : public ::testing::TestWithParam<OptionCase>, protected RecordedEngine {};

// Differs from both 0 and 3, the modes the table expects, so an untouched field cannot pass for an
// adopted one.
constexpr int32_t kHostMode = 1;  // what the host set before the open

TEST_P(OpenOptions, ExtensionAndStereoSettingsChooseTheDecoderOptions) {
    const OptionCase& c = GetParam();
    ASSERT_EQ(engine->SetDecodeOption(7), S_OK);
    p->Output.StereoOutputMode = c.stereoOutputMode;
    p->MainView.Source.ImageStereoMode = c.imageStereoMode;
    p->MainView.Source.S3DSourceMode = kHostMode;

    SIZE size{};
    ASSERT_EQ(p->OpenImageFile(c.file, &size, &p->MainView.Source), S_OK);

    EXPECT_EQ(decoder.Options[QuenletOptionDecode], 7u);
    EXPECT_EQ(decoder.Options[QuenletOptionView], c.view);
    // The absent case asks count, because operator[] on a map would add the entry it looks for.
    if (c.jpsLayout)
        EXPECT_EQ(decoder.Options[QuenletOptionJpsLayout], *c.jpsLayout);
    else
        EXPECT_EQ(decoder.Options.count(QuenletOptionJpsLayout), 0u);
    EXPECT_EQ(decoder.MpoSecondView, c.mpoSecondView);
    EXPECT_EQ(p->MainView.Source.S3DSourceMode, c.s3dSourceMode);
    // Everything is said before the decoder reads the file.
    const auto open = std::find(decoder.Calls.begin(), decoder.Calls.end(), "open");
    // Without this, a list that lacks "open" would give all_of an empty range, which counts as
    // true.
    ASSERT_NE(open, decoder.Calls.end());
    EXPECT_TRUE(std::all_of(open, decoder.Calls.end(), [](const std::string& call) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        return call.rfind("option", 0) != 0 && call.rfind("mpo", 0) != 0;
    }));
    EXPECT_EQ(size.cx, decoder.Width);
    EXPECT_EQ(size.cy, decoder.Height);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, OpenOptions,
    ::testing::Values(
        OptionCase{"jps_flat_any_output", u"a.jps", 0, 3, 2u, std::nullopt, 2, 0},
        OptionCase{"JPS_flat_left_output", u"a.JPS", 0, 1, 2u, std::nullopt, 2, 0},
        OptionCase{"jps_mode1_left_output", u"a.jps", 1, 1, 2u, std::nullopt, 0, 0},
        OptionCase{"jps_mode2_side_by_side", u"a.jps", 2, 3, 3u, std::nullopt, 2, 3},
        OptionCase{"jps_mode3_right_output", u"a.jps", 3, 2, 4u, std::nullopt, 1, 0},
        OptionCase{"JPS_mode4_flat_output", u"a.JPS", 4, 0, 5u, std::nullopt, 0, 0},
        OptionCase{"jps_unknown_mode_first_layout", u"a.jps", 7, 3, 2u, std::nullopt, 2, 3},
        OptionCase{"jps_unknown_output_mode", u"a.jps", 2, 9, 3u, std::nullopt, 0, 0},
        OptionCase{"mixed_case_is_not_jps", u"a.Jps", 2, 3, std::nullopt, std::nullopt, 2, 0},
        OptionCase{"mpo_mode2_second_view", u"a.mpo", 2, 3, std::nullopt, 1u, 2, 3},
        OptionCase{"MPO_mode1_right_output", u"a.MPO", 1, 2, std::nullopt, 0u, 1, 0},
        OptionCase{"mpo_flat_unknown_output", u"a.mpo", 0, 9, std::nullopt, 0u, 0, 0},
        OptionCase{"png_side_by_side_output", u"a.png", 2, 3, std::nullopt, std::nullopt, 2, 0},
        OptionCase{"jpg_in_jps_named_folder", u"x.jps/a.jpg", 2, 3, std::nullopt, std::nullopt, 2, 0},
        OptionCase{"backslash_folder", u"C:\\pics.mpo\\a.jps", 2, 3, 3u, std::nullopt, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The stereoscopic settings of a side-by-side picture, as the host left them.
struct StereoEngine : RecordedEngine {
    // A jps opened with these settings would get source mode 3, as in the table's side-by-side
    // row.
    StereoEngine() {
        p->Output.StereoOutputMode = 3;
        p->MainView.Source.ImageStereoMode = 2;
        p->MainView.Source.S3DSourceMode = kHostMode;
    }
};

TEST(OpenOptionsWithout, ADecoderWithoutOptionsKeepsTheHostsStereoMode) {
    StereoEngine e;
    // With options on offer, this mpo would expect the second view and source mode 3. Without them
    // the open still succeeds.
    e.decoder.OffersOptions = false;
    SIZE size{};
    EXPECT_EQ(e.p->OpenImageFile(u"a.mpo", &size, &e.p->MainView.Source), S_OK);
    EXPECT_TRUE(e.decoder.Options.empty());
    EXPECT_FALSE(e.decoder.MpoSecondView.has_value());
    EXPECT_EQ(e.p->MainView.Source.S3DSourceMode, kHostMode);
}

TEST(OpenOptionsFailure, AFileThatDoesNotOpenChangesNothing) {
    StereoEngine e;
    e.decoder.OpenResult = E_FAIL;
    // -5 is no size a decoder would report, so it tells an untouched result from one that was
    // cleared to 0.
    SIZE size{-5, -5};
    EXPECT_EQ(e.p->OpenImageFile(u"a.jps", &size, &e.p->MainView.Source), E_FAIL);
    EXPECT_EQ(e.p->MainView.Source.S3DSourceMode, kHostMode);
    EXPECT_EQ(size.cx, -5);
    EXPECT_EQ(size.cy, -5);
}

// Either side or the area can rule a size out: 20000 x 20000 has sides below 32769 but 400 million
// pixels, and 100000 x 100000 is 10,000,000,000, more than 32 bits can hold.
struct BadSizeCase {
    const char* name;
    int32_t width;
    int32_t height;
};

class OpenReportedSize : public ::testing::TestWithParam<BadSizeCase> {};

TEST_P(OpenReportedSize, AnUnusableSizeFailsTheOpenAndClosesTheFile) {
    StereoEngine e;
    e.decoder.Width = GetParam().width;
    e.decoder.Height = GetParam().height;
    SIZE size{-5, -5};
    EXPECT_EQ(e.p->OpenImageFile(u"a.jps", &size, &e.p->MainView.Source), E_FAIL);
    // The size is known only once the file is open, so refusing it must also close the file.
    EXPECT_EQ(e.decoder.Calls.back(), "close");
    EXPECT_EQ(size.cx, -5);
    EXPECT_EQ(e.p->MainView.Source.S3DSourceMode, kHostMode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, OpenReportedSize,
                         ::testing::Values(BadSizeCase{"zero_width", 0, 10}, BadSizeCase{"negative_height", 10, -1},
                                           BadSizeCase{"side_beyond_bound", 32769, 2},
                                           BadSizeCase{"area_beyond_bound", 20000, 20000},
                                           BadSizeCase{"hundred_thousand", 100000, 100000}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct PathCase {
    const char* name;
    std::u16string path;
    HRESULT expected;
};

class OpenPathArgument : public ::testing::TestWithParam<PathCase> {};

// A path of exactly MAX_PATH_UNITS units leaves no room for the closing zero and is refused like
// an empty one. The empty call list shows that not even the options were sent.
TEST_P(OpenPathArgument, EmptyAndOverlongPathsAreRefusedBeforeTheDecoder) {
    StereoEngine e;
    SIZE size{};
    EXPECT_EQ(e.p->OpenImageFile(GetParam().path.c_str(), &size, &e.p->MainView.Source),
              GetParam().expected);
    EXPECT_TRUE(e.decoder.Calls.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, OpenPathArgument,
                         ::testing::Values(PathCase{"empty", u"", E_INVALIDARG},
                                           PathCase{"fills_the_field", std::u16string(MAX_PATH_UNITS, u'a'), E_INVALIDARG}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(OpenWithoutDecoder, ReportsAMissingDecoder) {
    EngineHandle engine;
    CPicture* p = engine.picture();
    // The engine's reference is given up before the pointer is cleared; clearing alone would leak
    // the decoder, and keeping the pointer would leave it open to use after release.
    if (p->Decoder) p->Decoder->Release();
    p->Decoder = nullptr;
    SIZE size{};
    EXPECT_EQ(p->OpenImageFile(u"a.png", &size, &p->MainView.Source), E_POINTER);
    // The decoder is still missing, so E_INVALIDARG here shows that the path is checked before the
    // decoder.
    EXPECT_EQ(p->OpenImageFile(nullptr, &size, &p->MainView.Source), E_INVALIDARG);
}

}  // namespace
