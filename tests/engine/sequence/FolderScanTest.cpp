// A series found from one of its files: the folder's regular files with the name's prefix
// (up to its first "_") and its extension, matched literally and case-sensitively, sorted
// by UTF-16 code units and joined with the folder searched. The folder becomes the
// reference folder; a name that finds nothing changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/WideString.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

class FolderScan : public ::testing::Test {
protected:
    // The content is a single byte, not a picture, so the scans in these tests succeed on names
    // and file type alone, without a decodable file.
    void Write(const Names& names) {
        for (const std::string& name : names) folder.WriteFile(name, "x");
    }
    // The converted path is a temporary that lives only until the call returns, so results are
    // read back from the engine and not through this pointer.
    HRESULT Scan(const std::string& path) {
        return engine->SetAnimationFolder(platform::Utf8ToUtf16(path).c_str());
    }
    // The files of the series as paths in the folder.
    std::vector<std::u16string> InFolder(const Names& names) const {
        std::vector<std::u16string> paths;
        // The order of the names is kept and the vectors are compared element by element, so
        // callers must list the names in the sorted order they expect.
        for (const std::string& name : names) paths.push_back(folder.Child16(name));
        return paths;
    }
    // Returns a copy, which lets a test hold the value from before a call and compare it
    // afterwards.
    std::u16string ReferencePath() const {
        return std::u16string(platform::WideView(p->ReferencePath, MAX_PATH_UNITS));
    }

    TempFolder folder;
    EngineHandle engine;
    // Initialised from engine, so it must stay declared after it.
    CPicture* p = engine.picture();
};

// The files are written to the folder, given is the name passed to the scan, and series is the
// expected result in order.
struct SeriesCase {
    const char* name;
    Names files;
    std::string given;
    Names series;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name and not
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SeriesCase& c) { return os << c.name; }

// The parameter interface is added here and not in FolderScan, so the plain TEST_F cases can share
// the fixture without a parameter.
class FolderScanSeries : public FolderScan, public ::testing::WithParamInterface<SeriesCase> {};

// For example, "my_clip_0001.png" gives the prefix "my_", which takes in "my_other.png" but not
// "myclip_0001.png".
TEST_P(FolderScanSeries, FindsTheFilesOfTheSeries) {
    const SeriesCase& c = GetParam();
    Write(c.files);
    const uint64_t generation = p->SequenceListGeneration;
    ASSERT_EQ(Scan(folder.Child(c.given)), S_OK);
    EXPECT_EQ(p->SequenceFiles, InFolder(c.series));
    EXPECT_EQ(p->SelectedFiles, InFolder(c.series));
    // A path given with its folder leaves the reference folder with a closing slash.
    EXPECT_EQ(ReferencePath(), platform::Utf8ToUtf16(folder.Path() + "/"));
    // The path is stored as given, even when that file is not in the folder, as in the last case
    // of the table.
    EXPECT_EQ(platform::WideView(p->AnimationPath, MAX_PATH_UNITS), folder.Child16(c.given));
    EXPECT_EQ(p->SequenceListGeneration, generation + 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FolderScanSeries, ::testing::Values(
    SeriesCase{"prefix_and_extension", {"clip_0001.png", "clip_0002.png", "clip_0001.jpg", "other_0001.png", "clip0003.png"},
               "clip_0001.png", {"clip_0001.png", "clip_0002.png"}},
    SeriesCase{"prefix_up_to_the_first_underscore", {"my_clip_0001.png", "my_other.png", "myclip_0001.png"},
               "my_clip_0001.png", {"my_clip_0001.png", "my_other.png"}},
    SeriesCase{"no_underscore_takes_every_file_of_the_extension", {"frame0001.png", "b.png", "c.jpg"},
               "frame0001.png", {"b.png", "frame0001.png"}},
    SeriesCase{"code_unit_order", {"clip_2.png", "clip_10.png", "clip_1.png"},
               "clip_1.png", {"clip_1.png", "clip_10.png", "clip_2.png"}},
    SeriesCase{"case_sensitive", {"clip_1.png", "Clip_2.png", "clip_3.PNG"},
               "clip_1.png", {"clip_1.png"}},
    SeriesCase{"pattern_characters_are_literal", {"a*_1.png", "a*_2.png", "ab_1.png", "a?_1.png"},
               "a*_1.png", {"a*_1.png", "a*_2.png"}},
    SeriesCase{"the_given_file_need_not_exist", {"clip_0002.png"},
               "clip_0001.png", {"clip_0002.png"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FolderScan, AMatchingFolderIsLeftOut) {
    Write({"clip_1.png"});
    // Prefix and extension both match, so only being a directory can keep this entry out.
    std::filesystem::create_directory(folder.Child("clip_2.png"));
    ASSERT_EQ(Scan(folder.Child("clip_1.png")), S_OK);
    EXPECT_EQ(p->SequenceFiles, InFolder({"clip_1.png"}));
}

TEST_F(FolderScan, ABareNameIsLookedForInTheReferenceFolder) {
    Write({"clip_1.png", "clip_2.png"});
    ASSERT_EQ(engine->SetReferencePath(platform::Utf8ToUtf16(folder.Path()).c_str()), S_OK);
    ASSERT_EQ(Scan("clip_1.png"), S_OK);
    EXPECT_EQ(p->SequenceFiles, InFolder({"clip_1.png", "clip_2.png"}));
    // With a bare name the reference folder stays exactly as it was set, with no slash added.
    EXPECT_EQ(ReferencePath(), platform::Utf8ToUtf16(folder.Path()));
}

TEST_F(FolderScan, NoMatchChangesNothing) {
    Write({"clip_1.png", "other_1.png"});
    // A successful scan first fills the lists and paths, so the checks below can tell kept values
    // from cleared ones.
    ASSERT_EQ(Scan(folder.Child("clip_1.png")), S_OK);
    const std::u16string reference = ReferencePath();
    const std::u16string animationPath(platform::WideView(p->AnimationPath, MAX_PATH_UNITS));
    const uint64_t generation = p->SequenceListGeneration;

    TempFolder empty;
    // In turn: an empty folder, a prefix no file has, a known prefix with another extension, and a
    // folder that does not exist.
    for (const std::string& path : {empty.Child("clip_1.png"), folder.Child("none_1.png"),
                                    folder.Child("clip_1.jpg"), empty.Child("missing/clip_1.png")})
        EXPECT_EQ(Scan(path), E_INVALIDARG) << path;
    EXPECT_EQ(p->SequenceFiles, InFolder({"clip_1.png"}));
    EXPECT_EQ(p->SelectedFiles, InFolder({"clip_1.png"}));
    EXPECT_EQ(ReferencePath(), reference);
    EXPECT_EQ(platform::WideView(p->AnimationPath, MAX_PATH_UNITS), animationPath);
    EXPECT_EQ(p->SequenceListGeneration, generation);
}

TEST_F(FolderScan, ANullOrEmptyPathIsRefused) {
    EXPECT_EQ(engine->SetAnimationFolder(nullptr), E_INVALIDARG);
    EXPECT_EQ(engine->SetAnimationFolder(u""), E_INVALIDARG);
    EXPECT_TRUE(p->SequenceFiles.empty());
}

}  // namespace
