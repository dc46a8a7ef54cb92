/*
 * Tests candidates in a fixed order and stops at the first hit, so a file at its own path wins
 * over a namesake by the reference folder.
 */
#include "engine/source/SourcePathResolution.h"

#include "base/PathArgument.h"
#include "platform/Path.h"

namespace {

bool IsCandidate(const std::u16string& path) {
    return FitsPathField(path) && platform::IsRegularFile(path);
}

}  // namespace

std::optional<std::u16string> ResolveSourcePath(std::u16string_view path,
                                                std::u16string_view referencePath) {
    std::u16string candidate(path);
    if (IsCandidate(candidate)) return candidate;

    const platform::PathParts parts = platform::SplitPath(path);
    const std::u16string name = parts.stem + parts.extension;
    // With reference D:\show\a.prj and name p.jpg this tries D:\show\p.jpg; the next step tries
    // D:\show\a.prj\p.jpg.
    candidate = platform::SplitPath(referencePath).folder + name;
    if (IsCandidate(candidate)) return candidate;

    candidate = platform::JoinPath(referencePath, name);
    if (IsCandidate(candidate)) return candidate;

    candidate = platform::FullPath(path);
    // Only the length is tested here, so a missing file comes to light when the caller opens it.
    if (!FitsPathField(candidate)) return std::nullopt;
    return candidate;
}
