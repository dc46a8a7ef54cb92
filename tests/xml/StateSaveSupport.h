// Saving an engine's state in the tests: the two-call buffer save, the file save read back,
// texts decoded by hand, and the keys a test state is built from.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VOM_Picture.h"
#include "keyframes/MotionKeyframe.h"
#include "platform/WideString.h"

// The buffer save by the host's two calls, with the order mark put back in front so that
// the bytes compare with a memory or file save. Empty when a call fails.
inline std::vector<unsigned char> SaveBufferBytes(IVOM_Picture* p) {
    uint32_t size = 0;
    if (p->SaveXmlToBuffer(nullptr, &size) != S_OK || size < 2) return {};
    std::vector<unsigned char> bytes(size + 2);
    bytes[0] = 0xFF;
    bytes[1] = 0xFE;
    uint32_t capacity = size;
    if (p->SaveXmlToBuffer(bytes.data() + 2, &capacity) != S_OK || capacity != size) return {};
    bytes.resize(size);  // drops the closing NUL
    return bytes;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// UTF-8 of UTF-16LE bytes after their order mark.
inline std::string DocumentText(const std::vector<unsigned char>& bytes) {
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return platform::Utf16ToUtf8(text);
}

inline std::string BufferText(IVOM_Picture* p) { return DocumentText(SaveBufferBytes(p)); }

inline size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The unit square at full size, centred.
inline MetaPosition UnitPosition() {
    MetaPosition p{};
    p.X2 = p.X3 = p.Y3 = p.Y4 = 1.0f;
    p.Width = p.Height = 1.0f;
    p.CenterX = p.CenterY = 0.5f;
    p.Alpha = 255;
    return p;
}

inline HRESULT AddKey(IVOM_Picture* p, float t, const MetaPosition& value, uint32_t flag,
                      BOOL replace = 0) {
    return p->AddMotionKeyframe(t, &value, flag, nullptr, nullptr, replace);
}
