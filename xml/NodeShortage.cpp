/*
 * Repeats a failed lookup or append check on the pugixml tree itself, where nothing is allocated,
 * so a null can be told apart.
 */
#include "xml/NodeShortage.h"

#include "VOM_PugiNode.h"

namespace xml {

bool LookupRanShort(IXMLDOMNode* node, const char* name, Lookup lookup) {
    const auto* pugi = dynamic_cast<const vom::PugiNode*>(node);
    if (pugi == nullptr || name == nullptr) return false;
    // A sibling search starts after `node`, so its own name never matches.
    const pugi::xml_node start =
        lookup == Lookup::FirstChild ? pugi->Node().first_child() : pugi->Node().next_sibling();
    return static_cast<bool>(vom::NextElementNamed(start, name));
}

bool AppendRanShort(IXMLDOMNode* parent) {
    const auto* pugi = dynamic_cast<const vom::PugiNode*>(parent);
    if (pugi == nullptr) return false;
    const pugi::xml_node_type type = pugi->Node().type();
    // Other pugixml node types take no children.
    return type == pugi::node_element || type == pugi::node_document;
}

}  // namespace xml
