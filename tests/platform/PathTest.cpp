/*
 * Runs tables of paths through splitting, joining and FullPath. The first two are judged on text
 * alone and know both '/' and '\' as separators, while FullPath also meets real folders and links.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Path.h"
#include "WideString.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

TEST(SplitPath, SplitsFolderStemAndExtension) {
    struct Case {
        std::u16string path, folder, stem, extension;
    };
    // The last separator of either kind ends the folder, and the last dot after it starts the
    // extension: shot.01.png gives shot.01 and .png, while the dot in a.b stays in the folder. A
    // leading dot, as in .hidden, starts no extension, and ".." is all stem. The three parts
    // joined give the path back.
    const Case cases[] = {
        {u"C:\\clips\\shot.01.png", u"C:\\clips\\", u"shot.01", u".png"},
        {u"/home/user/a.b/file", u"/home/user/a.b/", u"file", u""},
        {u"C:\\a.b\\file", u"C:\\a.b\\", u"file", u""},
        {u"dir\\sub/mixed.JPG", u"dir\\sub/", u"mixed", u".JPG"},
        {u"/x/.hidden", u"/x/", u".hidden", u""},
        {u".config.yml", u"", u".config", u".yml"},
        {u"name.", u"", u"name", u"."},
        {u"..", u"", u"..", u""},
        {u"/folder/", u"/folder/", u"", u""},
        {u"plain", u"", u"plain", u""},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        const platform::PathParts parts = platform::SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << Utf16ToUtf8(c.path);
        EXPECT_EQ(parts.stem, c.stem) << Utf16ToUtf8(c.path);
        EXPECT_EQ(parts.extension, c.extension) << Utf16ToUtf8(c.path);
    }
}

TEST(JoinPath, PutsOneSeparatorBetweenFolderAndName) {
    struct Case {
        std::u16string folder, name, joined;
    };
    // An empty folder adds no separator, since that would turn the relative a.png into /a.png at
    // the root.
    const Case cases[] = {
        {u"/media", u"a.png", u"/media/a.png"},
        {u"/media/", u"a.png", u"/media/a.png"},
        {u"C:\\media\\", u"a.png", u"C:\\media\\a.png"},
        {u"/", u"a.png", u"/a.png"},
        {u"", u"a.png", u"a.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::JoinPath(c.folder, c.name), c.joined) << Utf16ToUtf8(c.joined);
}

TEST(FullPath, ResolvesExistingPathsThroughTheFileSystem) {
    TempFolder temp;
    temp.WriteFile("a.txt", "");
    std::filesystem::create_directory(temp.Child("sub"));
    std::filesystem::create_directory_symlink(temp.Child("sub"), temp.Child("link"));
    EXPECT_EQ(platform::FullPath(Utf8ToUtf16(temp.Path() + "/./sub/../a.txt")),
              temp.Child16("a.txt"));
    // The link is replaced by its target, and the doubled and trailing slashes go.
    EXPECT_EQ(platform::FullPath(Utf8ToUtf16(temp.Path() + "//link/")), temp.Child16("sub"));
}

TEST(FullPath, NormalisesMissingPathsAgainstTheCurrentFolder) {
    // With a null buffer glibc allocates the result, which the caller has to free.
    char* current = getcwd(nullptr, 0);
    ASSERT_NE(current, nullptr);
    const std::string cwd = current;
    std::free(current);
    // In the root folder cwd is "/", and appending "/no-such-dir" to it would double the slash.
    const std::string base = cwd == "/" ? "" : cwd;
    struct Case {
        std::string path, full;
    };
    // Each ".." removes the part before it and stops at the root, so the third path has one part
    // to lose and ends as "/".
    const Case cases[] = {
        {"/no-such-root/a/./b/../c.png", "/no-such-root/a/c.png"},
        {"/no-such-root//a/", "/no-such-root/a"},
        {"/no-such-root/../../..", "/"},
        {"no-such-dir/x/../y.png", base + "/no-such-dir/y.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(platform::FullPath(Utf8ToUtf16(c.path))), c.full) << c.path;
}

TEST(FullPath, GivesBackWhatCannotBeResolved) {
    // Built in pieces so that the NUL and the b stay in the string; a single literal would end at
    // the NUL.
    const std::u16string withNul = std::u16string(u"/tmp/a") + u'\0' + u"b";
    EXPECT_EQ(platform::FullPath(withNul), withNul);
    EXPECT_EQ(platform::FullPath(u""), u"");
}

}  // namespace
