// IXMLDOMNode over a pugixml node, header only: a host that keeps its document in pugixml wraps
// one of its own elements with vom::PugiNode::Wrap and hands it to the import and export
// operations; the engine uses the same class for its own documents. Elements appended through
// it are made in the wrapped node's document, so the host reads them with pugixml afterwards.
// VOM_Picture.h does not include this header: hosts on another DOM never need pugixml.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <pugixml.hpp>
#include <string_view>
#include <type_traits>

#include "VOM_Picture.h"

static_assert(std::is_same_v<pugi::char_t, char>,
              "the node texts are UTF-8: pugixml without wide mode");

namespace vom {

// The two-call text protocol of IXMLDOMNode, for code units of any width: `*count` holds
// the capacity with the NUL on entry and the length without it on return.
template <typename Char>
HRESULT CopyTextOut(std::basic_string_view<Char> text, Char* buffer, uint32_t* count) {
    if (count == nullptr) return E_INVALIDARG;
    const uint32_t capacity = *count;
    if (text.size() >= UINT32_MAX) {
        *count = UINT32_MAX;
        if (buffer != nullptr && capacity > 0) buffer[0] = Char{};
        return E_INVALIDARG;
    }
    *count = static_cast<uint32_t>(text.size());
    if (buffer == nullptr) return S_OK;
    if (text.size() < capacity) {
        std::char_traits<Char>::copy(buffer, text.data(), text.size());
        buffer[text.size()] = Char{};
        return S_OK;
    }
    if (capacity > 0) buffer[0] = Char{};
    return E_INVALIDARG;
}

// The outcome of a read of an attribute that does not exist: an empty text of length 0.
template <typename Char>
HRESULT MissingTextOut(Char* buffer, uint32_t* count) {
    if (count == nullptr) return E_INVALIDARG;
    if (buffer != nullptr && *count > 0) buffer[0] = Char{};
    *count = 0;
    return E_FAIL;
}

// The first element named `name` at or after `node` among its siblings. Elements only: the
// declaration and processing instructions carry names too.
inline pugi::xml_node NextElementNamed(pugi::xml_node node, const char* name) {
    for (; node; node = node.next_sibling())
        if (node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0) return node;
    return {};
}

class PugiNode final : public IXMLDOMNode {
public:
    // A new reference to `node`; null for an empty node or when memory runs out.
    static IXMLDOMNode* Wrap(pugi::xml_node node) noexcept {
        return node ? new (std::nothrow) PugiNode(node) : nullptr;
    }

    pugi::xml_node Node() const { return node_; }

    HRESULT GetName(char* buffer, uint32_t* bytes) override {
        return CopyTextOut<char>(node_.name(), buffer, bytes);
    }

    IXMLDOMNode* FirstChild(const char* name) override {
        return name != nullptr ? Wrap(NextElementNamed(node_.first_child(), name)) : nullptr;
    }

    IXMLDOMNode* NextSibling(const char* name) override {
        return name != nullptr ? Wrap(NextElementNamed(node_.next_sibling(), name)) : nullptr;
    }

    IXMLDOMNode* AppendChild(const char* name) override {
        if (name == nullptr) return nullptr;
        const pugi::xml_node child = node_.append_child(name);
        if (!child) return nullptr;
        IXMLDOMNode* wrapped = Wrap(child);
        if (wrapped == nullptr) node_.remove_child(child);  // no element that no one holds
        return wrapped;
    }

    HRESULT GetAttribute(const char* name, char* buffer, uint32_t* bytes) override {
        if (name == nullptr || bytes == nullptr) return E_INVALIDARG;
        const pugi::xml_attribute attribute = node_.attribute(name);
        if (!attribute) return MissingTextOut(buffer, bytes);
        return CopyTextOut<char>(attribute.value(), buffer, bytes);
    }

    // pugixml's append_attribute would add a second attribute of the name, so an existing
    // one is looked up and given the new value.
    HRESULT SetAttribute(const char* name, const char* value) override {
        if (name == nullptr) return E_INVALIDARG;
        pugi::xml_attribute attribute = node_.attribute(name);
        const bool created = !attribute;
        if (created) attribute = node_.append_attribute(name);
        if (!attribute) return E_OUTOFMEMORY;
        if (!attribute.set_value(value != nullptr ? value : "")) {
            if (created) node_.remove_attribute(attribute);
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    HRESULT EnumerateAttributes(IXMLAttributeVisitor* visitor) override {
        if (visitor == nullptr) return E_INVALIDARG;
        for (const pugi::xml_attribute attribute : node_.attributes()) {
            const HRESULT hr = visitor->Visit(attribute.name(), attribute.value());
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }

    void Release() override { delete this; }

private:
    explicit PugiNode(pugi::xml_node node) : node_(node) {}
    ~PugiNode() = default;

    pugi::xml_node node_;
};

}  // namespace vom
