// A fresh folder under the system's temporary folder, removed with its contents at the end
// of the test. Paths are handed out in UTF-8 for the test's own system calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = std::filesystem::canonical(pattern).string();
        EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Canonical path of the folder, without a trailing '/'.
    const std::string& Path() const { return path_; }

    std::string Child(const std::string& name) const { return path_ + "/" + name; }

    void WriteFile(const std::string& name, const std::string& contents) const {
        std::ofstream(Child(name), std::ios::binary) << contents;
    }

private:
    std::string path_;
};
