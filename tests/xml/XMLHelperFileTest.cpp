/*
 * Checks XMLHelper's SaveFile and LoadFile on real files, most of them in a temporary folder made
 * for the test. A save must give the same bytes as SaveToMemory, and a save that fails must leave
 * the folder as it was. Loading is tried with several encodings, with paths that are not readable
 * regular files, and at the bounds of 64 MiB and one million elements. After the refused loads of
 * paths and of the oversized file, the root lookup must find nothing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "platform/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison.
std::vector<unsigned char> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Compares the whole file, order mark included. A helper with no root element can be saved too,
// and its file holds just the declaration.
TEST(SaveFile, HoldsExactlyTheBytesOfSaveToMemory) {
    TempFolder temp;
    XMLHelper fresh;
    ASSERT_EQ(S_OK, fresh.SaveFile(Wide(temp.Child("fresh.xml")).c_str()));
    EXPECT_EQ(Utf16LeWithMark(kDeclaration), FileBytes(temp.Child("fresh.xml")));

    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("CPicture");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    ASSERT_EQ(S_OK, helper.SetAttribute("Name", u"\u00E9t\u00E9"));
    std::vector<unsigned char> memory;
    ASSERT_EQ(S_OK, helper.SaveToMemory(&memory));
    ASSERT_EQ(S_OK, helper.SaveFile(Wide(temp.Child("state.xml")).c_str()));
    EXPECT_EQ(memory, FileBytes(temp.Child("state.xml")));

    // A second helper does the reading, so the element found must come from the file and not from
    // the document still in memory.
    XMLHelper reader;
    ASSERT_EQ(S_OK, reader.LoadFile(Wide(temp.Child("state.xml")).c_str()));
    EXPECT_NE(nullptr, reader.SelectSingleNode("CPicture"));
}

TEST(SaveFile, AFailedWriteLeavesTheOldFile) {
    TempFolder temp;
    temp.WriteFile("state.xml", "old contents");
    XMLHelper helper;
    // The switch is global and would affect later tests. The save is checked with EXPECT, not
    // ASSERT, so that a failure here still reaches the line that turns it off.
    platform::FailFileWritesForTesting(true);
    EXPECT_EQ(E_FAIL, helper.SaveFile(Wide(temp.Child("state.xml")).c_str()));
    platform::FailFileWritesForTesting(false);
    const std::string old = "old contents";
    EXPECT_EQ(std::vector<unsigned char>(old.begin(), old.end()),
              FileBytes(temp.Child("state.xml")));
    // One entry in the folder means that the failed save also left no partly written file beside
    // the old one.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(temp.Path()),
                               std::filesystem::directory_iterator()));
}

TEST(SaveFile, AnUnsavableDocumentWritesNoFile) {
    TempFolder temp;
    XMLHelper helper;
    const xml::NodeRef root = helper.CreateRootElement("A");
    ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
    // U+0002 is not allowed in XML 1.0. Setting it succeeds, and the save is what refuses it, with
    // E_INVALIDARG where a null path gives E_FAIL.
    ASSERT_EQ(S_OK, helper.SetAttribute("t", "\x02"));
    EXPECT_EQ(E_INVALIDARG, helper.SaveFile(Wide(temp.Child("state.xml")).c_str()));
    EXPECT_FALSE(std::filesystem::exists(temp.Child("state.xml")));
    EXPECT_EQ(E_FAIL, helper.SaveFile(nullptr));
}

TEST(LoadFile, ReadsUtf8AndUtf16Files) {
    TempFolder temp;
    temp.WriteFile("utf8.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CPicture n=\"\xC3\xA9\"/>");
    const std::vector<unsigned char> utf16 = Utf16LeWithMark(u"<CPicture n=\"\u00E9\"/>");
    // Built from a range because UTF-16 text has zero bytes, which would end a string made from a
    // plain pointer.
    temp.WriteFile("utf16.xml", std::string(utf16.begin(), utf16.end()));
    for (const char* name : {"utf8.xml", "utf16.xml"}) {
        XMLHelper helper;
        ASSERT_EQ(S_OK, helper.LoadFile(Wide(temp.Child(name)).c_str())) << name;
        const xml::NodeRef root = helper.SelectSingleNode("CPicture");
        ASSERT_EQ(S_OK, helper.SelectAttributes(root.get()));
        WCHAR text[4];
        uint32_t count = 4;
        EXPECT_EQ(S_OK, helper.GetAttribute("n", text, &count));
        EXPECT_EQ(u"\u00E9", std::u16string(text)) << name;
    }
}

// Each of these fails at once and leaves no root: a FIFO without a writer would block a plain
// open, a folder or a device would be read forever or not at all.
TEST(LoadFile, WhatIsNotAReadableWellFormedFileFails) {
    TempFolder temp;
    ASSERT_EQ(0, mkfifo(temp.Child("fifo").c_str(), 0600));
    std::filesystem::create_directory(temp.Child("folder"));
    temp.WriteFile("broken.xml", "<CPicture><a></CPicture>");
    temp.WriteFile("locked.xml", "<CPicture/>");
    // Mode 0 takes read permission away even from the file's owner.
    chmod(temp.Child("locked.xml").c_str(), 0);
    std::vector<std::string> paths = {temp.Child("fifo"), temp.Child("folder"),
                                      temp.Child("missing.xml"), temp.Child("broken.xml"),
                                      "/dev/zero"};
    if (geteuid() != 0) paths.push_back(temp.Child("locked.xml"));  // root reads it anyway
    for (const std::string& path : paths) {
        XMLHelper helper;
        EXPECT_EQ(E_FAIL, helper.LoadFile(Wide(path).c_str())) << path;
        EXPECT_EQ(nullptr, helper.SelectSingleNode("CPicture")) << path;
    }
    XMLHelper helper;
    EXPECT_EQ(E_FAIL, helper.LoadFile(nullptr));
}

// Well-formed, so only the size refuses it, and refused from the file's size before any byte
// is read: a file of 65 MiB of white space after the element.
TEST(LoadFile, AFileOverTheSizeBoundIsRefused) {
    TempFolder temp;
    const std::string path = temp.Child("big.xml");
    {
        std::ofstream file(path, std::ios::binary);
        file << "<CPicture/>";
        const std::string spaces(1 << 20, ' ');
        for (int i = 0; i < 65; ++i) file << spaces;
    }
    XMLHelper helper;
    EXPECT_EQ(E_FAIL, helper.LoadFile(Wide(path).c_str()));
    EXPECT_EQ(nullptr, helper.SelectSingleNode("CPicture"));
    // Cuts the file to exactly 64 MiB, which is accepted, so the bound itself is still allowed.
    // The element is in the first 11 bytes and survives the cut, and the same helper can load
    // again after a failure.
    std::filesystem::resize_file(path, size_t{64} << 20);
    EXPECT_EQ(S_OK, helper.LoadFile(Wide(path).c_str()));
    EXPECT_NE(nullptr, helper.SelectSingleNode("CPicture"));
}

// The text in code units of `width` bytes, in the given byte order, after an order mark.
std::string Encoded(const std::u16string& text, size_t width, bool bigEndian) {
    std::string bytes;
    // Writes one unit byte by byte. For U+FEFF in two bytes, big-endian shifts by 8 and then 0 and
    // gives FE FF; little-endian shifts by 0 and then 8 and gives FF FE.
    const auto put = [&](uint32_t unit) {
        for (size_t k = 0; k < width; ++k) {
            const size_t shift = 8 * (bigEndian ? width - 1 - k : k);
            bytes.push_back(static_cast<char>(unit >> shift & 0xFF));
        }
    };
    // One-byte units get no mark. With that width only the low 8 bits of a unit are kept, so the
    // text must be ASCII to come out as valid UTF-8.
    if (width > 1) put(0xFEFF);
    bytes.reserve((text.size() + 1) * width);
    // Units are written one for one, so in four-byte width a surrogate pair would not become a
    // single character; the text must stay within single units.
    for (const char16_t unit : text) put(unit);
    return bytes;
}

// Depth 2 with text "x" gives <a><a>x</a></a>, so the depth is also the number of elements.
std::u16string NestedWithText(size_t depth, const std::u16string& text) {
    std::u16string nested;
    for (size_t i = 0; i < depth; ++i) nested += u"<a>";
    nested += text;
    for (size_t i = 0; i < depth; ++i) nested += u"</a>";
    return nested;
}

// The element bound holds in every code-unit width a file may use. Units whose bytes hold a
// '<' without being one (U+013C and U+3C3C) are not tags and must not count.
TEST(LoadFile, TheElementBoundHoldsInEveryCodeUnitWidth) {
    struct Width {
        const char* name;
        size_t bytes;
        bool bigEndian;
    };
    const Width widths[] = {{"UTF-8", 1, false},
                            {"UTF-16 BE", 2, true},
                            {"UTF-16 LE", 2, false},
                            {"UTF-32 LE", 4, false}};
    TempFolder temp;
    for (const Width& width : widths) {
        // In bytes, U+013C holds 3C once and U+3C3C twice, the code of '<'. At the accepted depth,
        // counting them as tags would pass the bound and fail the load. UTF-8 goes without them
        // because Encoded would cut them down to real '<' characters.
        const std::u16string look = width.bytes == 1 ? u"" : u"\u013C\u3C3C";
        // Exactly one million elements load and one more is refused, so the bound is inclusive.
        for (const size_t depth : {size_t{1'000'000}, size_t{1'000'001}}) {
            temp.WriteFile("nested.xml",
                           Encoded(NestedWithText(depth, look), width.bytes, width.bigEndian));
            XMLHelper helper;
            EXPECT_EQ(depth == 1'000'000 ? S_OK : E_FAIL,
                      helper.LoadFile(Wide(temp.Child("nested.xml")).c_str()))
                << width.name << " " << depth;
        }
    }
}

}  // namespace
