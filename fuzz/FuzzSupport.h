// What the three fuzz targets share: a scratch folder of their own for the files an input is
// written to, and the check that turns a broken promise into a crash libFuzzer keeps.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Library.h"
#include "platform/WideString.h"

namespace fuzz {

// Aborts with `what` when `holds` is false: libFuzzer saves the input as a crash, so a
// loader that breaks its promise is a finding like any fault the sanitizers see.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// One folder per process, made on first use and kept: every input overwrites the same few
// names, so a long campaign leaves a handful of files, and parallel jobs never share one.
// Removed when the process ends normally; a crash leaves it for the one input that caused it.
class ScratchFolderOwner {
public:
    ScratchFolderOwner() {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vom-fuzz-XXXXXX";
        if (mkdtemp(path_.data()) == nullptr) std::abort();
    }
    ~ScratchFolderOwner() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline const std::string& ScratchFolder() {
    static const ScratchFolderOwner folder;
    return folder.path();
}

inline std::u16string ScratchPath16(const char* name) {
    return platform::Utf8ToUtf16(ScratchFolder() + "/" + name);
}

// Writes the input to `name` in the scratch folder; returns its path as UTF-16.
inline std::u16string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return platform::Utf8ToUtf16(path);
}

// The sibling modules, loaded before the first input and never unloaded: libFuzzer clears
// and reads the coverage counters of every module it has seen around each input, and a
// module unloaded with the last engine (or decoder) that used it would leave it touching
// unmapped pages. The engine loads some modules only when it needs them, so they are
// loaded here by name rather than through an engine.
inline void KeepSiblingModulesLoaded() {
    for (const char* name : {"libVelmora.so", "libQuenlet.so", "libDorvix.so"})
        Require(platform::LoadModule(platform::ModuleFolder(), name) != nullptr, name);
}

}  // namespace fuzz
