// A source file whose saved path leads nowhere is looked for by its name next to the
// reference path, then inside it, before the path is taken as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/source/SourcePathResolution.h"
#include "platform/Path.h"
#include "platform/WideString.h"
#include "tests/engine/source/RecordingDecoder.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

// Lays out small folder trees and checks which file ResolveSourcePath picks for a saved path and a
// reference path. The fixture supplies the folders "reference" and "reference/inner", each test
// adds the files that make one candidate win, and Resolve turns the optional result into text that
// can be compared. The last test goes through OpenImageFile to show that the decoder receives the
// resolved path.
std::u16string Wide(const std::string& text) { return platform::Utf8ToUtf16(text); }

class PathResolution : public ::testing::Test {
protected:
    // The outer folder comes first because create_directory does not make missing parents.
    PathResolution() {
        std::filesystem::create_directory(folder.Child("reference"));
        std::filesystem::create_directory(folder.Child("reference/inner"));
    }
    // The marker keeps "no result" apart from an empty path.
    std::u16string Resolve(const std::u16string& path, const std::u16string& reference) {
        const auto resolved = ResolveSourcePath(path, reference);
        return resolved ? *resolved : u"<none>";
    }
    TempFolder folder;
};

TEST_F(PathResolution, AnExistingPathIsTakenAsGiven) {
    folder.WriteFile("pic.png", "x");
    folder.WriteFile("reference/pic.png", "x");
    EXPECT_EQ(Resolve(Wide(folder.Child("pic.png")), Wide(folder.Child("reference/"))),
              Wide(folder.Child("pic.png")));
}

TEST_F(PathResolution, TheNameIsFoundInTheFolderOfTheReferencePath) {
    // project.xml is never created; only the folder part of the reference is used.
    folder.WriteFile("reference/pic.png", "x");
    // Without a trailing separator the reference path's last part is a file name.
    EXPECT_EQ(Resolve(u"/moved/away/pic.png", Wide(folder.Child("reference/project.xml"))),
              Wide(folder.Child("reference/pic.png")));
}

TEST_F(PathResolution, TheNameIsFoundInsideTheReferencePathTakenAsAFolder) {
    // There is no reference/pic.png, so the candidate beside "inner" fails before the one inside
    // it is tried.
    folder.WriteFile("reference/inner/pic.png", "x");
    EXPECT_EQ(Resolve(u"/moved/away/pic.png", Wide(folder.Child("reference/inner"))),
              Wide(folder.Child("reference/inner/pic.png")));
}

TEST_F(PathResolution, APathSavedWithBackslashesIsFoundByItsName) {
    folder.WriteFile("reference/pic.png", "x");
    // On POSIX systems a backslash is an ordinary character, so the standard path functions would
    // take this whole string as the name.
    EXPECT_EQ(Resolve(u"C:\\Users\\someone\\pic.png", Wide(folder.Child("reference/"))),
              Wide(folder.Child("reference/pic.png")));
}

TEST_F(PathResolution, AFolderOfTheSameNameIsNotThePicture) {
    // The folder occupies the first candidate's place, so a candidate must be a file, not merely
    // exist.
    std::filesystem::create_directory(folder.Child("reference/pic.png"));
    folder.WriteFile("reference/inner/pic.png", "x");
    EXPECT_EQ(Resolve(u"/moved/pic.png", Wide(folder.Child("reference/inner"))),
              Wide(folder.Child("reference/inner/pic.png")));
}

TEST_F(PathResolution, WithoutAnyFileThePathIsMadeAbsoluteAgainstTheCurrentFolder) {
    // The current folder belongs to the whole process, so it is saved here and restored before the
    // result is checked.
    const auto current = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::u16string resolved = Resolve(u"sub/missing.png", Wide(folder.Child("reference/")));
    std::filesystem::current_path(current);
    EXPECT_EQ(resolved, Wide(folder.Child("sub/missing.png")));
}

TEST_F(PathResolution, CandidatesLongerThanThePathFieldArePassedOver) {
    // A real file whose path does not fit the interface's path fields.
    const std::string deep = folder.Child("reference/" + std::string(100, 'd') + "/" +
                                          std::string(100, 'e') + "/" + std::string(100, 'f'));
    std::filesystem::create_directories(deep);
    // WriteFile takes a path relative to the temporary folder, so that folder's path and one
    // separator are cut off.
    folder.WriteFile(deep.substr(folder.Path().size() + 1) + "/pic.png", "x");
    // Proves the file is there, so the candidate is passed over for its length and not for being
    // absent.
    ASSERT_TRUE(std::filesystem::exists(deep + "/pic.png"));
    EXPECT_EQ(Resolve(u"/moved/pic.png", Wide(deep + "/")), u"/moved/pic.png");
    // 305 units do not fit even as the path itself, which leaves no result.
    EXPECT_EQ(Resolve(u"/" + std::u16string(300, u'b') + u".png", u""), u"<none>");
}

TEST(OpenResolution, TheDecoderOpensTheFileFoundThroughTheReferencePath) {
    TempFolder folder;
    folder.WriteFile("pic.jpg", "x");
    RecordedEngine e;
    ASSERT_EQ(e.engine->SetReferencePath(Wide(folder.Child("state.xml")).c_str()), S_OK);
    SIZE size{};
    ASSERT_EQ(e.p->OpenImageFile(u"D:\\old\\pic.jpg", &size, &e.p->MainView.Source), S_OK);
    EXPECT_EQ(e.decoder.OpenedPath, Wide(folder.Child("pic.jpg")));
}

}  // namespace
