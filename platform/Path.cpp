// Paths of the interface are UTF-16; the file system is addressed with their UTF-8 form.
#include "Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "WideString.h"

namespace platform {

namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// The UTF-8 path to hand to the system; none for an empty path or one holding U+0000,
// which the system would silently cut short.
std::optional<std::string> SystemPath(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return std::nullopt;
    return Utf16ToUtf8(path);
}

// Normalises without the file system: relative paths are taken from the current folder,
// "." and empty parts are dropped and ".." removes the part before it (none above the root).
std::optional<std::string> LexicalFullPath(const std::string& path) {
    std::string absolute;
    if (path.front() != '/') {
        // Owned at once: copying it may throw std::bad_alloc.
        const std::unique_ptr<char, decltype(&std::free)> current(getcwd(nullptr, 0), &std::free);
        if (current == nullptr) return std::nullopt;
        absolute = current.get();
        absolute += '/';
    }
    absolute += path;
    std::vector<std::string_view> parts;
    const std::string_view rest(absolute);
    for (size_t begin = 0; begin < rest.size();) {
        size_t end = rest.find('/', begin);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view part = rest.substr(begin, end - begin);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    if (parts.empty()) return "/";
    std::string normalised;
    for (const std::string_view part : parts) {
        normalised += '/';
        normalised += part;
    }
    return normalised;
}

bool StatPath(std::u16string_view path, struct stat* info) {
    const auto system = SystemPath(path);
    return system && stat(system->c_str(), info) == 0;
}

// Regular files are listed as such also when reached through a symbolic link, as opening
// them follows the link; links to folders or to nothing are not regular files.
bool IsRegularEntry(int folder, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// The extension starts at the name's last '.', but leading dots belong to the stem:
// ".hidden" and ".." have no extension, "name." has the extension ".".
PathParts SplitPath(std::u16string_view path) {
    const auto separator = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    const size_t nameStart = static_cast<size_t>(path.rend() - separator);
    const std::u16string_view name = path.substr(nameStart);
    const size_t firstNonDot = name.find_first_not_of(u'.');
    size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || firstNonDot == std::u16string_view::npos ||
        dot < firstNonDot)
        dot = name.size();
    return {std::u16string(path.substr(0, nameStart)), std::u16string(name.substr(0, dot)),
            std::u16string(name.substr(dot))};
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    std::u16string joined(folder);
    if (!folder.empty() && !IsSeparator(folder.back())) joined += u'/';
    joined += name;
    return joined;
}

std::u16string FullPath(std::u16string_view path) {
    const auto system = SystemPath(path);
    if (!system) return std::u16string(path);
    // Owned at once: the conversion may throw std::bad_alloc.
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(system->c_str(), nullptr),
                                                               &std::free);
    if (resolved != nullptr) return Utf8ToUtf16(resolved.get());
    const auto lexical = LexicalFullPath(*system);
    return lexical ? Utf8ToUtf16(*lexical) : std::u16string(path);
}

bool PathExists(std::u16string_view path) {
    struct stat info {};
    return StatPath(path, &info);
}

bool IsRegularFile(std::u16string_view path) {
    struct stat info {};
    return StatPath(path, &info) && S_ISREG(info.st_mode);
}

// Entries come sorted by name, so callers see the same order on every file system.
// A name that is not valid UTF-8 cannot be given back through a UTF-16 path and is left out.
bool ListDirectory(std::u16string_view folder, std::vector<DirectoryEntry>* entries) {
    const auto system = SystemPath(folder);
    if (entries == nullptr || !system) return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(system->c_str()), closedir);
    if (directory == nullptr) return false;
    std::vector<DirectoryEntry> found;
    for (;;) {
        errno = 0;  // readdir reports its errors only through errno
        const dirent* entry = readdir(directory.get());
        if (entry == nullptr) break;
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        std::u16string wide = Utf8ToUtf16(name);
        if (Utf16ToUtf8(wide) != name) continue;
        found.push_back({std::move(wide), IsRegularEntry(dirfd(directory.get()), *entry)});
    }
    if (errno != 0) return false;
    std::sort(found.begin(), found.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    *entries = std::move(found);
    return true;
}

// Only regular files are read: a device or a pipe could block or never end. The size cap is
// checked before anything is read, and again while reading, as the file may grow meanwhile.
bool ReadWholeFile(std::u16string_view path, std::vector<unsigned char>* bytes, size_t maxBytes) {
    const auto system = SystemPath(path);
    if (bytes == nullptr || !system) return false;
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; regular files ignore it.
    const int file = open(system->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return false;
    struct stat info {};
    bool ok = fstat(file, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<uint64_t>(info.st_size) <= maxBytes;
    // Reading stops one byte past the cap: that byte alone tells an oversized file.
    const size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
    std::vector<unsigned char> data;
    try {
        // One byte more than the size, so that a file read whole ends in one short read.
        data.resize(ok ? std::min(static_cast<size_t>(info.st_size) + 1, limit) : 0);
        size_t used = 0;
        while (ok) {
            if (used == data.size()) {
                ok = used < limit;
                if (!ok) break;
                data.resize(std::min(data.size() * 2, limit));
            }
            const ssize_t got = read(file, data.data() + used, data.size() - used);
            if (got == 0) break;
            if (got < 0) {
                ok = errno == EINTR;
                continue;
            }
            used += static_cast<size_t>(got);
        }
        data.resize(used);
    } catch (...) {
        close(file);
        throw;
    }
    close(file);
    if (!ok) return false;
    *bytes = std::move(data);
    return true;
}

}  // namespace platform
