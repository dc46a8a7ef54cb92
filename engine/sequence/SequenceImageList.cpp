// An image sequence handed over by the host as the list of its files, in the host's order.
// Only the names are kept: the frames are found through the reference folder when they are
// decoded, so that a saved list still finds its files after the project has moved.
#include <optional>

#include "base/PathArgument.h"
#include "engine/CPicture.h"
#include "platform/Path.h"

HRESULT CPicture::SetAnimationImageList(uint32_t count, const WCHAR* const* paths) {
    return AdoptImageList(count, paths, true);
}

HRESULT CPicture::RestoreAnimationImageList(uint32_t count, const WCHAR* const* paths) {
    return AdoptImageList(count, paths, false);
}

HRESULT CPicture::AdoptImageList(uint32_t count, const WCHAR* const* paths, bool thinLongSeries) {
    if (!paths) return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
        if (!paths[i]) return E_POINTER;
    if (count == 0) return S_OK;
    std::vector<std::u16string> names;
    std::u16string_view first;
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<std::u16string_view> path = PathArgument(paths[i]);
        if (!path) return E_INVALIDARG;
        const platform::PathParts parts = platform::SplitPath(*path);
        std::u16string name = parts.stem + parts.extension;
        // An empty path, or one ending in a separator, names no file to show.
        if (name.empty()) return E_INVALIDARG;
        names.push_back(std::move(name));
        if (i == 0) first = *path;
    }
    return AdoptSequenceFiles(&names, first, thinLongSeries);
}
