// Paths of the interface live in fixed fields of MAX_PATH_UNITS units, terminator
// included. A longer path is refused, never cut short: a shortened path names another file.
#pragma once

#include <optional>
#include <string_view>

#include "VOM_Types.h"
#include "platform/WideString.h"

inline bool FitsPathField(std::u16string_view path) {
    return path.size() < static_cast<size_t>(MAX_PATH_UNITS);
}

// The text of a path handed in by the host; none when it is null or does not fit a field.
inline std::optional<std::u16string_view> PathArgument(const WCHAR* path) {
    if (!path) return std::nullopt;
    const size_t length = platform::WideLength(path, MAX_PATH_UNITS);
    if (length >= static_cast<size_t>(MAX_PATH_UNITS)) return std::nullopt;
    return std::u16string_view(path, length);
}
