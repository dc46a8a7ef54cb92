// The debugger line of a module that cannot be loaded. The line is written only while a
// tracer is attached, so each case loads in a child process that is traced by the test
// itself (PTRACE_TRACEME) or not, with the child's standard error read through a pipe.
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/Library.h"

namespace {

constexpr char kMissing[] = "libno_such_module.so";

// What a child writes to standard error while it loads `fileName` from `folder`.
std::string StandardErrorOfLoad(const std::string& folder, bool traced) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDERR_FILENO);
        close(channel[0]);
        if (traced && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
        const bool loaded = platform::LoadModule(folder, kMissing) != nullptr;
        _exit(loaded ? 3 : 0);
    }
    close(channel[1]);
    // A traced child stops at every signal it receives; each is handed on so that it ends.
    int status = 0;
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status))
        ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(intptr_t(WSTOPSIG(status))));
    std::string written;
    char bytes[512];
    for (ssize_t count; (count = read(channel[0], bytes, sizeof bytes)) > 0;)
        written.append(bytes, size_t(count));
    close(channel[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with status " + std::to_string(status);
    return written;
}

}  // namespace

TEST(ModuleLoadMessage, UnderATracerOneLineNamesTheModuleAndTheFolder) {
    const std::string folder = platform::ModuleFolder();
    const std::string written = StandardErrorOfLoad(folder, true);
    const std::string start = std::string("[picture||Title] cannot load the module ") + kMissing +
                              " from the folder '" + folder + "': ";
    EXPECT_EQ(written.rfind(start, 0), 0u) << written;
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');
    EXPECT_EQ(written.find('\n'), written.size() - 1) << written;
}

TEST(ModuleLoadMessage, UnderATracerABareNameSaysThereIsNoFolder) {
    const std::string written = StandardErrorOfLoad("", true);
    EXPECT_EQ(written, std::string("[picture||Title] cannot load the module ") + kMissing +
                           " from the folder '': no folder to look in\n");
}

TEST(ModuleLoadMessage, WithoutATracerNothingIsWritten) {
    EXPECT_EQ(StandardErrorOfLoad(platform::ModuleFolder(), false), "");
}
