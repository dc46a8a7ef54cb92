/*
 * Writes files through WriteFileAtomically inside a temporary folder and checks the result on
 * disk. Small helpers convert the path, read the bytes back and count the folder's entries, so a
 * test can detect both wrong contents and a leftover temporary file. The failure switch and the
 * umask outlast a single call, so the tests that change them set them back before checking the
 * files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AtomicFile.h"
#include "WideString.h"
#include "tests/support/TempFolder.h"

namespace {

std::u16string Wide(const std::string& utf8) { return platform::Utf8ToUtf16(utf8); }

// A file that cannot be opened also reads as an empty string, so an empty result alone does not
// prove that the file exists.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Counts direct children of any kind, links and folders included, without descending.
size_t EntryCount(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

bool Write(const std::string& path, const std::string& bytes) {
    return platform::WriteFileAtomically(Wide(path), bytes.data(), bytes.size());
}

TEST(WriteFileAtomically, CreatesAndReplacesAFile) {
    TempFolder temp;
    ASSERT_TRUE(Write(temp.Child("f"), "first"));
    EXPECT_EQ("first", Contents(temp.Child("f")));
    // The explicit length keeps the zero byte and what follows it; a plain literal would end at
    // "a".
    ASSERT_TRUE(Write(temp.Child("f"), std::string("a\0b", 3)));
    EXPECT_EQ(std::string("a\0b", 3), Contents(temp.Child("f")));
    ASSERT_TRUE(Write(temp.Child("empty"), ""));
    EXPECT_EQ("", Contents(temp.Child("empty")));
    // The entries are f and empty: replacing f added none, and the empty write did create its
    // file.
    EXPECT_EQ(2u, EntryCount(temp.Path()));
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempFolder temp;
    temp.WriteFile("f", "old");
    platform::FailFileWritesForTesting(true);
    EXPECT_FALSE(Write(temp.Child("f"), "new contents"));
    EXPECT_FALSE(Write(temp.Child("g"), "new contents"));
    platform::FailFileWritesForTesting(false);
    EXPECT_EQ("old", Contents(temp.Child("f")));
    EXPECT_EQ(1u, EntryCount(temp.Path()));
}

TEST(WriteFileAtomically, ASymbolicLinkKeepsPointingAtTheReplacedFile) {
    TempFolder temp;
    std::filesystem::create_directory(temp.Child("real"));
    temp.WriteFile("real/target", "old");
    std::filesystem::create_symlink("real/target", temp.Child("link"));
    std::filesystem::create_symlink("link", temp.Child("link2"));
    // Relative targets resolve from the folder holding the link. real/later does not exist yet, so
    // writing through this link has to create it.
    std::filesystem::create_symlink("real/later", temp.Child("dangling"));

    ASSERT_TRUE(Write(temp.Child("link2"), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Child("link")));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Child("link2")));
    EXPECT_EQ("new", Contents(temp.Child("real/target")));

    ASSERT_TRUE(Write(temp.Child("dangling"), "created"));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Child("dangling")));
    EXPECT_EQ("created", Contents(temp.Child("real/later")));
}

TEST(WriteFileAtomically, TheNewFileTakesItsModeFromTheUmask) {
    TempFolder temp;
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const mode_t previous = umask(mask);
        const bool written = Write(temp.Child("f"), "x");
        // Restored before the assertions, because a failing ASSERT leaves the test at once and the
        // mask belongs to the whole process.
        umask(previous);
        ASSERT_TRUE(written);
        struct stat info {};
        ASSERT_EQ(0, stat(temp.Child("f").c_str(), &info));
        // Mask 022 gives 0644, 077 gives 0600 and 002 gives 0664. From the second round on f
        // already exists, so its old mode must not carry over.
        EXPECT_EQ(0666 & ~mask, info.st_mode & 0777) << std::oct << mask;
    }
}

TEST(WriteFileAtomically, RefusesWhatIsNotARegularFileOrAUsablePath) {
    TempFolder temp;
    std::filesystem::create_directory(temp.Child("folder"));
    ASSERT_EQ(0, mkfifo(temp.Child("fifo").c_str(), 0600));
    EXPECT_FALSE(Write(temp.Child("folder"), "x"));
    EXPECT_FALSE(Write(temp.Child("fifo"), "x"));
    EXPECT_FALSE(Write(temp.Child("no-such-folder/f"), "x"));
    EXPECT_FALSE(platform::WriteFileAtomically(u"", "x", 1));
    EXPECT_FALSE(platform::WriteFileAtomically(Wide(temp.Child("f")), nullptr, 1));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Child("folder")));
    // Just the folder and the fifo remain, so no refused write left an entry behind.
    EXPECT_EQ(2u, EntryCount(temp.Path()));
}

}  // namespace
