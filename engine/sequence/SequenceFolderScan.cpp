// An image sequence named by one of its files: every file of the same folder whose name
// starts with the same prefix (up to the name's first "_") and ends with the same extension
// belongs to the series. The match is our own, literal and case-sensitive, over the folder's
// listing: names on Linux may hold "*", "?" or "[", which a wildcard search would take as
// patterns.
#include <algorithm>
#include <optional>

#include "base/PathArgument.h"
#include "engine/CPicture.h"
#include "platform/Path.h"
#include "platform/WideString.h"

namespace {

// Without an underscore the prefix is empty: every file with the extension belongs.
std::u16string_view SeriesPrefix(std::u16string_view stem) {
    const size_t underscore = stem.find(u'_');
    return underscore == std::u16string_view::npos ? std::u16string_view{}
                                                   : stem.substr(0, underscore + 1);
}

bool BelongsToSeries(std::u16string_view name, std::u16string_view prefix,
                     std::u16string_view extension) {
    return name.size() >= prefix.size() + extension.size() && name.starts_with(prefix) &&
           name.ends_with(extension);
}

// The regular files of the series in folder, each joined with folder, in the order of their
// UTF-16 code units. A file whose path does not fit a path field is left out, as nothing
// could open it.
std::vector<std::u16string> FindSeriesFiles(std::u16string_view folder, std::u16string_view prefix,
                                            std::u16string_view extension) {
    std::vector<platform::DirectoryEntry> entries;
    std::vector<std::u16string> files;
    if (!platform::ListDirectory(folder, &entries)) return files;
    for (const platform::DirectoryEntry& entry : entries) {
        if (!entry.regularFile || !BelongsToSeries(entry.name, prefix, extension)) continue;
        std::u16string path = platform::JoinPath(folder, entry.name);
        if (FitsPathField(path)) files.push_back(std::move(path));
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

HRESULT CPicture::SetAnimationFolder(const WCHAR* filePath) {
    const std::optional<std::u16string_view> argument = PathArgument(filePath);
    if (!argument || argument->empty()) return E_INVALIDARG;
    const platform::PathParts parts = platform::SplitPath(*argument);
    // A bare name is a file of the reference folder, or of the current one without it.
    std::u16string folder = parts.folder;
    if (folder.empty()) folder = platform::WideView(ReferencePath, MAX_PATH_UNITS);
    if (folder.empty()) folder = platform::FullPath(u".");
    std::vector<std::u16string> files =
        FindSeriesFiles(folder, SeriesPrefix(parts.stem), parts.extension);
    // A name that finds no series changes nothing.
    if (files.empty()) return E_INVALIDARG;
    const HRESULT hr = AdoptSequenceFiles(&files, *argument, true);
    if (FAILED(hr)) return hr;
    // The files of the series, and bare names saved with it, are found in its folder.
    if (!parts.folder.empty()) platform::CopyWide(ReferencePath, MAX_PATH_UNITS, parts.folder);
    return S_OK;
}
