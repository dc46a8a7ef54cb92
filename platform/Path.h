// Paths of the interface (UTF-16). Saved states may come from a system whose separator
// is '\', so splitting accepts both '\' and '/'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PathParts {
    std::u16string folder;     // with its trailing separator, or empty
    std::u16string stem;       // file name without extension
    std::u16string extension;  // with its leading '.', or empty
};

PathParts SplitPath(std::u16string_view path);

// Joins a folder and a name with one separator between them.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);

// The absolute, normalised form of a path (relative to the current folder); the path
// itself when it cannot be resolved.
std::u16string FullPath(std::u16string_view path);

bool PathExists(std::u16string_view path);
bool IsRegularFile(std::u16string_view path);

struct DirectoryEntry {
    std::u16string name;
    bool regularFile;
};

// The entries of a folder (without "." and ".."); false when it cannot be read.
bool ListDirectory(std::u16string_view folder, std::vector<DirectoryEntry>* entries);

// Reads a whole file; false when it cannot be read or holds more than `maxBytes` bytes.
// Memory running out throws std::bad_alloc, so that a caller can tell a shortage from a file
// that cannot be read.
bool ReadWholeFile(std::u16string_view path, std::vector<unsigned char>* bytes,
                   size_t maxBytes = SIZE_MAX);

}  // namespace platform
