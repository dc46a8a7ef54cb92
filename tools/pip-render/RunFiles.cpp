#include "RunFiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fs = std::filesystem;

std::string FrameName(int32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", index);
    return name;
}

bool IsFrameName(std::string_view name) {
    constexpr std::string_view kPrefix = "frame_";
    constexpr std::string_view kSuffix = ".png";
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    return digits.size() >= 5 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

RemovedFiles RemoveEarlierRun(const fs::path& folder) {
    // Chosen first, removed after: a folder changed while it is read may list entries twice.
    RemovedFiles removed;
    std::vector<fs::path> chosen;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // symlink_status: a link is judged as itself, never by what it points at.
        if (!fs::is_regular_file(entry.symlink_status())) continue;
        const std::string name = entry.path().filename().string();
        if (IsFrameName(name)) {
            ++removed.frames;
        } else if (name == kContactSheetName) {
            removed.contactSheet = true;
        } else {
            continue;
        }
        chosen.push_back(entry.path());
    }
    for (const fs::path& path : chosen) fs::remove(path);
    return removed;
}
