// Fixed UTF-16 fields and the UTF-8 of the file system. Ill-formed input never fails a
// conversion: each unpaired surrogate, and each maximal ill-formed part of a UTF-8
// sequence (as the Unicode standard recommends), becomes one U+FFFD.
#include "WideString.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf16(std::u16string* out, char32_t cp) {
    if (cp < 0x10000) {
        out->push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

void AppendUtf8(std::string* out, char32_t cp) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t WideLength(const WCHAR* text, size_t maxUnits) {
    if (text == nullptr) return 0;
    size_t length = 0;
    while (length < maxUnits && text[length] != u'\0') ++length;
    return length;
}

std::u16string_view WideView(const WCHAR* text, size_t maxUnits) {
    if (text == nullptr) return {};
    return {text, WideLength(text, maxUnits)};
}

bool CopyWide(WCHAR* dst, size_t dstUnits, std::u16string_view src) {
    if (dst == nullptr || src.size() >= dstUnits) return false;
    // move, not copy: the text may be a view of the field it is copied into.
    std::char_traits<char16_t>::move(dst, src.data(), src.size());
    dst[src.size()] = u'\0';
    return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t cp = unit;
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            cp = kReplacement;
        }
        AppendUtf8(&out, cp);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        // The lead byte fixes the length and narrows the range of the second byte, which is
        // what rules out overlong forms, surrogates and values above U+10FFFF.
        int continuation = 0;
        char32_t cp = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(kReplacement);
            continue;
        }
        for (; continuation > 0; --continuation) {
            const auto byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
            if (byte < low || byte > high) break;  // this byte starts the next sequence
            cp = (cp << 6) | (byte & 0x3F);
            ++i;
            low = 0x80;
            high = 0xBF;
        }
        AppendUtf16(&out, continuation == 0 ? cp : kReplacement);
    }
    return out;
}

}  // namespace platform
