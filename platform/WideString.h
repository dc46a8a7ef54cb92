// UTF-16 text of the interface, and its conversion to UTF-8 at the file-system boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "VOM_Types.h"

namespace platform {

// Units before the terminator, looking at no more than `maxUnits` units (maxUnits when
// there is no terminator within them). Null gives 0.
size_t WideLength(const WCHAR* text, size_t maxUnits);

// The text of a fixed field of `maxUnits` units, read up to its terminator or the field's end.
std::u16string_view WideView(const WCHAR* text, size_t maxUnits);

// Copies `src` with its terminator into a field of `dstUnits` units. False, leaving the field
// untouched, when it does not fit.
bool CopyWide(WCHAR* dst, size_t dstUnits, std::u16string_view src);

// Appends the UTF-8 form of one Unicode scalar value.
void AppendUtf8(std::string* out, char32_t cp);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace platform
