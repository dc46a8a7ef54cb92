/*
 * Makes a uniquely named folder, writes test files into it and deletes it with the object.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "WideString.h"

namespace quenlet_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenlet-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::u16string TempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream closes on return, so the caller finds the bytes flushed.
    return PathOf(name);
}

std::u16string TempFolder::PathOf(const std::string& name) const {
    return platform::Utf8ToUtf16((path_ / name).string());
}

}  // namespace quenlet_test
