// Texts and bytes of the XML tests: wide texts from UTF-8 literals and saved bytes decoded by
// hand, so that a check never goes through the code under test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WideString.h"
#include "xml/XMLHelper.h"

inline std::u16string Wide(const std::string& utf8) { return platform::Utf8ToUtf16(utf8); }

// FF FE and then the text in UTF-16LE.
inline std::vector<unsigned char> Utf16LeWithMark(const std::u16string& text) {
    std::vector<unsigned char> bytes{0xFF, 0xFE};
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return bytes;
}

inline const std::u16string kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

// The text of saved bytes after their order mark; empty when the mark is missing.
inline std::u16string SavedText(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE || bytes.size() % 2 != 0)
        return {};
    std::u16string text;
    for (size_t i = 2; i < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

inline std::u16string SaveText(XMLHelper& helper) {
    std::vector<unsigned char> bytes;
    EXPECT_EQ(S_OK, helper.SaveToMemory(&bytes));
    return SavedText(bytes);
}
