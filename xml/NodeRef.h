// Owning handles for the nodes IXMLDOMNode hands out, each of which carries one reference.
#pragma once

#include <memory>
#include <utility>

#include "VOM_Picture.h"
#include "xml/NodeShortage.h"

namespace xml {

struct NodeRelease {
    void operator()(IXMLDOMNode* node) const { node->Release(); }
};

using NodeRef = std::unique_ptr<IXMLDOMNode, NodeRelease>;

// The child elements of one name, in document order, walked one sibling at a time: the
// list is never built, and a single pass is all the readers need. A walk cut short because
// a sibling could not be handed out sets *ranShort, so that a reader does not take the
// elements before it for the whole list.
class ChildElements {
public:
    ChildElements(NodeRef first, const char* name, bool* ranShort)
        : first_(std::move(first)), name_(name), ranShort_(ranShort) {}

    class Iterator {
    public:
        Iterator() = default;
        Iterator(NodeRef node, const char* name, bool* ranShort)
            : node_(std::move(node)), name_(name), ranShort_(ranShort) {}
        IXMLDOMNode* operator*() const { return node_.get(); }
        Iterator& operator++() {
            IXMLDOMNode* next = node_->NextSibling(name_);
            if (next == nullptr && LookupRanShort(node_.get(), name_, Lookup::NextSibling))
                *ranShort_ = true;
            node_.reset(next);
            return *this;
        }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        NodeRef node_;
        const char* name_ = nullptr;
        bool* ranShort_ = nullptr;
    };

    // Single pass: begin hands over the first element.
    Iterator begin() { return {std::move(first_), name_, ranShort_}; }
    Iterator end() { return {}; }

private:
    NodeRef first_;
    const char* name_;
    bool* ranShort_;
};

}  // namespace xml
