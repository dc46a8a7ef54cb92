// A folder of its own under the system's temporary folder for the files a test writes,
// removed with its contents when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quenlet_test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes the file and returns its path as the decoder takes it.
    std::u16string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::u16string PathOf(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace quenlet_test
