/*
 * Starts the program at PIP_RENDER_PATH as a child process, waits for it to end and hands back its
 * exit code with everything it printed. The child's two output streams land in fixed-name files
 * inside the working folder, which are read back through ReadBytes and then deleted, so two runs
 * in the same folder must not overlap. FrameFiles then lists the frame images a run left in its
 * output folder.
 */
#include "RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The tool's streams go to files beside the folder, so a tool that writes more than a pipe
// holds never blocks the test.
void RedirectTo(posix_spawn_file_actions_t* actions, int stream, const std::string& path) {
    posix_spawn_file_actions_addopen(actions, stream, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
}

}  // namespace

// Binary mode keeps every byte as it is, so PNG files can be compared whole. A file that does not
// open yields no characters, and the result stays empty.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

ToolRun RunTool(const std::string& workingFolder, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{PIP_RENDER_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings' own buffers, so words must not grow or change from here
    // until the child has started. The array ends in the null pointer that posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const std::string outPath = workingFolder + "/.tool-out";
    const std::string errPath = workingFolder + "/.tool-err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added; the caller's own working folder
    // is untouched.
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    RedirectTo(&actions, 1, outPath);
    RedirectTo(&actions, 2, errPath);
    ToolRun run;
    pid_t child = 0;
    // posix_spawn does not search the PATH for argv[0]. Passing environ lets the child see
    // variables the test has set, such as a changed PATH. Failure comes back as the return value,
    // not through errno.
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return run;
    int status = 0;
    // A child ended by a signal has no exit status, so exitCode stays -1, yet its output is still
    // collected below.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    std::error_code ignored;
    fs::remove(outPath, ignored);
    fs::remove(errPath, ignored);
    return run;
}

std::vector<std::string> FrameFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failed;
    // With the error_code overload a missing folder gives an end iterator instead of an exception,
    // so the loop body does not run.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        // Only the two ends of the name count: frame_1.png and frame_0000x.png are listed too, and
        // so is a directory or symlink with such a name.
        if (name.starts_with("frame_") && name.ends_with(".png")) names.push_back(name);
    }
    // Directory iteration has no defined order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}
