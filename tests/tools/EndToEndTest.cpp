// The sample host end to end: it builds the sample, saves, loads and renders it, and the
// frames it writes hold what the sample's keys and the test-frame generator say they must.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PngFile.h"
#include "RunTool.h"
#include "SampleEffect.h"
#include "support/TempFolder.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 180;
const std::vector<std::string> kFrames{"frame_00000.png", "frame_00001.png", "frame_00002.png"};

std::vector<std::string> SmallRun(const std::string& out) {
    return {"--size", "320x180", "--frames", "3", "--out", out};
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb PixelAt(const Image& image, int32_t x, int32_t y) {
    const uint8_t* p = image.Row(y) + size_t(x) * 4;
    return {p[2], p[1], p[0]};
}

// One sample run shared by the tests of the suite: rendering is the slow part.
class PipRenderSample : public ::testing::Test {
protected:
    // An ffmpeg on the PATH that leaves a mark when it runs: the tool must name it, not run it.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        std::filesystem::create_directory(folder_->Child("bin"));
        folder_->WriteFile("bin/ffmpeg", "#!/bin/sh\ntouch \"$0.ran\"\n");
        std::filesystem::permissions(folder_->Child("bin/ffmpeg"),
                                     std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        setenv("PATH", (folder_->Child("bin") + ":" + (path ? path : "")).c_str(), 1);
        run_ = RunTool(folder_->Path(), SmallRun("a"));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static std::string A(const std::string& name) { return folder_->Child("a/" + name); }

    static Image Frame(const std::string& path) {
        std::string error;
        std::optional<Image> image = ReadPng(path, kWidth, kHeight, &error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : Image(kWidth, kHeight);
    }

    static std::unique_ptr<TempFolder> folder_;
    static ToolRun run_;
};

std::unique_ptr<TempFolder> PipRenderSample::folder_;
ToolRun PipRenderSample::run_;

TEST_F(PipRenderSample, WritesThreeFramesOfTheSizeTheStateAndTheContactSheet) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    EXPECT_EQ(FrameFiles(folder_->Child("a")), kFrames);
    for (const std::string& name : kFrames) Frame(A(name));
    EXPECT_FALSE(ReadBytes(A(sample::kStateFile)).empty());
    EXPECT_FALSE(ReadBytes(A("contact.png")).empty());

    EXPECT_NE(run_.out.find("rendered 3 frames of 320x180"), std::string::npos) << run_.out;
    EXPECT_NE(run_.out.find(folder_->Child("a/contact.png")), std::string::npos) << run_.out;
}

TEST_F(PipRenderSample, NamesTheFfmpegCommandWithoutRunningIt) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    const std::string a = folder_->Child("a");
    EXPECT_NE(run_.out.find("ffmpeg -framerate 30 -i " + a + "/frame_%05d.png -pix_fmt yuv420p " +
                            a + "/sample.mp4"),
              std::string::npos)
        << run_.out;
    EXPECT_FALSE(std::filesystem::exists(folder_->Child("bin/ffmpeg.ran")));
}

TEST_F(PipRenderSample, WithStandardErrorNoTerminalWritesOneProgressLinePerFrame) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    EXPECT_TRUE(run_.err.starts_with("frame 1/3 t=0.0000 ")) << run_.err;
    EXPECT_NE(run_.err.find("\nframe 2/3 t=0.0111 "), std::string::npos) << run_.err;
    EXPECT_NE(run_.err.find("\nframe 3/3 t=0.0222 "), std::string::npos) << run_.err;
    EXPECT_EQ(run_.err.find('\r'), std::string::npos);
}

// At t = 0 the picture stands at its first key, unrotated and opaque: a rectangle of the
// keyed size around the keyed centre, its edges rounded to the nearest pixel.
TEST_F(PipRenderSample, FirstFrameShowsThePictureAtItsFirstKeyOverTheTestFrame) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    const Image frame = Frame(A("frame_00000.png"));
    const sample::Key& key = sample::kKeys[0];
    ASSERT_EQ(key.t, 0.0f);
    ASSERT_EQ(key.degree, 0.0f);
    ASSERT_EQ(key.alpha, 255);

    const Rgb card{sample::kCardColour.r, sample::kCardColour.g, sample::kCardColour.b};
    EXPECT_EQ(PixelAt(frame, int32_t(kWidth * key.centerX), int32_t(kHeight * key.centerY)), card);

    const double left = std::round(kWidth * (key.centerX - key.width / 2));
    const double right = std::round(kWidth * (key.centerX + key.width / 2));
    const double top = std::round(kHeight * (key.centerY - key.height / 2));
    const double bottom = std::round(kHeight * (key.centerY + key.height / 2));
    const sample::Area& red = sample::kRedBlock;
    const double u = (red.left + red.right) / 2;
    const double v = (red.top + red.bottom) / 2;
    EXPECT_EQ(PixelAt(frame, int32_t(left + u * (right - left)), int32_t(top + v * (bottom - top))),
              (Rgb{255, 0, 0}));

    // The bottom-right corner lies off the grid (cells of max(8, 180 / 9) = 20 pixels) and far
    // from the picture and its shadow: the gradient's end colours.
    EXPECT_EQ(PixelAt(frame, kWidth - 1, kHeight - 1), (Rgb{24 + 176, 32 + 144, 96}));
}

TEST_F(PipRenderSample, TheSavedStateRendersTheSameFrames) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    std::vector<std::string> arguments = SmallRun("b");
    arguments.push_back(A(sample::kStateFile));
    const ToolRun again = RunTool(folder_->Path(), arguments);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    ASSERT_EQ(FrameFiles(folder_->Child("b")), kFrames);
    for (const std::string& name : kFrames)
        EXPECT_TRUE(ReadBytes(folder_->Child("b/" + name)) == ReadBytes(A(name))) << name;
}

TEST_F(PipRenderSample, TwoRunsWriteTheSameBytes) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    const ToolRun again = RunTool(folder_->Path(), SmallRun("c"));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    std::vector<std::string> files = kFrames;
    files.push_back("contact.png");
    for (const std::string& name : files)
        EXPECT_TRUE(ReadBytes(folder_->Child("c/" + name)) == ReadBytes(A(name))) << name;
}

TEST_F(PipRenderSample, RangeRendersTheFramesWhoseTimeLiesInIt) {
    const ToolRun run =
        RunTool(folder_->Path(), {"--size", "320x180", "--range", "0.5:0.52", "--out", "d"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // t = 45 / 90 = 0.5 and 46 / 90 = 0.511; 47 / 90 = 0.522 lies beyond the range.
    EXPECT_EQ(FrameFiles(folder_->Child("d")),
              (std::vector<std::string>{"frame_00045.png", "frame_00046.png"}));
    EXPECT_NE(run.out.find("frame_00045.png .. frame_00046.png"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("-start_number 45 "), std::string::npos) << run.out;
}

// Frame i lies at t = i / 90: a bound that names a frame's time takes that frame, although
// 63 / 90 and 72 / 90 as floats lie just below 0.7 and just above 0.8.
TEST_F(PipRenderSample, RangeTakesTheFramesOnItsBounds) {
    struct Row {
        const char* range;
        int32_t first, last;
    };
    for (const Row& row : {Row{"0.7:0.8", 63, 72}, Row{"0:0", 0, 0}, Row{"0.98:7", 89, 89}}) {
        SCOPED_TRACE(row.range);
        const std::string out = std::string("range-") + row.range;
        const ToolRun run =
            RunTool(folder_->Path(), {"--size", "64x36", "--range", row.range, "--out", out});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> expected;
        for (int32_t i = row.first; i <= row.last; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%05d.png", i);
            expected.push_back(name);
        }
        EXPECT_EQ(FrameFiles(folder_->Child(out)), expected);
    }
}

// A rerun into the folder of a longer run leaves only its own frames, so that the video
// command encodes them alone; files that merely look alike stay.
TEST_F(PipRenderSample, RerunRemovesOnlyTheEarlierRunsOwnFiles) {
    namespace fs = std::filesystem;
    const std::string f = folder_->Child("f");
    ASSERT_EQ(RunTool(folder_->Path(), {"--size", "64x36", "--frames", "5", "--out", "f"}).exitCode,
              0);
    for (const char* name : {"notes.txt", "frame_1.png", "frame_00003.png.bak", "frame_00009.jpg",
                             "frame_0000x.png", "contact.png.old"})
        folder_->WriteFile(std::string("f/") + name, "keep");
    fs::create_directory(f + "/frame_00007.png");
    fs::create_symlink("notes.txt", f + "/frame_00008.png");

    const ToolRun run =
        RunTool(folder_->Path(), {"--size", "64x36", "--frames", "2", "--out", "f"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("removed  5 frames and contact.png of an earlier run from " + f + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(FrameFiles(f),
              (std::vector<std::string>{"frame_00000.png", "frame_00001.png", "frame_00007.png",
                                        "frame_00008.png", "frame_0000x.png", "frame_1.png"}));
    for (const char* name :
         {"notes.txt", "frame_00003.png.bak", "frame_00009.jpg", "contact.png.old"})
        EXPECT_EQ(ReadBytes(f + "/" + name), "keep") << name;
    EXPECT_TRUE(fs::is_symlink(f + "/frame_00008.png"));
    EXPECT_FALSE(ReadBytes(f + "/contact.png").empty());
}

// The main job puts its default folder first; a user's --out after it is where the frames go,
// and the summary says so.
TEST_F(PipRenderSample, TheLastOutWinsAndTheSummaryNamesIt) {
    const ToolRun run = RunTool(folder_->Path(), {"--out", "default", "--size", "64x36", "--frames",
                                                  "1", "--out", "chosen"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_->Child("default")));
    EXPECT_EQ(FrameFiles(folder_->Child("chosen")), (std::vector<std::string>{"frame_00000.png"}));
    EXPECT_NE(run.out.find("folder   " + folder_->Child("chosen") + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("contact  " + folder_->Child("chosen/contact.png") + "\n"),
              std::string::npos)
        << run.out;
}

// A saved state whose picture is missing or does not decode: the message names the
// operation, the code with its meaning, and the picture's file.
TEST_F(PipRenderSample, SourcePictureThatDoesNotDecodeIsNamed) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    struct Row {
        const char* folder;
        const char* picture;  // the picture file's contents; null: no file
        const char* said;
    };
    for (const Row& row : {Row{"undecodable", "not a picture", "\n"},
                           Row{"missing", nullptr, ", which does not exist\n"}}) {
        SCOPED_TRACE(row.folder);
        const std::string state = std::string(row.folder) + "/" + sample::kStateFile;
        std::filesystem::create_directory(folder_->Child(row.folder));
        std::filesystem::copy_file(A(sample::kStateFile), folder_->Child(state));
        const std::string picture =
            folder_->Child(std::string(row.folder) + "/" + sample::kPictureFile);
        if (row.picture)
            folder_->WriteFile(std::string(row.folder) + "/" + sample::kPictureFile, row.picture);
        const ToolRun run = RunTool(folder_->Path(), {"--size", "64x36", "--frames", "1", "--out",
                                                      std::string(row.folder) + "-out", state});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("RenderFrame of frame 0 failed with 0x80004005 (E_FAIL: "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("on the source picture " + picture + row.said), std::string::npos)
            << run.err;
    }
}

TEST_F(PipRenderSample, GivenBackgroundShowsWhereThePictureIsNot) {
    Image grey(kWidth, kHeight);
    grey.FillRect(0, 0, kWidth, kHeight, {90, 80, 70, 255});
    std::string error;
    ASSERT_TRUE(WritePng(folder_->Child("grey.png"), grey, &error)) << error;
    const ToolRun run = RunTool(folder_->Path(), {"--size", "320x180", "--frames", "1",
                                                  "--background", "grey.png", "--out", "e"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Image frame = Frame(folder_->Child("e/frame_00000.png"));
    EXPECT_EQ(PixelAt(frame, 0, 0), (Rgb{70, 80, 90}));
    EXPECT_EQ(PixelAt(frame, kWidth - 1, kHeight - 1), (Rgb{70, 80, 90}));
}

}  // namespace
