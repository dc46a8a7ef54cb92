// The declaration is written here rather than kept as a node: it names the encoding of these
// bytes, which only the save decides, and a loaded document keeps no declaration of its own.
#include "xml/DocumentWrite.h"

#include <new>
#include <stdexcept>
#include <string_view>

#include "base/AllocationGuard.h"
#include "xml/DocumentLimits.h"
#include "xml/NodeWalk.h"
#include "xml/XmlText.h"

namespace xml {

namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-16"?>)";

// Every text must be one a load accepts, and the element count within the load's bound.
HRESULT CheckForSave(const pugi::xml_document& document) {
    size_t elements = 0;
    HRESULT hr = S_OK;
    ForEachDescendant(document, [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element && ++elements > kMaxElements) hr = E_FAIL;
        bool valid =
            IsXmlText(std::string_view(node.name())) && IsXmlText(std::string_view(node.value()));
        for (const pugi::xml_attribute attribute : node.attributes())
            valid = valid && IsXmlText(std::string_view(attribute.name())) &&
                    IsXmlText(std::string_view(attribute.value()));
        if (!valid && hr == S_OK) hr = E_INVALIDARG;
        return hr == S_OK;
    });
    return hr;
}

// Collects pugixml's output up to the byte bound; pugixml's writer has no way to report a
// failure, so the first one is kept here and the rest of the output ignored.
class BoundedWriter final : public pugi::xml_writer {
public:
    explicit BoundedWriter(std::vector<unsigned char>* out) : out_(out) {}

    void write(const void* data, size_t size) override {
        if (result_ != S_OK) return;
        if (size > kMaxDocumentBytes - out_->size()) {
            result_ = E_FAIL;
            return;
        }
        const auto* bytes = static_cast<const unsigned char*>(data);
        result_ = GuardAllocation([&] {
            out_->insert(out_->end(), bytes, bytes + size);
            return S_OK;
        });
    }

    HRESULT Result() const { return result_; }

private:
    std::vector<unsigned char>* out_;
    HRESULT result_ = S_OK;
};

}  // namespace

HRESULT WriteDocument(const pugi::xml_document& document, std::vector<unsigned char>* bytes) {
    return GuardAllocation([&] {
        const HRESULT checked = CheckForSave(document);
        if (FAILED(checked)) return checked;
        std::vector<unsigned char> out{0xFF, 0xFE};
        for (const char c : kDeclaration) {
            out.push_back(static_cast<unsigned char>(c));
            out.push_back(0);
        }
        BoundedWriter writer(&out);
        document.save(writer, "", pugi::format_raw | pugi::format_no_declaration,
                      pugi::encoding_utf16_le);
        if (FAILED(writer.Result())) return writer.Result();
        *bytes = std::move(out);
        return S_OK;
    });
}

}  // namespace xml
