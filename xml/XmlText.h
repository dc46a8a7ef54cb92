// The characters XML 1.0 allows in a document, and the character and entity references a
// parsed text may hold. pugixml lets forbidden characters through in both directions, so the
// engine checks them itself.
#pragma once

#include <string>
#include <string_view>

namespace xml {

// True when every character is one XML 1.0 allows: tab, LF, CR, U+0020 to U+D7FF, U+E000 to
// U+FFFD and U+10000 to U+10FFFF; a lone surrogate is refused.
bool IsXmlText(std::u16string_view text);
// The same for UTF-8, which must also be well-formed.
bool IsXmlText(std::string_view text);

// Replaces the five predefined entities and the character references of a parsed text by
// the characters they stand for. False for any other entity, for a reference to a character
// XML 1.0 forbids and for a '&' that starts no reference.
bool DecodeReferences(std::string_view text, std::string* decoded);

}  // namespace xml
