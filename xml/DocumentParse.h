// Parsing a whole state document with pugixml, with the guards pugixml lacks: the element
// count is bounded before parsing, and a parsed tree must be well-formed XML 1.0 with no
// document type (so no entity is ever expanded), exactly one top-level element and nothing but
// white space, comments and processing instructions beside it.
#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string_view>

#include "VOM_Types.h"

namespace xml {

// Bytes of a file, their encoding detected from a byte-order mark or the first '<', else from
// the declaration. E_FAIL for a refused or malformed document, E_OUTOFMEMORY; on failure the
// document is left empty.
HRESULT ParseDocument(pugi::xml_document* document, const unsigned char* bytes, size_t byteCount);
// UTF-16 text of the interface.
HRESULT ParseDocument(pugi::xml_document* document, std::u16string_view text);

}  // namespace xml
