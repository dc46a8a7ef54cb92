// Visits every node below a pugixml node in document order without recursion, so that a deeply
// nested document costs no stack.
#pragma once

#include <pugixml.hpp>

namespace xml {

// `visit(node)` returns false to stop the walk; the result tells whether it ran to the end.
template <typename Visit>
bool ForEachDescendant(pugi::xml_node top, Visit&& visit) {
    pugi::xml_node node = top.first_child();
    while (node) {
        if (!visit(node)) return false;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        if (node == top) break;
        node = node.next_sibling();
    }
    return true;
}

}  // namespace xml
