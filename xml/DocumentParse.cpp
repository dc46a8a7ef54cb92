// References are left to this file: pugixml decodes the ones it knows and passes an undeclared
// "&b;" through unchanged, and it writes "&#1;" down as a control character. Parsing without
// its escapes and decoding here lets each reference be checked.
#include "xml/DocumentParse.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "base/AllocationGuard.h"
#include "xml/DocumentLimits.h"
#include "xml/NodeWalk.h"
#include "xml/XmlText.h"

namespace xml {

namespace {

struct TextEncoding {
    pugi::xml_encoding encoding;
    size_t unitBytes;
    bool bigEndian;
};

bool StartsWith(const unsigned char* bytes, size_t byteCount, std::initializer_list<int> prefix) {
    if (byteCount < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), bytes);
}

// The code-unit width decides how tags are counted before parsing; an 8-bit text is left to
// pugixml, which also reads the encoding its declaration names.
TextEncoding DetectEncoding(const unsigned char* b, size_t n) {
    if (StartsWith(b, n, {0, 0, 0xFE, 0xFF}) || StartsWith(b, n, {0, 0, 0, '<'}))
        return {pugi::encoding_utf32_be, 4, true};
    if (StartsWith(b, n, {0xFF, 0xFE, 0, 0}) || StartsWith(b, n, {'<', 0, 0, 0}))
        return {pugi::encoding_utf32_le, 4, false};
    if (StartsWith(b, n, {0xFE, 0xFF}) || StartsWith(b, n, {0, '<'}))
        return {pugi::encoding_utf16_be, 2, true};
    if (StartsWith(b, n, {0xFF, 0xFE}) || StartsWith(b, n, {'<', 0}))
        return {pugi::encoding_utf16_le, 2, false};
    return {pugi::encoding_auto, 1, false};
}

// An upper bound of the elements: every '<' that opens no end tag, comment, CDATA section,
// document type or processing instruction. Counting stops past the bound.
size_t CountStartTags(const unsigned char* bytes, size_t byteCount, const TextEncoding& encoding) {
    const size_t unitBytes = encoding.unitBytes;
    const size_t units = byteCount / unitBytes;
    const auto unitAt = [&](size_t i) {
        const unsigned char* unit = bytes + i * unitBytes;
        uint32_t value = 0;
        for (size_t k = 0; k < unitBytes; ++k) {
            const size_t shift = encoding.bigEndian ? k : unitBytes - 1 - k;
            value = value << 8 | unit[shift];
        }
        return value;
    };
    // A unit whose value is '<' holds the byte '<' at this place within it: memchr finds the
    // candidates, so a long text costs a scan rather than a decode of every unit.
    const size_t lowByte = encoding.bigEndian ? unitBytes - 1 : 0;
    if (units == 0) return 0;
    const unsigned char* const end = bytes + units * unitBytes;
    size_t count = 0;
    for (const unsigned char* at = bytes; count <= kMaxElements;) {
        at = static_cast<const unsigned char*>(std::memchr(at, '<', end - at));
        if (at == nullptr) break;
        const size_t offset = at - bytes;
        ++at;
        if (offset % unitBytes != lowByte) continue;
        const size_t i = offset / unitBytes;
        if (unitAt(i) != '<') continue;
        const uint32_t next = i + 1 < units ? unitAt(i + 1) : 0;
        if (next != '/' && next != '!' && next != '?') ++count;
    }
    return count;
}

// A value as it was parsed, its references still in place: decoded, checked and stored back.
// `forbidden` is what XML does not allow unescaped there and pugixml lets through: '<' in an
// attribute, "]]>" in text.
template <typename Item>
bool DecodeValue(Item item, std::string_view forbidden, std::string* decoded) {
    const std::string_view value = item.value();
    if (value.find(forbidden) != std::string_view::npos) return false;
    if (value.find('&') == std::string_view::npos) return IsXmlText(value);
    if (!DecodeReferences(value, decoded) || !IsXmlText(std::string_view(*decoded))) return false;
    if (!item.set_value(decoded->c_str())) throw std::bad_alloc();
    return true;
}

bool CheckTopLevel(const pugi::xml_document& document) {
    size_t elements = 0;
    for (const pugi::xml_node node : document.children()) {
        switch (node.type()) {
            case pugi::node_element:
                ++elements;
                break;
            case pugi::node_comment:
            case pugi::node_pi:
            case pugi::node_declaration:
                break;
            default:  // text, CDATA and the document type
                return false;
        }
    }
    return elements == 1;
}

bool CheckAndDecode(pugi::xml_document& document) {
    if (!CheckTopLevel(document)) return false;
    std::string decoded;
    std::vector<std::string_view> names;  // reused for every element
    return ForEachDescendant(document, [&](pugi::xml_node node) {
        switch (node.type()) {
            case pugi::node_element:
                if (!IsXmlText(std::string_view(node.name()))) return false;
                names.clear();
                for (const pugi::xml_attribute attribute : node.attributes()) {
                    names.emplace_back(attribute.name());
                    if (!IsXmlText(names.back()) || !DecodeValue(attribute, "<", &decoded))
                        return false;
                }
                // Sorted, so that an element of many attributes costs no quadratic time.
                std::sort(names.begin(), names.end());
                return std::adjacent_find(names.begin(), names.end()) == names.end();
            case pugi::node_pcdata:
                return DecodeValue(node, "]]>", &decoded);
            case pugi::node_cdata:
                return IsXmlText(std::string_view(node.value()));
            case pugi::node_doctype:
                return false;
            default:
                return true;
        }
    });
}

HRESULT Parse(pugi::xml_document* document, const void* data, size_t byteCount,
              const TextEncoding& encoding) {
    document->reset();
    if (CountStartTags(static_cast<const unsigned char*>(data), byteCount, encoding) > kMaxElements)
        return E_FAIL;
    // The document type is kept only to be refused; pugixml would otherwise skip it silently.
    // As a fragment pugixml keeps top-level text, which it would otherwise drop unseen.
    constexpr unsigned kOptions =
        (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_doctype | pugi::parse_fragment;
    const HRESULT hr = GuardAllocation([&] {
        const pugi::xml_parse_result result =
            document->load_buffer(data, byteCount, kOptions, encoding.encoding);
        if (result.status == pugi::status_out_of_memory) return E_OUTOFMEMORY;
        return result.status == pugi::status_ok && CheckAndDecode(*document) ? S_OK : E_FAIL;
    });
    if (FAILED(hr)) document->reset();
    return hr;
}

}  // namespace

HRESULT ParseDocument(pugi::xml_document* document, const unsigned char* bytes, size_t byteCount) {
    return Parse(document, bytes, byteCount, DetectEncoding(bytes, byteCount));
}

HRESULT ParseDocument(pugi::xml_document* document, std::u16string_view text) {
    constexpr bool kBigEndian = std::endian::native == std::endian::big;
    return Parse(document, text.data(), text.size() * sizeof(char16_t),
                 {pugi::encoding_utf16, sizeof(char16_t), kBigEndian});
}

}  // namespace xml
