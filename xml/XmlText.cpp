/*
 * Decides which characters XML text may contain and turns references into the characters they
 * name. IsXmlChar is the rule behind both: the UTF-8 check converts non-ASCII text and reuses the
 * UTF-16 check, and DecodeReferences gets its characters from ReferencedChar, which applies the
 * same rule to numeric references.
 */
#include "xml/XmlText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/WideString.h"

namespace xml {

namespace {

constexpr bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference's body (between '&' and ';') stands for; 0 when it names none.
char32_t ReferencedChar(std::string_view body) {
    constexpr std::array<std::pair<std::string_view, char32_t>, 5> kEntities{
        {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
    for (const auto& [name, c] : kEntities)
        if (body == name) return c;
    if (body.size() < 2 || body[0] != '#') return 0;
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Only digits: from_chars alone would also take a sign.
    if (digits.empty() || digits.size() > 8) return 0;
    for (const char d : digits) {
        const bool ok =
            hex ? std::isxdigit(static_cast<unsigned char>(d)) != 0 : (d >= '0' && d <= '9');
        if (!ok) return 0;
    }
    // Eight digits fit in 32 bits, even FFFFFFFF, so this cannot overflow. The body "#x41" leaves
    // the digits "41" and gives 65, as "#65" does.
    uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    return IsXmlChar(value) ? value : 0;
}

}  // namespace

bool IsXmlText(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs a low one right after it: D83D DE00 passes and both units are
            // skipped. Such pairs encode only U+10000 to U+10FFFF, so IsXmlChar need not be asked.
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        } else if (!IsXmlChar(unit)) {
            return false;
        }
    }
    return true;
}

bool IsXmlText(std::string_view text) {
    bool ascii = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            ascii = false;
        else if (!IsXmlChar(byte))
            return false;
    }
    // The loop has fully checked pure ASCII, so the conversions are skipped.
    if (ascii) return true;
    // The conversions replace each ill-formed sequence, so a text that survives the round trip
    // was well-formed.
    const std::u16string wide = platform::Utf8ToUtf16(text);
    return IsXmlText(wide) && platform::Utf16ToUtf8(wide) == text;
}

bool DecodeReferences(std::string_view text, std::string* decoded) {
    decoded->clear();
    // A reference takes at least four bytes and a UTF-8 character at most four, so the result
    // never outgrows this.
    decoded->reserve(text.size());
    size_t begin = 0;
    for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', begin)) {
        decoded->append(text.substr(begin, amp - begin));
        const size_t end = text.find(';', amp);
        if (end == std::string_view::npos) return false;
        const char32_t c = ReferencedChar(text.substr(amp + 1, end - amp - 1));
        if (c == 0) return false;
        platform::AppendUtf8(decoded, c);
        // Scanning resumes after the ';', so a decoded '&' is not read again: "&amp;lt;" gives
        // "&lt;".
        begin = end + 1;
    }
    decoded->append(text.substr(begin));
    return true;
}

}  // namespace xml
