// What pip-render refuses, and how: bad arguments exit 2 with the usage line, a failed
// operation or an unusable file exits 1 naming the problem; either way no frame is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PngFile.h"
#include "RunTool.h"
#include "support/TempFolder.h"

namespace {

// The folder is new for each test, so any frame found under pip-render-out can only come from this
// run.
TEST(PipRenderCommandLine, HelpPrintsTheUsageAndExitsZero) {
    TempFolder folder;
    const ToolRun run = RunTool(folder.Path(), {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("usage: pip-render")) << run.out;
    for (const char* option :
         {"--size", "--duration", "--fps", "--frames", "--range", "--background", "--out"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(FrameFiles(folder.Child("pip-render-out")).empty());
}

// One refused command line: exit code 2 also demands the usage line in the test below, exit code 1
// only the message.
struct Refusal {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;  // a part of what the tool says on standard error
};

class PipRenderRefusal : public ::testing::TestWithParam<Refusal> {};

// Standard output must stay empty, so the message has to arrive on standard error alone.
TEST_P(PipRenderRefusal, ExitsWithAMessageAndWritesNoFrame) {
    TempFolder folder;
    const ToolRun run = RunTool(folder.Path(), GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    if (GetParam().exitCode == 2) {
        EXPECT_NE(run.err.find("usage: pip-render"), std::string::npos);
    }
    EXPECT_TRUE(FrameFiles(folder.Child("pip-render-out")).empty());
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// Malformed and out-of-range values get different messages: "320" does not parse as a size, while
// "320x-180" parses and then fails the range check. Likewise 0.6:0.2 is a bad range, but 0.9995:1
// is well formed and merely falls between frames. a.xml and b.xml do not exist in the fresh
// folder, yet the code is 2, so the count of state files is checked before either is opened. The
// last two rows are valid command lines whose files are missing, hence code 1.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PipRenderRefusal,
    ::testing::Values(Refusal{{"--frobnicate"}, 2, "unknown option --frobnicate"},
                      Refusal{{"--size"}, 2, "--size needs a value"},
                      Refusal{{"--size", "320"}, 2, "bad value for --size"},
                      Refusal{{"--size", "320x-180"}, 2, "frame size out of range"},
                      Refusal{{"--size", "8x8"}, 2, "frame size out of range"},
                      Refusal{{"--size", "2000x400"}, 2, "frame size out of range"},
                      Refusal{{"--fps", "0"}, 2, "bad value for --fps"},
                      Refusal{{"--fps", "nan"}, 2, "bad value for --fps"},
                      Refusal{{"--duration", "-5"}, 2, "bad value for --duration"},
                      Refusal{{"--frames", "0"}, 2, "bad value for --frames"},
                      Refusal{{"--frames", "91"}, 2, "the clip has only 90 frames"},
                      Refusal{{"--range", "0.6:0.2"}, 2, "bad value for --range"},
                      Refusal{{"--range", "0.9995:1"}, 2, "--range holds no frame"},
                      Refusal{{"--range", "-0.1:0.5"},
                              2,
                              "--range starts before the clip: T0 must be 0 or more, not -0.1"},
                      Refusal{{"--range", "1.5:2"}, 2, "--range holds no frame"},
                      Refusal{{"--frames", "3", "--range", "0:1"}, 2, "cannot be combined"},
                      Refusal{{"--duration", "10"}, 2, "holds no frame"},
                      Refusal{{"a.xml", "b.xml"}, 2, "more than one state file"},
                      Refusal{{"missing-state.xml"}, 1, "no state file"},
                      Refusal{{"--background", "missing.png"}, 1, "background refused"}));

// 160x90 has the same proportions as 320x180, so scaling would fit exactly and the refusal can
// only be about size.
TEST(PipRenderBackground, OfAnotherSizeIsRefusedNotScaled) {
    TempFolder folder;
    std::string error;
    // Must succeed before the run: a missing background also exits 1 and would look like the
    // refusal wanted here.
    ASSERT_TRUE(WritePng(folder.Child("small.png"), Image(160, 90), &error)) << error;
    const ToolRun run =
        RunTool(folder.Path(), {"--size", "320x180", "--frames", "1", "--background", "small.png"});
    EXPECT_EQ(run.exitCode, 1);
    // The exit code alone does not tell a wrong size from an unreadable file, so the message must
    // give both sizes.
    EXPECT_NE(run.err.find("160x90, not 320x180"), std::string::npos) << run.err;
    EXPECT_TRUE(FrameFiles(folder.Child("pip-render-out")).empty());
}

TEST(PipRenderStateFile, ThatDoesNotLoadNamesTheOperationAndWritesNoFrame) {
    TempFolder folder;
    // Two elements are opened and neither is closed, so the file exists but is not well-formed
    // XML.
    folder.WriteFile("broken.xml", "<CPicture><PictureList>");
    const ToolRun run = RunTool(folder.Path(), {"--frames", "1", "broken.xml"});
    EXPECT_EQ(run.exitCode, 1);
    // Failure HRESULTs have the top bit set; matching only the leading 8 leaves the exact code to
    // the next test.
    EXPECT_NE(run.err.find("LoadXmlFile failed with 0x8"), std::string::npos) << run.err;
    EXPECT_TRUE(FrameFiles(folder.Child("pip-render-out")).empty());
}

TEST(PipRenderStateFile, ThatDoesNotLoadIsReportedWithTheCodesMeaningAndTheFile) {
    TempFolder folder;
    folder.WriteFile("broken.xml", "<CPicture><PictureList>");
    const ToolRun run = RunTool(folder.Path(), {"--frames", "1", "broken.xml"});
    EXPECT_EQ(run.exitCode, 1);
    // Stops after the colon, so the wording of the explanation can change without breaking the
    // test.
    EXPECT_NE(run.err.find("LoadXmlFile failed with 0x80004005 (E_FAIL: "), std::string::npos)
        << run.err;
    // The tool was given a bare file name but must report the full path. The newline pins the path
    // to the end of its line. Comparing with Child works because TempFolder keeps a canonical
    // path.
    EXPECT_NE(run.err.find("on the state file " + folder.Child("broken.xml") + "\n"),
              std::string::npos)
        << run.err;
}

}  // namespace
