// An element of the host's own document, wrapped for the engine as a host on pugixml does.
#pragma once

#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "VOM_PugiNode.h"

// A host document with one element, wrapped for the engine.
class HostNode {
public:
    HostNode() : node_(vom::PugiNode::Wrap(document_.append_child("Host"))) {}
    ~HostNode() { node_->Release(); }
    IXMLDOMNode* get() const { return node_; }
    std::string Text() const {
        std::ostringstream out;
        document_.save(out, "", pugi::format_raw | pugi::format_no_declaration);
        return out.str();
    }

private:
    pugi::xml_document document_;
    IXMLDOMNode* node_;
};
