// Serialising a document as the engine saves it: FF FE and then UTF-16LE (XML 1.0 §4.3.3),
// the declaration first, no whitespace added and no terminating NUL.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "VOM_Types.h"

namespace xml {

// E_FAIL for a document over the element or byte bound, E_INVALIDARG for a character XML 1.0
// forbids in a name or a text (pugixml would write U+0001 as "&#01;"), E_OUTOFMEMORY; `bytes`
// is untouched unless the result is S_OK.
HRESULT WriteDocument(const pugi::xml_document& document, std::vector<unsigned char>* bytes);

}  // namespace xml
