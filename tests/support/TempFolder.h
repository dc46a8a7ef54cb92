// A fresh folder under the system's temporary folder for the files a test writes, removed
// with its contents when the test ends. Paths are UTF-8 for the test's own system calls and
// UTF-16 for the engine's and the decoder's interfaces.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "platform/WideString.h"

class TempFolder {
public:
    TempFolder() {
        std::error_code failed;
        std::string pattern =
            (std::filesystem::temp_directory_path(failed) / "vom-test-XXXXXX").string();
        // Canonical, so that paths the code under test resolves compare equal to ours.
        if (!failed && mkdtemp(pattern.data()) != nullptr)
            path_ = std::filesystem::canonical(pattern, failed).string();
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
    std::u16string Child16(const std::string& name) const {
        return platform::Utf8ToUtf16(Child(name));
    }

    void WriteFile(const std::string& name, std::string_view contents) const {
        std::ofstream(Child(name), std::ios::binary)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    void WriteFile(const std::string& name, std::span<const uint8_t> bytes) const {
        WriteFile(name,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::string path_;
};
