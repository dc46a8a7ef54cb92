/*
 * Loads, searches, edits and saves one pugixml document, reporting failures as HRESULTs or null
 * nodes. A load drops the selection, the shortage flag and the old content before it parses
 * anything. Lookups and appends hand out wrapped nodes; one of these goes to SelectAttributes, and
 * the typed readers and writers then work on that element. Numeric and bool reads meet in
 * ReadValue, writes of every type in WriteText.
 */
#include "xml/XMLHelper.h"

#include <cassert>
#include <string>

#include "VOM_PugiNode.h"
#include "base/AllocationGuard.h"
#include "base/PathArgument.h"
#include "platform/AtomicFile.h"
#include "platform/Path.h"
#include "platform/WideString.h"
#include "xml/AttributeText.h"
#include "xml/DocumentLimits.h"
#include "xml/DocumentParse.h"
#include "xml/DocumentWrite.h"
#include "xml/XmlText.h"

namespace {

// Names come from the engine's own constants, never from input.
[[maybe_unused]] bool IsAsciiName(const char* name) {
    // Callers reach this only through assert, which NDEBUG removes, so they test for null again
    // themselves.
    if (name == nullptr || *name == '\0') return false;
    for (; *name != '\0'; ++name)
        if (static_cast<unsigned char>(*name) >= 0x80) return false;
    return true;
}

}  // namespace

HRESULT XMLHelper::LoadFile(const WCHAR* path) {
    // The selected element may belong to the document about to be reset, so the borrowed pointer
    // goes first. The reset precedes the path check, so even a bad path leaves an empty document.
    ReleaseAttributes();
    ranShort_ = false;
    document_.reset();
    const auto file = PathArgument(path);
    if (!file) return E_FAIL;
    return GuardAllocation([&] {
        std::vector<unsigned char> bytes;
        if (!platform::ReadWholeFile(*file, &bytes, xml::kMaxDocumentBytes)) return E_FAIL;
        return xml::ParseDocument(&document_, bytes.data(), bytes.size());
    });
}

HRESULT XMLHelper::LoadString(const WCHAR* xmlText) {
    ReleaseAttributes();
    ranShort_ = false;
    document_.reset();
    if (xmlText == nullptr) return E_FAIL;
    // A text that reaches the bound without its NUL is longer than any saved document.
    const size_t length = platform::WideLength(xmlText, xml::kMaxDocumentUnits);
    if (length == xml::kMaxDocumentUnits) return E_FAIL;
    return xml::ParseDocument(&document_, std::u16string_view(xmlText, length));
}

HRESULT XMLHelper::SaveFile(const WCHAR* path) {
    const auto file = PathArgument(path);
    if (!file) return E_FAIL;
    return GuardAllocation([&] {
        std::vector<unsigned char> bytes;
        // The whole document is built in memory first, so a failure here returns before the file
        // is touched.
        const HRESULT hr = xml::WriteDocument(document_, &bytes);
        if (FAILED(hr)) return hr;
        return platform::WriteFileAtomically(*file, bytes.data(), bytes.size()) ? S_OK : E_FAIL;
    });
}

HRESULT XMLHelper::SaveToMemory(std::vector<unsigned char>* bytes) {
    if (bytes == nullptr) return E_FAIL;
    return xml::WriteDocument(document_, bytes);
}

xml::NodeRef XMLHelper::SelectSingleNode(const char* name) {
    assert(IsAsciiName(name));
    if (name == nullptr) return nullptr;
    const pugi::xml_node root = vom::NextElementNamed(document_.first_child(), name);
    xml::NodeRef node(vom::PugiNode::Wrap(root));
    // A real pugixml node without a wrapper means that Wrap failed, not that the name was missing.
    if (!node && root) ranShort_ = true;
    return node;
}

xml::NodeRef XMLHelper::SelectChild(IXMLDOMNode* node, const char* name) {
    assert(IsAsciiName(name));
    if (node == nullptr || name == nullptr) return nullptr;
    xml::NodeRef child(node->FirstChild(name));
    // A null from FirstChild may mean no such child or a shortage; LookupRanShort is asked only
    // then, to tell the two apart.
    if (!child && xml::LookupRanShort(node, name, xml::Lookup::FirstChild)) ranShort_ = true;
    return child;
}

xml::ChildElements XMLHelper::SelectNodes(IXMLDOMNode* node, const char* name) {
    // The range starts at the first match, or at null for a null argument. It holds the address of
    // ranShort_, so this helper must outlive it.
    return {SelectChild(node, name), name, &ranShort_};
}

xml::NodeRef XMLHelper::CreateRootElement(const char* name) {
    assert(IsAsciiName(name));
    if (name == nullptr || document_.document_element()) return nullptr;
    // The document node itself is wrapped as the parent, so AppendElement makes the root like any
    // other child and returns null if Wrap did.
    xml::NodeRef root(vom::PugiNode::Wrap(document_));
    return AppendElement(root.get(), name);
}

xml::NodeRef XMLHelper::AppendElement(IXMLDOMNode* parent, const char* name) {
    assert(IsAsciiName(name));
    if (parent == nullptr || name == nullptr) return nullptr;
    xml::NodeRef child(parent->AppendChild(name));
    // Only a successful append ends the selection; after a failure the earlier element stays
    // selected.
    if (child) ReleaseAttributes();
    return child;
}

HRESULT XMLHelper::SelectAttributes(IXMLDOMNode* node) {
    if (node == nullptr) return E_FAIL;
    attributes_ = node;
    return S_OK;
}

HRESULT XMLHelper::ReleaseAttributes() {
    attributes_ = nullptr;
    return S_OK;
}

// Shared body of the numeric and bool readers. The output is zeroed before the selection is
// checked, so the failures after that leave zero or false.
template <typename T>
HRESULT XMLHelper::ReadValue(const char* name, T* value) {
    assert(IsAsciiName(name));
    if (value == nullptr) return E_INVALIDARG;
    *value = T{};
    if (attributes_ == nullptr || name == nullptr) return E_FAIL;
    char text[xml::kMaxNumberText + 1];
    // On entry this is the capacity, with room for a NUL; afterwards it is the text's length and
    // bounds the view given to ParseText.
    uint32_t length = sizeof text;
    const HRESULT hr = attributes_->GetAttribute(name, text, &length);
    if (hr == E_INVALIDARG) return E_INVALIDARG;  // longer than any number
    if (FAILED(hr)) return E_FAIL;
    xml::ParseText(std::string_view(text, length), value);
    return S_OK;
}

HRESULT XMLHelper::GetAttribute(const char* name, int* value) { return ReadValue(name, value); }
HRESULT XMLHelper::GetAttribute(const char* name, unsigned* value) {
    return ReadValue(name, value);
}
HRESULT XMLHelper::GetAttribute(const char* name, bool* value) { return ReadValue(name, value); }
HRESULT XMLHelper::GetAttribute(const char* name, double* value) { return ReadValue(name, value); }
HRESULT XMLHelper::GetAttribute(const char* name, float* value) { return ReadValue(name, value); }

HRESULT XMLHelper::GetAttribute(const char* name, WCHAR* buffer, uint32_t* count) {
    assert(IsAsciiName(name));
    if (attributes_ == nullptr) return E_FAIL;
    if (count == nullptr) return E_INVALIDARG;
    if (name == nullptr) return vom::MissingTextOut(buffer, count);
    const HRESULT hr = GuardAllocation([&] {
        // The first call asks for the UTF-8 length alone, the second fetches the text. For a
        // length of 3 the string gets 4 bytes, one for the NUL, and the resize cuts it back to 3.
        // UINT32_MAX is refused because adding one would wrap the capacity to 0.
        uint32_t length = 0;
        if (FAILED(attributes_->GetAttribute(name, nullptr, &length)) || length == UINT32_MAX)
            return vom::MissingTextOut(buffer, count);
        std::string text(length + size_t{1}, '\0');
        uint32_t capacity = length + 1;
        if (FAILED(attributes_->GetAttribute(name, text.data(), &capacity)))
            return vom::MissingTextOut(buffer, count);
        text.resize(capacity);
        return vom::CopyTextOut<char16_t>(platform::Utf8ToUtf16(text), buffer, count);
    });
    NoteShortage(hr);
    return hr;
}

HRESULT XMLHelper::WriteText(const char* name, const char* text) {
    assert(IsAsciiName(name));
    if (attributes_ == nullptr) return E_FAIL;
    if (name == nullptr) return E_INVALIDARG;
    return attributes_->SetAttribute(name, text);
}

HRESULT XMLHelper::SetAttribute(const char* name, int value) {
    // The string from FormatText is a temporary that lives until the full expression ends, so the
    // pointer stays valid throughout WriteText.
    return WriteText(name, xml::FormatText(value).c_str());
}
HRESULT XMLHelper::SetAttribute(const char* name, unsigned value) {
    return WriteText(name, xml::FormatText(value).c_str());
}
HRESULT XMLHelper::SetAttribute(const char* name, bool value) {
    return WriteText(name, xml::FormatText(value).c_str());
}
HRESULT XMLHelper::SetAttribute(const char* name, double value) {
    return WriteText(name, xml::FormatText(value).c_str());
}
HRESULT XMLHelper::SetAttribute(const char* name, float value) {
    return WriteText(name, xml::FormatText(value).c_str());
}

HRESULT XMLHelper::SetAttribute(const char* name, const char* value) {
    return WriteText(name, value != nullptr ? value : "");
}

HRESULT XMLHelper::SetAttribute(const char* name, const WCHAR* value) {
    // Checked ahead of the text, so a missing selection gives E_FAIL even when the text holds
    // forbidden characters.
    if (attributes_ == nullptr) return E_FAIL;
    // A text reaching the document's whole bound could never be saved.
    const size_t length = platform::WideLength(value, xml::kMaxDocumentUnits);
    if (length == xml::kMaxDocumentUnits) return E_FAIL;
    const std::u16string_view text(value != nullptr ? value : u"", length);
    if (!xml::IsXmlText(text)) return E_INVALIDARG;
    return GuardAllocation([&] { return WriteText(name, platform::Utf16ToUtf8(text).c_str()); });
}
