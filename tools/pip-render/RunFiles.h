// The names of the files a run writes into its folder, and the clearing of an earlier run's
// files from it. A folder that still held a longer earlier run would mix its frames with the
// new ones, and a video made from the folder would show both; only files of exactly these
// names are the tool's own, so nothing else in the folder is ever touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

constexpr const char* kContactSheetName = "contact.png";

// "frame_00042.png": at least five digits, more for indices from 100000 on.
std::string FrameName(int32_t index);

// Whether `name` is one FrameName gives: "frame_", five or more digits, ".png".
bool IsFrameName(std::string_view name);

struct RemovedFiles {
    int32_t frames = 0;
    bool contactSheet = false;
};

// Removes the regular files of `folder` named as frames or the contact sheet (symbolic links
// and folders of those names stay). Throws std::filesystem::filesystem_error when the folder
// cannot be read or a file cannot be removed.
RemovedFiles RemoveEarlierRun(const std::filesystem::path& folder);
