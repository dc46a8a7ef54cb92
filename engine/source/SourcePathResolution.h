// Finding a source picture whose saved path no longer leads to it: projects move between
// folders and machines, so a file is also looked for by its name next to, and inside, the
// reference folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The first of these that is a file: the path itself; its name in the folder part of
// referencePath (a referencePath without a trailing separator ends in a file name); its
// name inside referencePath taken whole as a folder. Otherwise the path made absolute
// against the current folder, whether it exists or not. Candidates longer than the
// interface's path fields are passed over; none when the last one does not fit either.
// May throw std::bad_alloc.
std::optional<std::u16string> ResolveSourcePath(std::u16string_view path,
                                                std::u16string_view referencePath);
