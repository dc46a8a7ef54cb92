/*
 * Runs the directory listing, the file queries and the whole-file read against real files, in a
 * temporary folder that each test makes for itself. Paths are built in UTF-8 and converted to
 * UTF-16 for the calls under test. Besides the results, the tests check that a failed listing or
 * read leaves the caller's output as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Path.h"
#include "WideString.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::DirectoryEntry;
using platform::Utf8ToUtf16;

std::u16string Wide(const std::string& utf8) { return Utf8ToUtf16(utf8); }

TEST(ListDirectory, ListsEntriesSortedAndTellsRegularFilesFromTheRest) {
    TempFolder temp;
    temp.WriteFile("b.png", "x");
    temp.WriteFile("a.txt", "");
    temp.WriteFile("\xC3\xA9t\xC3\xA9.jpg", "x");  // "été.jpg"
    temp.WriteFile("\xFF.bin", "x");               // not UTF-8: cannot be named in UTF-16
    std::filesystem::create_directory(temp.Child("sub"));
    std::filesystem::create_directory_symlink(temp.Child("sub"), temp.Child("link-to-sub"));
    std::filesystem::create_symlink(temp.Child("a.txt"), temp.Child("link-to-a"));
    std::filesystem::create_symlink(temp.Child("missing"), temp.Child("dangling"));

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(Wide(temp.Path()), &entries));

    // Links are judged by their target: link-to-a counts as a regular file, while link-to-sub and
    // the dangling link do not. U+00E9 sorts after the ASCII letters, so that name comes last.
    // Eight entries were made and seven are listed, as the one with the byte FF is left out.
    const std::vector<std::pair<std::u16string, bool>> expected = {{u"a.txt", true},
                                                                   {u"b.png", true},
                                                                   {u"dangling", false},
                                                                   {u"link-to-a", true},
                                                                   {u"link-to-sub", false},
                                                                   {u"sub", false},
                                                                   {u"\u00E9t\u00E9.jpg", true}};
    // Must stop the test on a mismatch, since the loop below would index past the end of a shorter
    // list.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].first) << i;
        EXPECT_EQ(entries[i].regularFile, expected[i].second) << i;
    }
}

TEST(ListDirectory, FailsWithoutTouchingTheListForAFolderThatCannotBeRead) {
    TempFolder temp;
    temp.WriteFile("file", "x");
    // The marker entry reveals a failed call that clears the list or appends to it.
    std::vector<DirectoryEntry> entries = {{u"kept", true}};
    for (const std::u16string& folder :
         {Wide(temp.Child("missing")), Wide(temp.Child("file")), std::u16string()})
        EXPECT_FALSE(platform::ListDirectory(folder, &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, u"kept");
    EXPECT_FALSE(platform::ListDirectory(Wide(temp.Path()), nullptr));
}

TEST(FileQueries, ExistsAndRegularFileFollowTheFileSystem) {
    TempFolder temp;
    temp.WriteFile("file", "x");
    std::filesystem::create_directory(temp.Child("sub"));
    struct Case {
        std::u16string path;
        bool exists;
        bool regular;
    };
    // The fourth path has a NUL after the name of an existing file. A system call would stop at
    // the NUL and find that file, so such a path has to be refused before it gets there.
    const Case cases[] = {
        {Wide(temp.Child("file")), true, true},
        {Wide(temp.Child("sub")), true, false},
        {Wide(temp.Child("missing")), false, false},
        {Wide(temp.Child("file")) + std::u16string(1, u'\0') + u"tail", false, false},
        {u"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PathExists(c.path), c.exists) << platform::Utf16ToUtf8(c.path);
        EXPECT_EQ(platform::IsRegularFile(c.path), c.regular) << platform::Utf16ToUtf8(c.path);
    }
}

TEST(ReadWholeFile, ReadsEveryByte) {
    TempFolder temp;
    std::string contents(100000, '\0');
    // As 7 and 256 share no factor, the pattern runs through all 256 byte values before it
    // repeats, NUL and line ends included.
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 7);
    temp.WriteFile("data", contents);
    temp.WriteFile("empty", "");

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(Wide(temp.Child("data")), &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), contents);
    // The vector still holds the 100000 bytes of the first read, so an empty file must replace
    // them rather than append nothing.
    ASSERT_TRUE(platform::ReadWholeFile(Wide(temp.Child("empty")), &bytes));
    EXPECT_TRUE(bytes.empty());
}

// The cap is checked before reading: one byte over it is refused, the cap itself is read.
TEST(ReadWholeFile, RefusesAFileOverTheSizeCap) {
    TempFolder temp;
    temp.WriteFile("data", "0123456789");
    std::vector<unsigned char> bytes{'x'};
    EXPECT_FALSE(platform::ReadWholeFile(Wide(temp.Child("data")), &bytes, 9));
    EXPECT_EQ(std::vector<unsigned char>{'x'}, bytes);
    ASSERT_TRUE(platform::ReadWholeFile(Wide(temp.Child("data")), &bytes, 10));
    EXPECT_EQ(10u, bytes.size());
    // This device has no end, so a read that waited for one would not return.
    EXPECT_FALSE(platform::ReadWholeFile(Wide("/dev/zero"), &bytes, 10));
}

TEST(ReadWholeFile, FailsWithoutTouchingTheBytesForWhatIsNotAReadableFile) {
    TempFolder temp;
    std::filesystem::create_directory(temp.Child("sub"));
    std::vector<unsigned char> bytes = {1, 2, 3};
    for (const std::u16string& path :
         {Wide(temp.Child("missing")), Wide(temp.Child("sub")), std::u16string(u"/dev/zero")})
        EXPECT_FALSE(platform::ReadWholeFile(path, &bytes)) << platform::Utf16ToUtf8(path);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_FALSE(platform::ReadWholeFile(Wide(temp.Child("sub")), nullptr));
}

}  // namespace
