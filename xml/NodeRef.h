// Owning handles for the nodes IXMLDOMNode hands out, each of which carries one reference.
#pragma once

#include <memory>
#include <utility>

#include "VOM_Picture.h"

namespace xml {

struct NodeRelease {
    void operator()(IXMLDOMNode* node) const { node->Release(); }
};

using NodeRef = std::unique_ptr<IXMLDOMNode, NodeRelease>;

// The child elements of one name, in document order, walked one sibling at a time: the
// list is never built, and a single pass is all the readers need.
class ChildElements {
public:
    ChildElements(NodeRef first, const char* name) : first_(std::move(first)), name_(name) {}

    class Iterator {
    public:
        Iterator() = default;
        Iterator(NodeRef node, const char* name) : node_(std::move(node)), name_(name) {}
        IXMLDOMNode* operator*() const { return node_.get(); }
        Iterator& operator++() {
            node_.reset(node_->NextSibling(name_));
            return *this;
        }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        NodeRef node_;
        const char* name_ = nullptr;
    };

    // Single pass: begin hands over the first element.
    Iterator begin() { return {std::move(first_), name_}; }
    Iterator end() { return {}; }

private:
    NodeRef first_;
    const char* name_;
};

}  // namespace xml
