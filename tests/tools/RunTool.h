// Runs pip-render as its user does, in a folder of the test's own, and collects what it said.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1;  // -1 when the tool could not be started or did not exit normally
    std::string out;    // standard output
    std::string err;    // standard error (a file, never a terminal)
};

// Runs the tool with `arguments` in the folder `workingFolder`.
ToolRun RunTool(const std::string& workingFolder, const std::vector<std::string>& arguments);

// The names of the frame files (frame_*.png) in `folder`, sorted; none when it does not exist.
std::vector<std::string> FrameFiles(const std::string& folder);

// The whole contents of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
