// Whether a null from IXMLDOMNode stands for an element the DOM could not hand out for want
// of memory, rather than for one the document lacks. The interface itself cannot tell the
// two apart; a node over pugixml (the engine's own documents, and a host's wrapped with
// VOM_PugiNode.h) can be asked directly, since only wrapping or appending allocates there.
// The null of any other DOM reads as a missing element.
#pragma once

#include "VOM_Picture.h"

namespace xml {

enum class Lookup { FirstChild, NextSibling };

// After `lookup(name)` of `node` gave null: whether the element is there all the same.
bool LookupRanShort(IXMLDOMNode* node, const char* name, Lookup lookup);
// After AppendChild of `parent` gave null: whether the parent could have taken the child.
bool AppendRanShort(IXMLDOMNode* parent);

}  // namespace xml
