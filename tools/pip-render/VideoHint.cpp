/*
 * Builds a shell command line for ffmpeg, or an empty string when the PATH search, which comes
 * first, finds no such program. Frame pattern and video path are quoted for the shell.
 */
#include "VideoHint.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

bool FfmpegOnPath() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        // An empty entry is the current folder, as the shell reads it.
        const std::string_view entry = rest.substr(0, colon);
        const std::string folder = entry.empty() ? std::string(".") : std::string(entry);
        const std::string candidate = folder + "/ffmpeg";
        // With an error code, a folder that cannot be examined counts as no match instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        // After a trailing colon the rest is empty and still gets a pass, as the current folder.
        rest.remove_prefix(colon + 1);
    }
}

// The word as the shell must see it to read it back unchanged.
std::string Quoted(const std::string& word) {
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "/._-%+,:=@") == std::string::npos)
        return word;
    std::string quoted = "'";
    // A quote cannot stand inside single quotes, so it closes them, adds an escaped one and
    // reopens: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string VideoCommand(const std::string& folder, int32_t firstFrame, float frameRate,
                         const std::string& videoName) {
    if (!FfmpegOnPath()) return {};
    char rate[32];
    // Six significant digits hide the float's rounding: 29.97f prints as 29.97.
    std::snprintf(rate, sizeof rate, "%g", double(frameRate));
    std::string command = std::string("ffmpeg -framerate ") + rate;
    if (firstFrame != 0) command += " -start_number " + std::to_string(firstFrame);
    return command + " -i " + Quoted(folder + "/frame_%05d.png") + " -pix_fmt yuv420p " +
           Quoted(folder + "/" + videoName);
}
